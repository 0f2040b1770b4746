#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/TypeBuilder.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// The component classes that prefabs and scenes can name, with their serialized fields. Each class is
// registered once by name from an explicit registration function (`RegisterEngineComponents()`, the game's
// own), never from a static initialiser, which the linker drops from static libraries:
//
//   ComponentRegistry::Register<Spinner>("Spinner");   // calls Spinner::Reflect(TypeBuilder<Spinner>&)
//
// Registering the same class under the same name again does nothing, so registration functions may run more
// than once. Main thread only.
class ComponentRegistry
{
public:
    ComponentRegistry() = delete;

    // Registers `T` under `name` with the fields its static `Reflect(TypeBuilder<T>&)` lists. Reflect may be
    // private when T befriends ComponentRegistry. Throws std::logic_error when the name or the class is
    // already registered otherwise.
    template <class T> static const ComponentType& Register(std::string name)
    {
        static_assert(
            requires(TypeBuilder<T> & builder) { T::Reflect(builder); },
            "T has no static Reflect(TypeBuilder<T>&) that the registry can call: add one, befriend "
            "ComponentRegistry, or pass the fields (Register<T>(name, [](auto&) {}) for none)");
        return Register<T>(std::move(name), [](TypeBuilder<T>& builder) { T::Reflect(builder); });
    }

    // The same with the fields listed by `reflect(TypeBuilder<T>&)`, for a class that cannot list its own
    // or has none.
    template <class T, class Reflect>
    static const ComponentType& Register(std::string name, Reflect&& reflect)
    {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>,
                      "a registered component needs a default constructor");
        if (const ComponentType* existing = Existing(name, typeid(T))) {
            return *existing;
        }
        auto type = std::make_unique<ComponentType>(
            std::move(name), typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            std::is_base_of_v<Transform, T>);
        TypeBuilder<T> builder(*type);
        reflect(builder);
        return Add(std::move(type));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The registered type of exactly this component's class.
    static const ComponentType* FindFor(const Component& component) { return Find(typeid(component)); }
    // Every registered name, sorted.
    static std::vector<std::string> Names();

private:
    // The registration of this name and class if both match; throws when only one of them is taken.
    static const ComponentType* Existing(const std::string& name, std::type_index type);
    static const ComponentType& Add(std::unique_ptr<ComponentType> type);
};

} // namespace engine
