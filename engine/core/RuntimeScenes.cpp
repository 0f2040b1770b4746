// The scene side of the runtime: loading, activation, unloading and the persistent root.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {

// Appends parents before children: A with children B (which holds C) and D gives A, B, C, D.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectSubtree(transform.GetChild(i).gameObject(), out);
    }
}

} // namespace

bool Runtime::SetActiveScene(Scene& scene)
{
    auto found = std::find_if(m_Scenes.begin(), m_Scenes.end(),
                              [&](const auto& each) { return each.get() == &scene; });
    // A scene still held by its request is not in m_Scenes, nor is the persistent root. During its
    // own activation a scene is already listed but not yet loaded, so both tests are needed.
    if (found == m_Scenes.end() || !scene.IsLoaded()) {
        Log::Error("cannot make '" + scene.Name() +
                   "' the active scene: it is not a loaded scene (wait for its load to finish)");
        return false;
    }
    m_ActiveScene = &scene;
    return true;
}

// With duplicate names the scene added first wins; returns null when none matches.
Scene* Runtime::GetSceneByName(std::string_view name) const
{
    for (const auto& scene : m_Scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& Runtime::CreateScene(std::string name)
{
    auto scene = std::make_unique<Scene>(Scene::Key{}, *this, std::move(name));
    // There are no objects to wake, so the scene counts as loaded at once. The active scene stays
    // as it was.
    scene->m_Loaded = true;
    m_Scenes.push_back(std::move(scene));
    return *m_Scenes.back();
}

void Runtime::RegisterSceneBuilder(std::string name, SceneBuilder builder)
{
    m_SceneBuilders[std::move(name)] = std::move(builder);
}

bool Runtime::HasSceneBuilder(const std::string& name) const
{
    return FindSceneBuilder(name) != nullptr;
}

// A builder registered under the name wins over the general one; null means neither exists.
const SceneBuilder* Runtime::FindSceneBuilder(const std::string& name) const
{
    auto found = m_SceneBuilders.find(name);
    if (found != m_SceneBuilders.end()) {
        return &found->second;
    }
    return m_SceneBuilder ? &m_SceneBuilder : nullptr;
}

void Runtime::LoadScene(const std::string& name, LoadSceneMode mode)
{
    QueueSceneRequest(name, mode, nullptr);
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name, LoadSceneMode mode)
{
    auto operation = std::make_shared<AsyncOperation>();
    QueueSceneRequest(name, mode, operation);
    return operation;
}

void Runtime::QueueSceneRequest(const std::string& name, LoadSceneMode mode,
                                std::shared_ptr<AsyncOperation> operation)
{
    // Checked here so the caller gets the exception; BuildRequestedScene looks the builder up
    // again because it may have changed by then.
    if (!FindSceneBuilder(name)) {
        throw SceneLoadError("scene '" + name +
                             "' has no builder; register one with RegisterSceneBuilder before loading it");
    }
    auto request = std::make_unique<SceneRequest>();
    request->name = name;
    request->mode = mode;
    request->operation = std::move(operation);
    m_SceneRequests.push_back(std::move(request));
}

void Runtime::UnloadScene(Scene& scene)
{
    if (&scene == m_PersistentScene.get()) {
        Log::Error("the persistent root cannot be unloaded; destroy its objects instead");
        return;
    }
    // Only queued; whether the scene is loaded, or is the last one, is decided in
    // ProcessSceneRequests.
    m_ScenesToUnload.push_back(&scene);
}

void Runtime::ProcessSceneRequests()
{
    // Taking the list first lets teardown callbacks call UnloadScene without disturbing this loop;
    // their scenes wait for the next pass.
    std::vector<Scene*> unloads = std::move(m_ScenesToUnload);
    m_ScenesToUnload.clear();
    for (Scene* scene : unloads) {
        // Compares addresses only, since a scene queued twice is already gone the second time and
        // must not be dereferenced.
        bool loaded = std::any_of(m_Scenes.begin(), m_Scenes.end(),
                                  [&](const auto& each) { return each.get() == scene; });
        if (!loaded) {
            continue;
        }
        // Unloads run before loads, so a load still queued does not count. With A and B both
        // queued, A goes and B is refused.
        if (m_Scenes.size() == 1) {
            Log::Error("cannot unload '" + scene->Name() +
                       "': it is the last loaded scene (load the next scene first)");
            continue;
        }
        UnloadSceneNow(*scene);
    }
    // Requests made while these load (from Awake, say) wait for the next frame.
    size_t count = m_SceneRequests.size();
    for (size_t i = 0; i < count && !m_SceneRequests.empty(); ++i) {
        SceneRequest& request = *m_SceneRequests.front();
        // A request that already has its scene was built in an earlier pass and is only waiting
        // for activation.
        if (!request.scene && !BuildRequestedScene(request)) {
            m_SceneRequests.pop_front();
            continue;
        }
        // Keeps the request at the front, so every later request, even a plain LoadScene, waits
        // behind it and order is preserved.
        if (request.operation && !request.operation->AllowSceneActivation()) {
            break;
        }
        std::unique_ptr<SceneRequest> ready = std::move(m_SceneRequests.front());
        m_SceneRequests.pop_front();
        ActivateRequestedScene(*ready);
    }
}

bool Runtime::BuildRequestedScene(SceneRequest& request)
{
    request.scene = std::make_unique<Scene>(Scene::Key{}, *this, request.name);
    Scene* previous = m_BuildingScene;
    // While this is set, CreationScene returns the new scene, so roots the builder makes with
    // GameObject::Create land here and not in the active scene.
    m_BuildingScene = request.scene.get();
    try {
        const SceneBuilder* builder = FindSceneBuilder(request.name);
        if (!builder) {
            throw SceneLoadError(
                "scene '" + request.name +
                "' has no builder; register one with RegisterSceneBuilder before loading it");
        }
        (*builder)(*request.scene, request.name);
        m_BuildingScene = previous;
    } catch (const std::exception& error) {
        m_BuildingScene = previous;
        Log::Error("loading scene '" + request.name + "' failed: " + error.what());
        Scene& failed = *request.scene;
        // Deletes without TearDown, because the scene was never activated. Each root leaves the
        // list before its subtree is deleted, so m_Roots never holds a dangling pointer.
        while (!failed.m_Roots.empty()) {
            GameObject& root = failed.m_Roots.back()->gameObject();
            failed.m_Roots.pop_back();
            DeleteSubtree(root);
        }
        request.scene.reset();
        if (request.operation) {
            request.operation->m_Failed = true;
            request.operation->m_Done = true;
        }
        return false;
    }
    if (request.operation) {
        request.operation->m_Progress = 0.9f;
    }
    return true;
}

void Runtime::ActivateRequestedScene(SceneRequest& request)
{
    Scene& scene = *request.scene;
    // Copied before the new scene is added, because UnloadSceneNow erases from m_Scenes. Adding
    // the new one first also keeps that list from running empty: with A and B loaded, loading C
    // singly goes from A, B, C to C.
    std::vector<Scene*> others;
    for (auto& each : m_Scenes) {
        others.push_back(each.get());
    }
    m_Scenes.push_back(std::move(request.scene));
    if (request.mode == LoadSceneMode::Single) {
        // New objects made during the old scenes' teardown land in the new scene.
        m_ActiveScene = &scene;
        for (Scene* old : others) {
            UnloadSceneNow(*old);
        }
    }
    ActivateScene(scene);
    // Marked done after the objects wake but before the SceneLoaded callbacks, which therefore see
    // a finished operation.
    if (request.operation) {
        request.operation->m_Progress = 1.0f;
        request.operation->m_Done = true;
    }
    m_SceneLoaded.Invoke(scene, request.mode);
}

void Runtime::ActivateScene(Scene& scene)
{
    scene.m_Loaded = true;
    // Works on a copy, since waking objects may add or remove roots.
    std::vector<GameObject*> roots;
    for (Transform* root : scene.m_Roots) {
        roots.push_back(root->m_GameObject);
    }
    GameObject::RefreshActiveStates(roots);
}

void Runtime::UnloadSceneNow(Scene& scene)
{
    TearDown([&] { return scene.GetAllGameObjects(); });
    while (!scene.m_Roots.empty()) {
        GameObject& root = scene.m_Roots.back()->gameObject();
        scene.m_Roots.pop_back();
        DeleteSubtree(root);
    }
    scene.m_Loaded = false;
    // Listeners get an empty, no longer loaded scene that still has its name and is still counted
    // in m_Scenes.
    m_SceneUnloaded.Invoke(scene);
    // Looked up only now, as the callbacks above may have changed m_Scenes and invalidated an
    // earlier iterator.
    auto found = std::find_if(m_Scenes.begin(), m_Scenes.end(),
                              [&](const auto& each) { return each.get() == &scene; });
    std::unique_ptr<Scene> owned = std::move(*found);
    m_Scenes.erase(found);
    if (m_ActiveScene == &scene) {
        // Needs another scene to remain; ProcessSceneRequests and ActivateRequestedScene both see
        // to that before calling.
        m_ActiveScene = m_Scenes.front().get();
    }
}

// Moves ownership only; the caller must update the root lists of both scenes.
void Runtime::MoveSubtreeToScene(GameObject& root, Scene& target)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree) {
        if (object->m_Scene != &target) {
            target.Adopt(object->m_Scene->Release(*object));
        }
    }
}

void Runtime::DontDestroyOnLoad(GameObject& object)
{
    if (object.m_Dying) {
        Log::Error("cannot keep '" + object.Name() + "' across scene loads: it is being destroyed");
        return;
    }
    if (object.transform().m_Parent) {
        Log::Warning("DontDestroyOnLoad works only for root objects: '" + object.Name() +
                     "' has a parent (call it on its root)");
        return;
    }
    if (object.m_Scene == m_PersistentScene.get()) {
        return;
    }
    // Must precede the move, while m_Scene still names the scene whose root list holds this
    // object.
    object.m_Scene->RemoveRoot(object.transform());
    MoveSubtreeToScene(object, *m_PersistentScene);
    m_PersistentScene->AddRoot(object.transform());
    object.RefreshActiveState();
}

} // namespace engine
