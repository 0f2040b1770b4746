#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Runtime;
class Transform;

namespace detail {

using ComponentMatch = bool (*)(const Component&);

template <class T> bool IsComponentOf(const Component& component)
{
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    } else {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
}

Component* FindComponent(const GameObject& object, ComponentMatch match);
std::vector<Component*> FindComponents(const GameObject& object, ComponentMatch match);
Component* FindComponentInChildren(const GameObject& object, ComponentMatch match, Inactive inactive);
std::vector<Component*> FindComponentsInChildren(const GameObject& object, ComponentMatch match,
                                                 Inactive inactive);
Component* FindComponentInParent(const GameObject& object, ComponentMatch match, Inactive inactive);

template <class T> std::vector<Ref<T>> ToRefs(const std::vector<Component*>& components)
{
    std::vector<Ref<T>> refs;
    refs.reserve(components.size());
    for (Component* component : components) {
        refs.emplace_back(static_cast<T*>(component));
    }
    return refs;
}

} // namespace detail

// A piece of behaviour or data attached to a GameObject. Subclasses override the lifecycle callbacks they
// need; the runtime calls them in this order:
//   Awake       once, when the object is first active (even if this component is disabled);
//   OnEnable    each time the component becomes enabled on an active object (right after Awake);
//   Start       once, before the first Update, only when enabled; at the latest at the next frame's start;
//   Update / LateUpdate   each frame while enabled on an active object;
//   OnDisable   when it stops being enabled-and-active (also before OnDestroy);
//   OnDestroy   once when destroyed, if it was ever awake.
// OnApplicationFocus / OnApplicationPause / OnApplicationQuit go to the enabled components of active objects.
// Use the frame's `Time::DeltaTime()`, never a clock of your own. Components are made with
// `GameObject::AddComponent<T>()`; the constructor runs before the component is attached, so reach the
// object from Awake on. An exception from any callback is logged and the frame goes on.
class Component : public Object
{
public:
    ~Component() override;

    // The object this component is attached to.
    GameObject& gameObject() const;
    Transform& transform() const;

    // A component's name is its GameObject's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // True while enabled on an object that is active in the hierarchy (between OnEnable and OnDisable).
    bool IsActiveAndEnabled() const { return m_Live; }

    // Runs `routine` at once up to its first wait and then from the frame loop. Refused (logged, empty
    // handle) when the object is inactive. Coroutines stop for good when this component is destroyed or its
    // object deactivated; disabling only the component does not stop them.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Shortcuts to the same queries on gameObject().
    template <class T> Ref<T> GetComponent() const
    {
        return Ref<T>(static_cast<T*>(detail::FindComponent(gameObject(), &detail::IsComponentOf<T>)));
    }
    template <class T> std::vector<Ref<T>> GetComponents() const
    {
        return detail::ToRefs<T>(detail::FindComponents(gameObject(), &detail::IsComponentOf<T>));
    }
    template <class T> Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const
    {
        return Ref<T>(static_cast<T*>(
            detail::FindComponentInChildren(gameObject(), &detail::IsComponentOf<T>, inactive)));
    }
    template <class T> std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const
    {
        return detail::ToRefs<T>(
            detail::FindComponentsInChildren(gameObject(), &detail::IsComponentOf<T>, inactive));
    }
    template <class T> Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const
    {
        return Ref<T>(static_cast<T*>(
            detail::FindComponentInParent(gameObject(), &detail::IsComponentOf<T>, inactive)));
    }

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the runtime this component has no per-frame work, and it stops calling them:
    // an override must not call them.
    virtual void Update() { m_Skips[0] = true; }
    virtual void LateUpdate() { m_Skips[1] = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // The object's Transform got a new parent (sent to the whole moved subtree), or its children changed.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;
    friend class UpdateList;
    friend class CoroutineScheduler;

    Runtime& OwnerRuntime() const;
    // Becomes enabled-and-active (OnEnable) / stops being so (OnDisable).
    void GoLive();
    void LeaveLive();

    GameObject* m_GameObject = nullptr;
    int m_ListIndex[2] = {-1, -1};
    bool m_Skips[2] = {false, false};
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Live = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_DestroyCalled = false;
    int m_CoroutineCount = 0;
};

} // namespace engine
