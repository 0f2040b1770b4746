#include "engine/assets/Instantiate.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabTree.h"
#include "engine/assets/Resources.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/ComponentRegistry.h"

#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

// References of a copy point at the copies of objects inside the original subtree, else where they did.
class CopyResolver final : public LinkResolver
{
public:
    void Add(const GameObject& original, GameObject& copy) { m_Copies[&original] = &copy; }

    GameObject* ObjectOf(const ObjectLink& link) const override
    {
        auto found = m_Copies.find(link.Object);
        return found == m_Copies.end() ? link.Object : found->second;
    }

    std::shared_ptr<const Prefab> PrefabOf(const PrefabLink& link) const override
    {
        return link.Loaded ? link.Loaded : Resources::LoadRequired<Prefab>(link.Path);
    }

private:
    std::unordered_map<const GameObject*, GameObject*> m_Copies;
};

struct Original
{
    GameObject* object = nullptr;
    int parent = -1;
};

void CollectSubtree(GameObject& object, int parent, std::vector<Original>& out)
{
    int index = static_cast<int>(out.size());
    out.push_back({&object, parent});
    Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectSubtree(transform.GetChild(i).gameObject(), index, out);
    }
}

const ComponentType& RegisteredTypeOf(const Component& component)
{
    const ComponentType* type = ComponentRegistry::FindFor(component);
    if (!type) {
        throw AssetError("cannot copy '" + component.gameObject().Name() + "': its component " +
                         TypeName(typeid(component)) + " is not registered, so its fields are unknown");
    }
    return *type;
}

void CopyComponents(const GameObject& original, GameObject& copy)
{
    const Transform& transform = original.transform();
    if (std::type_index(typeid(transform)) != std::type_index(typeid(Transform))) {
        copy.AddComponent(RegisteredTypeOf(transform).Create());
    }
    for (int i = 1; i < original.ComponentCount(); ++i) {
        const Component& component = original.ComponentAt(i);
        copy.AddComponent(RegisteredTypeOf(component).Create()).SetEnabled(component.Enabled());
    }
    Transform& target = copy.transform();
    target.SetLocalPosition(transform.LocalPosition());
    target.SetLocalRotation(transform.LocalRotation());
    target.SetLocalScale(transform.LocalScale());
}

void CopyFields(const GameObject& original, GameObject& copy, const LinkResolver& resolver)
{
    for (int i = 0; i < original.ComponentCount(); ++i) {
        const Component& component = original.ComponentAt(i);
        const ComponentType* type = ComponentRegistry::FindFor(component);
        if (!type) {
            continue;
        }
        for (const FieldInfo& field : type->Fields()) {
            try {
                field.Set(copy.ComponentAt(i), field.Get(component), resolver);
            } catch (const std::exception& error) {
                throw AssetError("cannot copy '" + original.Name() + "': field " + type->Name() + "." +
                                 field.Name + ": " + error.what());
            }
        }
    }
}

GameObject& MakeCopy(const Original& original, const std::vector<GameObject*>& copies, Transform* parent)
{
    GameObject& source = *original.object;
    Transform* under =
        original.parent < 0 ? parent : &copies[static_cast<size_t>(original.parent)]->transform();
    GameObject& copy = original.parent >= 0 && source.ActiveSelf()
                           ? GameObject::Create(source.Name(), *under)
                           : GameObject::CreateInactive(source.Name(), under);
    copy.SetTag(source.Tag());
    copy.SetLayer(source.Layer());
    return copy;
}

} // namespace

Ref<GameObject> Instantiate(const Prefab& prefab, Transform* parent)
{
    return detail::BuildTree(prefab.Tree(), parent).front();
}

Ref<GameObject> Instantiate(const Prefab& prefab, Transform& parent)
{
    return Instantiate(prefab, &parent);
}

Ref<GameObject> Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform* parent)
{
    if (!prefab) {
        throw std::invalid_argument("Instantiate: the prefab is null (was it loaded?)");
    }
    return Instantiate(*prefab, parent);
}

Ref<GameObject> Instantiate(const std::shared_ptr<const Prefab>& prefab, Transform& parent)
{
    return Instantiate(prefab, &parent);
}

Ref<GameObject> Instantiate(Ref<GameObject> original, Transform* parent)
{
    GameObject& source = *original;
    std::vector<Original> originals;
    CollectSubtree(source, -1, originals);
    std::vector<GameObject*> copies;
    CopyResolver resolver;
    Ref<GameObject> root;
    try {
        for (const Original& each : originals) {
            GameObject& copy = MakeCopy(each, copies, parent);
            copies.push_back(&copy);
            if (!root) {
                root = copy;
            }
            resolver.Add(*each.object, copy);
            CopyComponents(*each.object, copy);
        }
        for (size_t i = 0; i < originals.size(); ++i) {
            CopyFields(*originals[i].object, *copies[i], resolver);
        }
    } catch (...) {
        if (GameObject* made = root.TryGet()) {
            Object::DestroyImmediate(*made);
        }
        throw;
    }
    root->SetActive(source.ActiveSelf());
    return root;
}

Ref<GameObject> Instantiate(Ref<GameObject> original, Transform& parent)
{
    return Instantiate(original, &parent);
}

} // namespace engine
