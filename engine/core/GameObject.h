#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// A thing in a scene: a name, a tag, a layer, an active flag, a Transform and a list of components. The
// scene owns its GameObjects and a GameObject owns its components; everything else holds `Ref`s.
// GameObjects are made with `GameObject::Create` (or `Scene::CreateGameObject`) and removed with
// `Object::Destroy`.
class GameObject final : public Object
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    GameObject(Key, std::string name);
    ~GameObject() override;

    // A new active object at the root of the active scene (while a scene is being built: of that scene),
    // or as the last child of `parent` with local values at their defaults.
    template <class TTransform = Transform> static GameObject& Create(std::string name = "GameObject")
    {
        return CreateWith(std::make_unique<TTransform>(), std::move(name), CreationScene(), nullptr);
    }
    template <class TTransform = Transform> static GameObject& Create(std::string name, Transform& parent)
    {
        return CreateWith(std::make_unique<TTransform>(), std::move(name), parent.gameObject().scene(),
                          &parent);
    }
    // The same with `ActiveSelf()` false: nothing of it wakes until it is activated. Building a subtree this
    // way and activating its root at the end (prefab instantiation, pools) lets every Awake see it whole.
    template <class TTransform = Transform>
    static GameObject& CreateInactive(std::string name, Transform* parent = nullptr)
    {
        Scene& scene = parent ? parent->gameObject().scene() : CreationScene();
        return CreateWith(std::make_unique<TTransform>(), std::move(name), scene, parent, false);
    }

    // The first object active in the hierarchy with that name, in the loaded scenes' hierarchy order. A name
    // with '/' is a path of active objects: "A/B/C" is a child C of a child B of an object A anywhere
    // ("/A/B": A must be a root).
    static Ref<GameObject> Find(std::string_view nameOrPath);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    Transform& transform() const { return *m_Transform; }
    Scene& scene() const { return *m_Scene; }

    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    // Active itself, all its parents active, and its scene loaded.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Sends Awake (the first time), OnEnable or OnDisable through the subtree as it becomes active or not;
    // deactivating stops the coroutines of its components.
    void SetActive(bool active);

    // Attaches a new component; on an active object it gets Awake and OnEnable now and Start before its
    // first Update. Adding a Transform subclass replaces the plain Transform, keeping its values, parent and
    // children (the old Transform's handles go empty); asking for the kind it already has returns it.
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component type");
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* existing = dynamic_cast<T*>(m_Transform)) {
                return *existing;
            }
            auto transform = std::make_unique<T>(std::forward<Args>(args)...);
            T& added = *transform;
            ReplaceTransform(std::move(transform));
            return added;
        } else {
            auto component = std::make_unique<T>(std::forward<Args>(args)...);
            T& added = *component;
            Attach(std::move(component));
            return added;
        }
    }

    // Attaches a component made elsewhere (a factory of a component registry), as AddComponent<T> does.
    Component& AddComponent(std::unique_ptr<Component> component);

    // Removes a component at the end of the frame (same as Object::Destroy).
    void RemoveComponent(Component& component) { Destroy(component); }

    template <class T> Ref<T> GetComponent() const
    {
        return Ref<T>(static_cast<T*>(detail::FindComponent(*this, &detail::IsComponentOf<T>)));
    }
    template <class T> std::vector<Ref<T>> GetComponents() const
    {
        return detail::ToRefs<T>(detail::FindComponents(*this, &detail::IsComponentOf<T>));
    }
    // Depth-first through this object and its descendants; only active objects unless given
    // Inactive::Include.
    template <class T> Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const
    {
        return Ref<T>(
            static_cast<T*>(detail::FindComponentInChildren(*this, &detail::IsComponentOf<T>, inactive)));
    }
    template <class T> std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const
    {
        return detail::ToRefs<T>(
            detail::FindComponentsInChildren(*this, &detail::IsComponentOf<T>, inactive));
    }
    // This object, then its parents upwards; only active objects unless given Inactive::Include.
    template <class T> Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const
    {
        return Ref<T>(
            static_cast<T*>(detail::FindComponentInParent(*this, &detail::IsComponentOf<T>, inactive)));
    }

    // All components in order, the Transform first; for callers that match on something other than a
    // class (an interface). The pointer is valid for the call; keep a Ref to hold on to one.
    int ComponentCount() const { return static_cast<int>(m_Components.size()); }
    Component& ComponentAt(int index) const { return *m_Components.at(static_cast<size_t>(index)); }

private:
    friend class Runtime;
    friend class Scene;
    friend class Transform;
    friend class Component;

    static Scene& CreationScene();
    static GameObject& CreateWith(std::unique_ptr<Transform> transform, std::string name, Scene& scene,
                                  Transform* parent, bool active = true);
    void ActivateComponent(Component& component);
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    bool ComputeActiveInHierarchy() const;
    void RefreshActiveState();
    static void RefreshActiveStates(std::span<GameObject* const> roots);
    void Activate();
    void Deactivate();

    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Dying = false;
    Scene* m_Scene = nullptr;
    size_t m_SceneIndex = 0;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
};

} // namespace engine
