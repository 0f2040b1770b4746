#pragma once

#include "engine/reflect/FieldTraits.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers (GameObject::Layer) as bits, and the table of layer names. Layers 0, 1, 2, 4
// and 5 are named "Default", "TransparentFX", "Ignore Raycast", "Water" and "UI"; the game names others.
// Prefabs write a mask as a list of layer names.
class LayerMask
{
public:
    static constexpr int kNothing = 0;
    static constexpr int kEverything = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast": what ray casts look at unless told otherwise.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(int value) : m_Value(value) {}

    constexpr int Value() const { return m_Value; }
    constexpr bool Contains(int layer) const
    {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(m_Value) >> layer & 1u) != 0;
    }
    bool operator==(const LayerMask&) const = default;

    // The layer of a name, or -1 for none.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" for an unnamed one or a number out of 0..31).
    static std::string LayerToName(int layer);
    // The mask of the layers named; names that are no layer add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (an empty name clears it). The built-in names and numbers out of 0..31 are refused with
    // a warning; returns whether it was named.
    static bool SetLayerName(int layer, std::string name);

private:
    int m_Value = kNothing;
};

// A layer mask field: a list of layer names (or layer numbers as text, "8"), read when an instance is made,
// so the game names its layers before it loads prefabs that use them.
template <> struct FieldTraits<LayerMask>
{
    static FieldType Type();
    static FieldValue Write(const LayerMask& mask);
    static void Read(const FieldValue& value, const LinkResolver& resolver, LayerMask& out);
};

} // namespace engine
