// PrefabTree to objects, shared by prefab instantiation and scene building.
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabTree.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

#include <typeindex>

namespace engine::detail {

namespace {

// References of a tree being built point at the objects made for its nodes.
class NodeResolver final : public LinkResolver
{
public:
    explicit NodeResolver(const std::vector<GameObject*>& objects) : m_Objects(objects) {}

    GameObject* ObjectOf(const ObjectLink& link) const override
    {
        if (link.Object) {
            return link.Object;
        }
        bool inside = link.Node >= 0 && static_cast<size_t>(link.Node) < m_Objects.size();
        return inside ? m_Objects[static_cast<size_t>(link.Node)] : nullptr;
    }

    std::shared_ptr<const Prefab> PrefabOf(const PrefabLink& link) const override
    {
        return link.Loaded ? link.Loaded : Resources::LoadRequired<Prefab>(link.Path);
    }

private:
    const std::vector<GameObject*>& m_Objects;
};

Component& AddComponent(GameObject& object, const ComponentPlan& plan)
{
    try {
        if (plan.Type->IsTransform()) {
            Transform& current = object.transform();
            if (std::type_index(typeid(current)) == plan.Type->Type()) {
                return current;
            }
        }
        return object.AddComponent(plan.Type->Create());
    } catch (const std::exception& error) {
        throw AssetError(Where(*plan.Source, plan.Pointer) + "making a " + plan.Type->Name() +
                         " failed: " + error.what());
    }
}

GameObject& MakeObject(const NodePlan& node, Transform* parent)
{
    // Roots start inactive so that nothing wakes before every field is set.
    return node.Parent >= 0 && node.Active ? GameObject::Create(node.Name, *parent)
                                           : GameObject::CreateInactive(node.Name, parent);
}

void FillObject(GameObject& object, const NodePlan& node, std::vector<Component*>& components)
{
    object.SetTag(node.Tag);
    object.SetLayer(node.Layer);
    for (const ComponentPlan& plan : node.Components) {
        Component& component = AddComponent(object, plan);
        component.SetEnabled(plan.Enabled);
        components.push_back(&component);
    }
    Transform& transform = object.transform();
    transform.SetLocalPosition(node.Position);
    transform.SetLocalRotation(node.Rotation);
    transform.SetLocalScale(node.Scale);
}

void SetFields(const PrefabTree& tree, const std::vector<Component*>& components,
               const LinkResolver& resolver)
{
    size_t next = 0;
    for (const NodePlan& node : tree.Nodes) {
        for (const ComponentPlan& plan : node.Components) {
            Component& component = *components[next++];
            for (const FieldSetting& setting : plan.Fields) {
                try {
                    setting.Field->Set(component, setting.Value, resolver);
                } catch (const std::exception& error) {
                    throw AssetError(Where(*setting.Source, setting.Pointer) + error.what());
                }
            }
        }
    }
}

} // namespace

std::vector<Ref<GameObject>> BuildTree(const PrefabTree& tree, Transform* parent)
{
    std::vector<GameObject*> objects(tree.Nodes.size(), nullptr);
    std::vector<Ref<GameObject>> roots;
    std::vector<Component*> components;
    try {
        for (size_t i = 0; i < tree.Nodes.size(); ++i) {
            const NodePlan& node = tree.Nodes[i];
            Transform* under =
                node.Parent < 0 ? parent : &objects[static_cast<size_t>(node.Parent)]->transform();
            objects[i] = &MakeObject(node, under);
            if (node.Parent < 0) {
                roots.emplace_back(objects[i]);
            }
            FillObject(*objects[i], node, components);
        }
        SetFields(tree, components, NodeResolver(objects));
    } catch (...) {
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            Object::DestroyImmediate(**root);
        }
        throw;
    }
    // Awake of one root may change another; each root acts on the state it has when its turn comes.
    size_t next = 0;
    for (const NodePlan& node : tree.Nodes) {
        if (node.Parent < 0) {
            if (GameObject* root = roots[next].TryGet()) {
                root->SetActive(node.Active);
            }
            ++next;
        }
    }
    return roots;
}

} // namespace engine::detail
