#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Base of the managers that are components on a persistent scene object of their own. `T::Instance()` hands
// out the stored instance; when there is none, or it was destroyed, it makes a new root object named
// `T::TypeName` (a `static constexpr const char*` of T, e.g. "GameManager"), attaches a new T, stores it and
// keeps the object across scene changes. It never searches the scene for a T made some other way; a T placed
// in a scene file claims the stored place itself (ClaimInstance).
template <typename T> class SingletonMono : public engine::Component
{
public:
    static T& Instance()
    {
        if (T* stored = s_Instance.TryGet()) {
            return *stored;
        }
        return Create();
    }

    // Whether an instance is stored and still alive; never creates one.
    static bool HasInstance() { return s_Instance.IsValid(); }

protected:
    SingletonMono() = default;

    // For a T placed in a scene file rather than made by Instance(): called from its Awake, it becomes the
    // stored instance and its (root) object outlives its scene. Returns false, changing nothing, when another
    // T is stored already; that T is the one the game reaches, and the caller should stand down.
    bool ClaimInstance()
    {
        T& self = static_cast<T&>(*this);
        if (T* stored = s_Instance.TryGet()) {
            return stored == &self;
        }
        s_Instance = engine::Ref<T>(self);
        if (!self.transform().Parent()) {
            engine::Object::DontDestroyOnLoad(self.gameObject());
        }
        return true;
    }

private:
    static T& Create()
    {
        // Built inactive and woken only once stored, so an Awake of T that reaches Instance() finds itself
        // instead of making a second object.
        engine::GameObject& object = engine::GameObject::CreateInactive(T::TypeName);
        T& created = object.AddComponent<T>();
        s_Instance = engine::Ref<T>(created);
        engine::Object::DontDestroyOnLoad(object);
        object.SetActive(true);
        return created;
    }

    static inline engine::Ref<T> s_Instance;
};

} // namespace game
