#include "engine/anim/AnimatedProperties.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::unique_ptr<AnimatedProperty>>& Properties()
{
    static std::vector<std::unique_ptr<AnimatedProperty>> properties;
    return properties;
}

std::map<std::pair<std::type_index, std::string>, AnimationEvents::Handler, std::less<>>& Handlers()
{
    static std::map<std::pair<std::type_index, std::string>, AnimationEvents::Handler, std::less<>> handlers;
    return handlers;
}

} // namespace

void AnimatedProperties::Add(AnimatedProperty property)
{
    auto& properties = Properties();
    for (auto& existing : properties) {
        if (existing->Type == property.Type && existing->Name == property.Name) {
            *existing = std::move(property);
            return;
        }
    }
    properties.push_back(std::make_unique<AnimatedProperty>(std::move(property)));
}

const AnimatedProperty* AnimatedProperties::Find(const GameObject& object, std::string_view name, bool color,
                                                 Component*& component)
{
    const auto& properties = Properties();
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& candidate = object.ComponentAt(i);
        std::type_index type = typeid(candidate);
        for (const auto& property : properties) {
            if (property->Type == type && property->IsColor == color && property->Name == name) {
                component = &candidate;
                return property.get();
            }
        }
    }
    component = nullptr;
    return nullptr;
}

void AnimationEvents::Add(std::type_index type, std::string function, Handler handler)
{
    Handlers()[{type, std::move(function)}] = std::move(handler);
}

int AnimationEvents::Deliver(GameObject& object, const AnimationEvent& event)
{
    const auto& handlers = Handlers();
    if (handlers.empty()) {
        return 0;
    }
    int delivered = 0;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        auto found = handlers.find(std::make_pair(std::type_index(typeid(component)), event.Function));
        if (found == handlers.end()) {
            continue;
        }
        ++delivered;
        try {
            found->second(component, event);
        } catch (const std::exception& error) {
            Log::Error("animation event '" + event.Function + "' failed on '" + object.Name() +
                       "': " + error.what());
        }
    }
    return delivered;
}

} // namespace engine
