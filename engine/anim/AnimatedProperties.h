#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// A number or colour of a component class that clips can animate, by name.
struct AnimatedProperty
{
    std::type_index Type = typeid(void);
    std::string Name;
    bool IsColor = false;
    std::function<float(const Component&)> GetFloat;
    std::function<void(Component&, float)> SetFloat;
    std::function<Color(const Component&)> GetColor;
    std::function<void(Component&, const Color&)> SetColor;
};

// The component properties clips can animate besides the Transform's and the active flag. The module that
// owns a component registers them once, with its components:
//
//   AnimatedProperties::RegisterColor<Image>("color", &Image::color, &Image::SetColor);
//   AnimatedProperties::RegisterFloat<Image>("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
//
// A curve "color.a" then animates the alpha of the first component of its object with a "color".
class AnimatedProperties
{
public:
    template <class T>
    static void RegisterFloat(std::string name, std::function<float(const T&)> get,
                              std::function<void(T&, float)> set)
    {
        AnimatedProperty property;
        property.Type = typeid(T);
        property.Name = std::move(name);
        property.GetFloat = [get](const Component& c) {
            return get(static_cast<const T&>(c));
        };
        property.SetFloat = [set](Component& c, float v) {
            set(static_cast<T&>(c), v);
        };
        Add(std::move(property));
    }
    template <class T>
    static void RegisterColor(std::string name, std::function<Color(const T&)> get,
                              std::function<void(T&, const Color&)> set)
    {
        AnimatedProperty property;
        property.Type = typeid(T);
        property.Name = std::move(name);
        property.IsColor = true;
        property.GetColor = [get](const Component& c) {
            return get(static_cast<const T&>(c));
        };
        property.SetColor = [set](Component& c, const Color& v) {
            set(static_cast<T&>(c), v);
        };
        Add(std::move(property));
    }

    // The first component of `object` whose class has a property of that name and kind, with the property;
    // nullptr when none has.
    static const AnimatedProperty* Find(const GameObject& object, std::string_view name, bool color,
                                        Component*& component);

private:
    // Registering a class's property again replaces it.
    static void Add(AnimatedProperty property);
};

// The component methods animation events call, by function name: an event "OnStep" reaches every component
// of the animated object whose class registered "OnStep".
//
//   AnimationEvents::Register<EnemyBody>("OnStep", &EnemyBody::OnStep);
class AnimationEvents
{
public:
    using Handler = std::function<void(Component&, const AnimationEvent&)>;

    template <class T> static void Register(std::string function, void (T::*method)())
    {
        Add(typeid(T), std::move(function),
            [method](Component& c, const AnimationEvent&) { (static_cast<T&>(c).*method)(); });
    }
    template <class T> static void Register(std::string function, void (T::*method)(const AnimationEvent&))
    {
        Add(typeid(T), std::move(function),
            [method](Component& c, const AnimationEvent& e) { (static_cast<T&>(c).*method)(e); });
    }

    // Calls the handlers of the object's components for this event; returns how many were called. A
    // handler that throws is logged and the others still run.
    static int Deliver(GameObject& object, const AnimationEvent& event);

private:
    static void Add(std::type_index type, std::string function, Handler handler);
};

} // namespace engine
