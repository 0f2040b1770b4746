#include "engine/core/Runtime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <random>

namespace engine {

namespace {

std::uint64_t SystemSeed()
{
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}

void CollectSubtree(GameObject& object, std::vector<Ref<GameObject>>& out)
{
    out.emplace_back(object);
    Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectSubtree(transform.GetChild(i).gameObject(), out);
    }
}

} // namespace

Runtime::Runtime()
    : m_RealClock(std::make_unique<SystemRealClock>()), m_WallClock(std::make_unique<SystemWallClock>()),
      m_Random(std::make_unique<SeededRandom>(SystemSeed()))
{
    if (s_Current) {
        throw std::logic_error("an engine Runtime already exists: only one can be current at a time");
    }
    s_Current = this;
    m_RealStart = m_RealClock->Seconds();
    m_PersistentScene = std::make_unique<Scene>(Scene::Key{}, *this, "DontDestroyOnLoad");
    m_PersistentScene->m_Loaded = true;
    auto first = std::make_unique<Scene>(Scene::Key{}, *this, "Untitled");
    first->m_Loaded = true;
    m_ActiveScene = first.get();
    m_Scenes.push_back(std::move(first));
}

Runtime::~Runtime()
{
    // Also after Quit: objects may have been made since.
    TearDownEverything();
    m_SceneRequests.clear();
    m_Scenes.clear();
    m_PersistentScene.reset();
    s_Current = nullptr;
}

Runtime& Runtime::Current()
{
    if (!s_Current) {
        throw std::logic_error(
            "no engine Runtime exists: the program (or the test, with TestRuntime) must create "
            "one first");
    }
    return *s_Current;
}

void Runtime::Frame(double unscaledDeltaTime)
{
    if (m_HasQuit) {
        return;
    }
    if (m_InFrame) {
        Log::Error("Runtime::Frame called from inside a frame: only the platform's loop runs frames");
        return;
    }
    double step = unscaledDeltaTime > 0.0 ? unscaledDeltaTime : 0.0;
    // What was destroyed between frames goes before this frame starts, as part of it: a quit asked for from
    // its OnDestroy waits until the pass is over and then ends the run without the frame.
    m_InFrame = true;
    ProcessDestroyQueue();
    if (m_QuitRequested) {
        m_InFrame = false;
        RunQuit();
        return;
    }
    ++m_FrameCount;
    m_UnscaledDeltaTime = step;
    m_DeltaTime = step * m_TimeScale;
    m_UnscaledTime += step;
    m_GameTime += m_DeltaTime;

    PhaseHooks(FramePhase::Input).Invoke();
    RunPendingStarts();
    RunUpdateList(m_Updates);
    m_Coroutines.ResumeWaiting();
    PhaseHooks(FramePhase::Tweens).Invoke();
    RunUpdateList(m_LateUpdates);
    PhaseHooks(FramePhase::Layout).Invoke();
    PhaseHooks(FramePhase::Render).Invoke();
    m_Coroutines.ResumeEndOfFrame();
    ProcessDelayedDestroys();
    ProcessDestroyQueue();
    ProcessSceneRequests();

    m_InFrame = false;
    DeliverNotices();
    if (m_QuitRequested) {
        RunQuit();
    }
}

double Runtime::RealtimeSinceStartup() const
{
    return m_RealClock->Seconds() - m_RealStart;
}

void Runtime::SetTimeScale(double scale)
{
    m_TimeScale = scale > 0.0 ? scale : 0.0;
}

void Runtime::SetRealClock(std::unique_ptr<RealClock> clock)
{
    // Before the first frame the new clock's present is the start-up; later, real time goes on from where
    // it was.
    double elapsed = m_FrameCount > 0 ? RealtimeSinceStartup() : 0.0;
    m_RealClock = std::move(clock);
    m_RealStart = m_RealClock->Seconds() - elapsed;
}

void Runtime::SetWallClock(std::unique_ptr<WallClock> clock)
{
    m_WallClock = std::move(clock);
}

void Runtime::SetRandom(std::unique_ptr<RandomSource> random)
{
    m_Random = std::move(random);
}

void Runtime::LogCallbackFailure(Component& component, const char* callback, const char* message) noexcept
{
    try {
        Log::Error(TypeName(typeid(component)) + "." + callback + " on '" + component.Name() +
                   "' failed: " + message);
    } catch (...) {
        // Logging must never take the frame down.
    }
}

void Runtime::ComponentBecameLive(Component& component)
{
    if (!component.m_Started) {
        if (!component.m_StartQueued) {
            component.m_StartQueued = true;
            m_PendingStarts.emplace_back(component);
        }
        return;
    }
    m_Updates.Add(component);
    m_LateUpdates.Add(component);
}

void Runtime::ComponentLeftLive()
{
    m_Updates.MarkDirty();
    m_LateUpdates.MarkDirty();
}

void Runtime::ForgetComponent(Component& component)
{
    component.m_Live = false;
    m_Updates.Remove(component);
    m_LateUpdates.Remove(component);
    if (component.m_CoroutineCount > 0) {
        m_Coroutines.StopAll(component);
    }
}

void Runtime::RunPendingStarts()
{
    if (m_PendingStarts.empty()) {
        return;
    }
    // Components enabled from here on wait for the next frame. The two lists trade places, so both keep their
    // storage and starting a component allocates nothing once they have grown.
    m_Starting.swap(m_PendingStarts);
    for (const Ref<Component>& ref : m_Starting) {
        Component* component = ref.TryGet();
        if (!component) {
            continue;
        }
        component->m_StartQueued = false;
        if (component->m_Started || !component->m_Live) {
            continue;
        }
        component->m_Started = true;
        Invoke(*component, "Start", [component] { component->Start(); });
        if (Component* started = ref.TryGet(); started && started->m_Live) {
            m_Updates.Add(*started);
            m_LateUpdates.Add(*started);
        }
    }
    m_Starting.clear();
}

void Runtime::RunUpdateList(UpdateList& list)
{
    list.Compact();
    const UpdateList::Kind kind = list.GetKind();
    // Entries added during the walk (components re-enabled) wait for the next frame.
    const size_t count = list.Size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list.At(i);
        if (!component || !component->m_Live) {
            continue;
        }
        if (kind == UpdateList::UpdateKind) {
            Invoke(*component, "Update", [component] { component->Update(); });
        } else {
            Invoke(*component, "LateUpdate", [component] { component->LateUpdate(); });
        }
        if (list.At(i) == component && component->m_Skips[kind]) {
            list.MarkDirty();
        }
    }
}

void Runtime::Destroy(Object& object, double delay)
{
    if (dynamic_cast<Transform*>(&object)) {
        Log::Error("cannot destroy the Transform of '" + object.Name() + "': destroy its GameObject instead");
        return;
    }
    if (delay > 0.0) {
        m_DelayedDestroys.push_back({Ref<Object>(object), m_GameTime + delay});
        return;
    }
    if (object.m_DestroyRequested) {
        return;
    }
    object.m_DestroyRequested = true;
    m_DestroyQueue.emplace_back(object);
}

void Runtime::DestroyImmediate(Object& object)
{
    if (dynamic_cast<Transform*>(&object)) {
        Log::Error("cannot destroy the Transform of '" + object.Name() + "': destroy its GameObject instead");
        return;
    }
    DestroyNow(object);
}

void Runtime::ProcessDelayedDestroys()
{
    if (m_DelayedDestroys.empty()) {
        return;
    }
    std::vector<Ref<Object>> due;
    std::erase_if(m_DelayedDestroys, [&](const DelayedDestroy& entry) {
        if (m_GameTime + 1e-9 < entry.due) {
            return false;
        }
        due.push_back(entry.object);
        return true;
    });
    for (const Ref<Object>& ref : due) {
        if (Object* object = ref.TryGet()) {
            Destroy(*object);
        }
    }
}

void Runtime::ProcessDestroyQueue()
{
    // OnDestroy may destroy more; those go in the same pass.
    while (!m_DestroyQueue.empty()) {
        std::vector<Ref<Object>> batch = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (const Ref<Object>& ref : batch) {
            if (Object* object = ref.TryGet()) {
                DestroyNow(*object);
            }
        }
    }
}

void Runtime::DestroyNow(Object& object)
{
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    }
}

void Runtime::DisableForTeardown(Component& component)
{
    component.StopAllCoroutines();
    if (!component.m_Live) {
        return;
    }
    component.LeaveLive();
    component.StopAllCoroutines();
}

void Runtime::DestroyForTeardown(Component& component)
{
    if (!component.m_Awoken || component.m_DestroyCalled) {
        return;
    }
    component.m_DestroyCalled = true;
    Invoke(component, "OnDestroy", [&component] { component.OnDestroy(); });
    component.StopAllCoroutines();
}

void Runtime::TearDown(const std::function<std::vector<Ref<GameObject>>()>& collect)
{
    // Callbacks may bring in new objects or components; further rounds give those their callbacks too, so
    // each component gets each callback once.
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Ref<GameObject>> objects = collect();
        std::vector<Ref<Component>> components;
        for (const Ref<GameObject>& ref : objects) {
            ref->m_Dying = true;
            for (int i = 0; i < ref->ComponentCount(); ++i) {
                components.emplace_back(ref->ComponentAt(i));
            }
        }
        bool any = false;
        for (const Ref<Component>& ref : components) {
            if (Component* component = ref.TryGet(); component && component->m_Live) {
                any = true;
                DisableForTeardown(*component);
            }
        }
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* object = ref.TryGet()) {
                object->m_ActiveInHierarchy = false;
            }
        }
        for (const Ref<Component>& ref : components) {
            Component* component = ref.TryGet();
            if (component && component->m_Awoken && !component->m_DestroyCalled) {
                any = true;
                DestroyForTeardown(*component);
            }
        }
        if (!any) {
            return;
        }
    }
}

void Runtime::DestroyGameObjectNow(GameObject& object)
{
    Ref<GameObject> ref(object);
    TearDown([&] {
        std::vector<Ref<GameObject>> subtree;
        if (GameObject* root = ref.TryGet()) {
            CollectSubtree(*root, subtree);
        }
        return subtree;
    });
    GameObject* root = ref.TryGet();
    if (!root) {
        return;
    }
    Transform* parent = root->m_Transform->m_Parent;
    std::vector<Transform*>& siblings = root->m_Transform->Siblings();
    siblings.erase(std::find(siblings.begin(), siblings.end(), root->m_Transform));
    DeleteSubtree(*root);
    if (parent && !parent->gameObject().m_Dying) {
        parent->NotifyChildrenChanged();
    }
}

void Runtime::DestroyComponentNow(Component& component)
{
    Ref<Component> ref(component);
    DisableForTeardown(component);
    if (ref) {
        DestroyForTeardown(component);
    }
    Component* target = ref.TryGet();
    if (!target) {
        return;
    }
    ForgetComponent(*target);
    auto& components = target->gameObject().m_Components;
    auto found =
        std::find_if(components.begin(), components.end(),
                     [target](const std::unique_ptr<Component>& each) { return each.get() == target; });
    if (found != components.end()) {
        components.erase(found);
    }
}

void Runtime::DeleteSubtree(GameObject& object)
{
    std::vector<Transform*> children = object.m_Transform->m_Children;
    for (Transform* child : children) {
        DeleteSubtree(child->gameObject());
    }
    for (auto& component : object.m_Components) {
        ForgetComponent(*component);
    }
    std::unique_ptr<GameObject> owned = object.m_Scene->Release(object);
}

void Runtime::SetApplicationFocus(bool focused)
{
    m_Focused = focused;
    if (m_InFrame) {
        m_Notices.emplace_back(Notice::Focus, focused);
    } else {
        DeliverNotice(Notice::Focus, focused);
    }
}

void Runtime::SetApplicationPause(bool paused)
{
    m_Paused = paused;
    if (m_InFrame) {
        m_Notices.emplace_back(Notice::Pause, paused);
    } else {
        DeliverNotice(Notice::Pause, paused);
    }
}

void Runtime::DeliverNotices()
{
    if (!m_StartupNoticeSent) {
        m_StartupNoticeSent = true;
        DeliverNotice(Notice::Pause, false);
    }
    std::vector<std::pair<Notice, bool>> notices = std::move(m_Notices);
    m_Notices.clear();
    for (const auto& [notice, value] : notices) {
        DeliverNotice(notice, value);
    }
}

void Runtime::DeliverNotice(Notice notice, bool value)
{
    ForEachLiveComponent([notice, value](Component& component) {
        if (notice == Notice::Focus) {
            Invoke(component, "OnApplicationFocus",
                   [&component, value] { component.OnApplicationFocus(value); });
        } else {
            Invoke(component, "OnApplicationPause",
                   [&component, value] { component.OnApplicationPause(value); });
        }
    });
}

void Runtime::ForEachLiveComponent(const std::function<void(Component&)>& visit)
{
    std::vector<Ref<Component>> live;
    ForEachGameObject([&](GameObject& object) {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            if (object.ComponentAt(i).m_Live) {
                live.emplace_back(object.ComponentAt(i));
            }
        }
        return true;
    });
    for (const Ref<Component>& ref : live) {
        Component* component = ref.TryGet();
        if (component && component->m_Live) {
            visit(*component);
        }
    }
}

void Runtime::Quit()
{
    m_QuitRequested = true;
    if (!m_InFrame && !m_HasQuit && !m_TearingDown) {
        RunQuit();
    }
}

void Runtime::RunQuit()
{
    ForEachLiveComponent([](Component& component) {
        Invoke(component, "OnApplicationQuit", [&component] { component.OnApplicationQuit(); });
    });
    TearDownEverything();
    m_HasQuit = true;
}

void Runtime::TearDownEverything()
{
    m_TearingDown = true;
    TearDown([this] {
        std::vector<Ref<GameObject>> all;
        for (auto& scene : m_Scenes) {
            for (const Ref<GameObject>& each : scene->GetAllGameObjects()) {
                all.push_back(each);
            }
        }
        for (const Ref<GameObject>& each : m_PersistentScene->GetAllGameObjects()) {
            all.push_back(each);
        }
        return all;
    });
    auto deleteScene = [this](Scene& scene) {
        while (!scene.m_Roots.empty()) {
            GameObject& root = scene.m_Roots.back()->gameObject();
            scene.m_Roots.pop_back();
            DeleteSubtree(root);
        }
    };
    for (auto& scene : m_Scenes) {
        deleteScene(*scene);
    }
    deleteScene(*m_PersistentScene);
    for (auto& request : m_SceneRequests) {
        if (request->scene) {
            deleteScene(*request->scene);
        }
    }
    m_PendingStarts.clear();
    m_DestroyQueue.clear();
    m_DelayedDestroys.clear();
    m_TearingDown = false;
}

void Runtime::ForEachGameObject(const std::function<bool(GameObject&)>& visit, Inactive inactive) const
{
    // Returns false once the visitor asked to stop.
    std::function<bool(Transform&)> walk = [&](Transform& transform) {
        GameObject& object = transform.gameObject();
        if (inactive == Inactive::Skip && !object.ActiveInHierarchy()) {
            return true;
        }
        if (!visit(object)) {
            return false;
        }
        for (Transform* child : transform.m_Children) {
            if (!walk(*child)) {
                return false;
            }
        }
        return true;
    };
    auto walkScene = [&](const Scene& scene) {
        for (Transform* root : scene.m_Roots) {
            if (!walk(*root)) {
                return false;
            }
        }
        return true;
    };
    for (const auto& scene : m_Scenes) {
        if (!walkScene(*scene)) {
            return;
        }
    }
    walkScene(*m_PersistentScene);
}

} // namespace engine
