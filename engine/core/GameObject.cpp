#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <memory>
#include <vector>

namespace engine {

GameObject::GameObject(Key, std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

Scene& GameObject::CreationScene()
{
    return Runtime::Current().CreationScene();
}

GameObject& GameObject::CreateWith(std::unique_ptr<Transform> transform, std::string name, Scene& scene,
                                   Transform* parent, bool active)
{
    auto owned = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject& object = *owned;
    object.m_ActiveSelf = active;
    transform->m_GameObject = &object;
    object.m_Transform = transform.get();
    object.m_Components.push_back(std::move(transform));
    scene.Adopt(std::move(owned));
    if (parent) {
        object.m_Transform->m_Parent = parent;
        parent->m_Children.push_back(object.m_Transform);
        parent->NotifyChildrenChanged();
    } else {
        scene.AddRoot(*object.m_Transform);
    }
    object.RefreshActiveState();
    return object;
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    RefreshActiveState();
}

bool GameObject::ComputeActiveInHierarchy() const
{
    if (!m_ActiveSelf || m_Dying) {
        return false;
    }
    if (Transform* parent = m_Transform->m_Parent) {
        return parent->gameObject().m_ActiveInHierarchy;
    }
    return m_Scene->IsLoaded();
}

void GameObject::RefreshActiveState()
{
    GameObject* const self = this;
    RefreshActiveStates(std::span<GameObject* const>(&self, 1));
}

namespace {

// Sets the new state through a subtree first, listing the objects that changed in hierarchy order, so that
// every callback that follows sees the whole subtree in its new state.
template <class Compute, class Set>
void MarkSubtree(GameObject& object, bool active, std::vector<Ref<GameObject>>& changed, Compute& compute,
                 Set& set)
{
    if (object.ActiveInHierarchy() == active || compute(object) != active) {
        return;
    }
    set(object, active);
    changed.emplace_back(object);
    Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        MarkSubtree(transform.GetChild(i).gameObject(), active, changed, compute, set);
    }
}

// The objects one refresh changed. Activation callbacks may refresh again while one runs, so each nesting
// depth has its own pair; the buffers stay from call to call, so a steady SetActive allocates nothing.
struct ChangedLists
{
    std::vector<Ref<GameObject>> Activated;
    std::vector<Ref<GameObject>> Deactivated;
};

class ChangedListsLease
{
public:
    ChangedListsLease()
    {
        if (s_Depth == s_Pool.size()) {
            s_Pool.push_back(std::make_unique<ChangedLists>());
        }
        m_Lists = s_Pool[s_Depth++].get();
    }
    ~ChangedListsLease()
    {
        m_Lists->Activated.clear();
        m_Lists->Deactivated.clear();
        --s_Depth;
    }
    ChangedListsLease(const ChangedListsLease&) = delete;
    ChangedListsLease& operator=(const ChangedListsLease&) = delete;

    ChangedLists& Lists() { return *m_Lists; }

private:
    static inline std::vector<std::unique_ptr<ChangedLists>> s_Pool;
    static inline std::size_t s_Depth = 0;
    ChangedLists* m_Lists = nullptr;
};

} // namespace

void GameObject::RefreshActiveStates(std::span<GameObject* const> roots)
{
    auto compute = [](const GameObject& object) {
        return object.ComputeActiveInHierarchy();
    };
    auto set = [](GameObject& object, bool active) {
        object.m_ActiveInHierarchy = active;
    };
    ChangedListsLease lease;
    std::vector<Ref<GameObject>>& activated = lease.Lists().Activated;
    std::vector<Ref<GameObject>>& deactivated = lease.Lists().Deactivated;
    for (GameObject* root : roots) {
        bool active = root->ComputeActiveInHierarchy();
        MarkSubtree(*root, active, active ? activated : deactivated, compute, set);
    }
    // Callbacks may change states again; each object acts on the state it has when its turn comes.
    for (const Ref<GameObject>& ref : deactivated) {
        if (GameObject* object = ref.TryGet(); object && !object->m_ActiveInHierarchy) {
            object->Deactivate();
        }
    }
    for (const Ref<GameObject>& ref : activated) {
        if (GameObject* object = ref.TryGet(); object && object->m_ActiveInHierarchy) {
            object->Activate();
        }
    }
}

void GameObject::Activate()
{
    for (size_t i = 0; i < m_Components.size() && m_ActiveInHierarchy; ++i) {
        ActivateComponent(*m_Components[i]);
    }
}

void GameObject::ActivateComponent(Component& component)
{
    if (!component.m_Awoken) {
        component.m_Awoken = true;
        Runtime::Invoke(component, "Awake", [&component] { component.Awake(); });
    }
    if (component.m_Enabled && !component.m_Live && !component.m_DestroyCalled && m_ActiveInHierarchy) {
        component.GoLive();
    }
}

void GameObject::Deactivate()
{
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component& component = *m_Components[i];
        if (component.m_Live) {
            component.LeaveLive();
        }
        component.StopAllCoroutines();
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component)
{
    Component& added = *component;
    if (auto* transform = dynamic_cast<Transform*>(component.get())) {
        component.release();
        ReplaceTransform(std::unique_ptr<Transform>(transform));
    } else {
        Attach(std::move(component));
    }
    return added;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    attached.m_GameObject = this;
    m_Components.push_back(std::move(component));
    if (m_ActiveInHierarchy) {
        ActivateComponent(attached);
    }
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform)
{
    Transform& previous = *m_Transform;
    transform->m_GameObject = this;
    transform->TakeHierarchyFrom(previous);
    Runtime& runtime = scene().Owner();
    Runtime::DisableForTeardown(previous);
    Runtime::DestroyForTeardown(previous);
    runtime.ForgetComponent(previous);
    m_Transform = transform.get();
    m_Components[0] = std::move(transform);
    if (m_ActiveInHierarchy) {
        ActivateComponent(*m_Transform);
    }
}

namespace {

std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> names;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        if (!name.empty()) {
            names.push_back(name);
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return names;
}

// The first active descendant along the remaining names, trying every active child of each name.
GameObject* MatchActivePath(GameObject& object, const std::vector<std::string_view>& names, size_t next)
{
    if (next == names.size()) {
        return &object;
    }
    Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).gameObject();
        if (child.ActiveInHierarchy() && child.Name() == names[next]) {
            if (GameObject* found = MatchActivePath(child, names, next + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

Ref<GameObject> FindByPath(Runtime& runtime, std::string_view path)
{
    bool rootOnly = path.front() == '/';
    std::vector<std::string_view> names = SplitPath(path);
    if (names.empty()) {
        return {};
    }
    Ref<GameObject> found;
    runtime.ForEachGameObject([&](GameObject& object) {
        if (object.Name() != names[0] || (rootOnly && object.transform().Parent())) {
            return true;
        }
        if (GameObject* match = MatchActivePath(object, names, 1)) {
            found = *match;
            return false;
        }
        return true;
    });
    return found;
}

} // namespace

Ref<GameObject> GameObject::Find(std::string_view nameOrPath)
{
    Runtime& runtime = Runtime::Current();
    if (nameOrPath.empty()) {
        return {};
    }
    if (nameOrPath.find('/') != std::string_view::npos) {
        return FindByPath(runtime, nameOrPath);
    }
    Ref<GameObject> found;
    runtime.ForEachGameObject([&](GameObject& object) {
        if (object.Name() == nameOrPath) {
            found = object;
            return false;
        }
        return true;
    });
    return found;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag)
{
    Ref<GameObject> found;
    Runtime::Current().ForEachGameObject([&](GameObject& object) {
        if (object.CompareTag(tag)) {
            found = object;
            return false;
        }
        return true;
    });
    return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag)
{
    std::vector<Ref<GameObject>> found;
    Runtime::Current().ForEachGameObject([&](GameObject& object) {
        if (object.CompareTag(tag)) {
            found.emplace_back(object);
        }
        return true;
    });
    return found;
}

namespace detail {

namespace {

Component* SearchChildren(const GameObject& object, ComponentMatch match, Inactive inactive)
{
    if (inactive == Inactive::Skip && !object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (Component* found = FindComponent(object, match)) {
        return found;
    }
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (Component* found = SearchChildren(transform.GetChild(i).gameObject(), match, inactive)) {
            return found;
        }
    }
    return nullptr;
}

void CollectChildren(const GameObject& object, ComponentMatch match, Inactive inactive,
                     std::vector<Component*>& found)
{
    if (inactive == Inactive::Skip && !object.ActiveInHierarchy()) {
        return;
    }
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (match(object.ComponentAt(i))) {
            found.push_back(&object.ComponentAt(i));
        }
    }
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectChildren(transform.GetChild(i).gameObject(), match, inactive, found);
    }
}

} // namespace

Component* FindComponent(const GameObject& object, ComponentMatch match)
{
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (match(object.ComponentAt(i))) {
            return &object.ComponentAt(i);
        }
    }
    return nullptr;
}

std::vector<Component*> FindComponents(const GameObject& object, ComponentMatch match)
{
    std::vector<Component*> found;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (match(object.ComponentAt(i))) {
            found.push_back(&object.ComponentAt(i));
        }
    }
    return found;
}

Component* FindComponentInChildren(const GameObject& object, ComponentMatch match, Inactive inactive)
{
    return SearchChildren(object, match, inactive);
}

std::vector<Component*> FindComponentsInChildren(const GameObject& object, ComponentMatch match,
                                                 Inactive inactive)
{
    std::vector<Component*> found;
    CollectChildren(object, match, inactive, found);
    return found;
}

Component* FindComponentInParent(const GameObject& object, ComponentMatch match, Inactive inactive)
{
    for (const Transform* at = &object.transform(); at; at = at->Parent().TryGet()) {
        const GameObject& current = at->gameObject();
        if (inactive == Inactive::Skip && !current.ActiveInHierarchy()) {
            continue;
        }
        if (Component* found = FindComponent(current, match)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace detail

} // namespace engine
