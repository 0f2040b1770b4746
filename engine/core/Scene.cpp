/*
 * Stores a scene's objects in two lists: m_Objects owns them in no meaningful order, while m_Roots
 * points to the top transforms in hierarchy order. Ordered walks therefore start at the roots and
 * descend through the transforms. Adopt and Release pass ownership between scenes and leave
 * m_Roots alone, so moving a root also takes RemoveRoot and AddRoot.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

void CollectDepthFirst(Transform& transform, std::vector<Ref<GameObject>>& out)
{
    out.emplace_back(transform.gameObject());
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectDepthFirst(transform.GetChild(i), out);
    }
}

} // namespace

Scene::Scene(Key, Runtime& runtime, std::string name) : m_Runtime(runtime), m_Name(std::move(name)) {}

Scene::~Scene()
{
    assert(m_Objects.empty() && "the runtime removes a scene's objects before the scene");
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const
{
    std::vector<Ref<GameObject>> roots;
    roots.reserve(m_Roots.size());
    for (Transform* root : m_Roots) {
        roots.emplace_back(root->gameObject());
    }
    return roots;
}

std::vector<Ref<GameObject>> Scene::GetAllGameObjects() const
{
    std::vector<Ref<GameObject>> all;
    all.reserve(m_Objects.size());
    for (Transform* root : m_Roots) {
        CollectDepthFirst(*root, all);
    }
    return all;
}

GameObject& Scene::CreateGameObject(std::string name)
{
    return GameObject::CreateWith(std::make_unique<Transform>(), std::move(name), *this, nullptr);
}

void Scene::Adopt(std::unique_ptr<GameObject> object)
{
    object->m_Scene = this;
    object->m_SceneIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object)
{
    size_t index = object.m_SceneIndex;
    assert(index < m_Objects.size() && m_Objects[index].get() == &object);
    std::unique_ptr<GameObject> released = std::move(m_Objects[index]);
    // Fills the gap with the last object, so removal takes constant time but reorders m_Objects.
    // Releasing index 1 of 4 moves the object from slot 3 to slot 1 and sets its m_SceneIndex to
    // 1. The last object leaves no gap.
    if (index + 1 != m_Objects.size()) {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_SceneIndex = index;
    }
    m_Objects.pop_back();
    return released;
}

void Scene::AddRoot(Transform& root)
{
    m_Roots.push_back(&root);
}

void Scene::RemoveRoot(Transform& root)
{
    auto found = std::find(m_Roots.begin(), m_Roots.end(), &root);
    // A transform that is not a root is ignored.
    if (found != m_Roots.end()) {
        m_Roots.erase(found);
    }
}

} // namespace engine
