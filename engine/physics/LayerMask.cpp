#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace engine {

namespace {

constexpr int kBuiltIn[] = {0, 1, 2, 4, 5};

std::array<std::string, 32>& Names()
{
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> built{};
        built[0] = "Default";
        built[1] = "TransparentFX";
        built[2] = "Ignore Raycast";
        built[4] = "Water";
        built[5] = "UI";
        return built;
    }();
    return names;
}

// A layer number written as text, or -1.
int LayerNumber(std::string_view text)
{
    int layer = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), layer);
    return error == std::errc() && end == text.data() + text.size() && layer >= 0 && layer < 32 ? layer : -1;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name)
{
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::string LayerMask::LayerToName(int layer)
{
    return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        if (int layer = NameToLayer(name); layer >= 0) {
            mask |= 1u << layer;
        }
    }
    return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= 32 ||
        std::find(std::begin(kBuiltIn), std::end(kBuiltIn), layer) != std::end(kBuiltIn)) {
        Log::Warning("layer " + std::to_string(layer) + " cannot be named '" + name +
                     "': name one of the layers 3 and 6 to 31");
        return false;
    }
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) {
        Log::Warning("layer name '" + name + "' is already layer " + std::to_string(existing));
        return false;
    }
    Names()[static_cast<size_t>(layer)] = std::move(name);
    return true;
}

FieldType FieldTraits<LayerMask>::Type()
{
    FieldType type = FieldType::Of(FieldKind::List, "layer mask (a list of layer names)");
    type.Element = std::make_shared<const FieldType>(FieldType::Of(FieldKind::String, "layer name"));
    return type;
}

FieldValue FieldTraits<LayerMask>::Write(const LayerMask& mask)
{
    FieldValue::List names;
    for (int layer = 0; layer < 32; ++layer) {
        if (mask.Contains(layer)) {
            std::string name = LayerMask::LayerToName(layer);
            names.emplace_back(name.empty() ? std::to_string(layer) : name);
        }
    }
    return FieldValue(std::move(names));
}

void FieldTraits<LayerMask>::Read(const FieldValue& value, const LinkResolver&, LayerMask& out)
{
    std::uint32_t mask = 0;
    for (const FieldValue& each : value.As<FieldValue::List>()) {
        const std::string& name = each.As<std::string>();
        int layer = LayerMask::NameToLayer(name);
        if (layer < 0) {
            layer = LayerNumber(name);
        }
        if (layer < 0) {
            throw FieldError("no layer is named '" + name +
                             "' (the game names its layers with "
                             "LayerMask::SetLayerName before it loads prefabs)");
        }
        mask |= 1u << layer;
    }
    out = LayerMask(static_cast<int>(mask));
}

} // namespace engine
