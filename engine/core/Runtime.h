#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/CallbackList.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/RandomSource.h"
#include "engine/core/RealClock.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"
#include "engine/core/UpdateList.h"
#include "engine/core/WallClock.h"

#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;

// The phases of a frame that other modules fill through `PhaseHooks`.
enum class FramePhase
{
    Input,
    Tweens,
    Layout,
    Render
};

// Builds a scene's content into `scene` (creating its objects with `scene.CreateGameObject` or
// `GameObject::Create`); `name` is the scene asked for. Throws on bad content.
using SceneBuilder = std::function<void(Scene& scene, const std::string& name)>;

// Raised by LoadScene / LoadSceneAsync when no builder can make the scene asked for.
class SceneLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The engine's heart: it owns the scenes and the persistent root, the services (real clock, wall clock,
// random), the coroutines, and runs the frame. One runtime is current at a time, made by the program or a
// test; the static facades (Time, Random, DateTime, SceneManager, Application, GameObject::Find ...) read it.
//
// `Frame(dt)` runs, in order: input hooks; Start of components enabled since the last frame; Update;
// coroutines waiting for the next frame, seconds or a condition; tween hooks; LateUpdate; layout hooks;
// render hooks; end-of-frame waits; removal of what was destroyed; a requested scene change. Focus and
// pause notices come between frames; `OnApplicationPause(false)` once after the first frame.
//
// A platform drives it like this (the headless one with a ManualRealClock it advances by the step):
//   while (!runtime.HasQuit()) { PollEvents(); clock.Advance(step); runtime.Frame(step); }
class Runtime
{
public:
    // With the system clocks and a random source seeded from the system. Throws std::logic_error when
    // another runtime is current.
    Runtime();
    // Tears down every object left (OnDisable, OnDestroy).
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Throws std::logic_error when there is none.
    static Runtime& Current();
    static Runtime* TryCurrent() noexcept { return s_Current; }

    // One frame that advances game time by `unscaledDeltaTime` times the time scale. The platform that
    // calls it also moves the real clock. Does nothing after quitting.
    void Frame(double unscaledDeltaTime);
    bool InFrame() const { return m_InFrame; }
    CallbackList<>& PhaseHooks(FramePhase phase) { return m_Hooks[static_cast<int>(phase)]; }

    // Time as `Time::` reports it.
    double DeltaTime() const { return m_DeltaTime; }
    double UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    double GameTime() const { return m_GameTime; }
    double UnscaledTime() const { return m_UnscaledTime; }
    double RealtimeSinceStartup() const;
    double TimeScale() const { return m_TimeScale; }
    void SetTimeScale(double scale);
    int FrameCount() const { return m_FrameCount; }

    // Services. A real clock set before the first frame starts real time at 0; one set later keeps
    // RealtimeSinceStartup continuous.
    void SetRealClock(std::unique_ptr<RealClock> clock);
    RealClock& RealClockService() const { return *m_RealClock; }
    void SetWallClock(std::unique_ptr<WallClock> clock);
    WallClock& WallClockService() const { return *m_WallClock; }
    void SetRandom(std::unique_ptr<RandomSource> random);
    RandomSource& RandomService() const { return *m_Random; }
    CoroutineScheduler& Coroutines() { return m_Coroutines; }

    // Window focus and app pause from the platform; delivered to every enabled component on an active
    // object now when between frames, else right after this frame.
    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);
    bool IsFocused() const { return m_Focused; }
    bool IsPaused() const { return m_Paused; }
    // Ends the run after this frame (at once between frames): OnApplicationQuit to all, then OnDisable to
    // all, then OnDestroy to all, and every object goes.
    void Quit();
    bool IsQuitRequested() const { return m_QuitRequested; }
    bool HasQuit() const { return m_HasQuit; }

    // Scenes. There is always an active scene (at first an empty "Untitled" one). The persistent root
    // ("DontDestroyOnLoad") is not counted among the loaded scenes but is searched with them.
    Scene& ActiveScene() const { return *m_ActiveScene; }
    // Refused (false) for a scene that is not loaded or the persistent root.
    bool SetActiveScene(Scene& scene);
    Scene& PersistentScene() const { return *m_PersistentScene; }
    int SceneCount() const { return static_cast<int>(m_Scenes.size()); }
    Scene& GetSceneAt(int index) const { return *m_Scenes.at(static_cast<size_t>(index)); }
    Scene* GetSceneByName(std::string_view name) const;
    // A new empty loaded scene beside the others.
    Scene& CreateScene(std::string name);
    // Loads a scene at the end of this frame. Single unloads every other scene (not the persistent root) and
    // makes the new one active; Additive adds it. Its objects get Awake/OnEnable once all exist, after the
    // old scenes' teardown, and Start at the next frame's start. Throws SceneLoadError when no builder can
    // make it; a builder that fails is logged and the old scenes stay.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same in the background: the scene is built unawoken at the end of this frame (progress 0.9) and
    // activated then or, while activation is held back, at the end of the first frame after it is allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene at the end of this frame; the last loaded scene cannot be unloaded.
    void UnloadScene(Scene& scene);
    // The builder for every scene name without one of its own (the asset loader registers it).
    void SetSceneBuilder(SceneBuilder builder) { m_SceneBuilder = std::move(builder); }
    void RegisterSceneBuilder(std::string name, SceneBuilder builder);
    bool HasSceneBuilder(const std::string& name) const;
    // After a scene was activated (its objects awake, before their Start) / after a scene's objects were
    // torn down, just before the Scene itself goes.
    CallbackList<Scene&, LoadSceneMode>& SceneLoaded() { return m_SceneLoaded; }
    CallbackList<Scene&>& SceneUnloaded() { return m_SceneUnloaded; }
    // Moves a root object and its subtree to the persistent root; a child object is refused with a warning.
    void DontDestroyOnLoad(GameObject& object);
    // Where GameObject::Create puts new roots: the scene being built, else the active scene.
    Scene& CreationScene() const { return m_BuildingScene ? *m_BuildingScene : *m_ActiveScene; }

    // Objects (see Object::Destroy and Object::DestroyImmediate).
    void Destroy(Object& object, double delay = 0.0);
    void DestroyImmediate(Object& object);
    // Visits every GameObject of the loaded scenes and the persistent root in hierarchy order (inactive ones
    // only with Inactive::Include) until `visit` returns false. The visitor must not change the hierarchy.
    void ForEachGameObject(const std::function<bool(GameObject&)>& visit,
                           Inactive inactive = Inactive::Skip) const;

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class Scene;
    friend class CoroutineScheduler;

    struct SceneRequest
    {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<Scene> scene;
    };
    enum class Notice
    {
        Focus,
        Pause
    };

    // Calls one lifecycle callback, logging what it throws with the component and object.
    template <class Call> static void Invoke(Component& component, const char* callback, Call&& call) noexcept
    {
        try {
            call();
        } catch (const std::exception& error) {
            LogCallbackFailure(component, callback, error.what());
        } catch (...) {
            LogCallbackFailure(component, callback, "unknown exception");
        }
    }
    static void LogCallbackFailure(Component& component, const char* callback, const char* message) noexcept;

    // Lifecycle bookkeeping, called by components and objects.
    void ComponentBecameLive(Component& component);
    void ComponentLeftLive();
    void ForgetComponent(Component& component);

    // Frame phases.
    void RunPendingStarts();
    void RunUpdateList(UpdateList& list);
    void ProcessDestroyQueue();
    void ProcessDelayedDestroys();
    void DeliverNotices();
    void DeliverNotice(Notice notice, bool value);
    void RunQuit();
    void TearDownEverything();
    void ForEachLiveComponent(const std::function<void(Component&)>& visit);

    // Destruction.
    void DestroyNow(Object& object);
    void DestroyGameObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    // OnDisable then OnDestroy to every component of the objects `collect` lists, which are marked dying.
    void TearDown(const std::function<std::vector<Ref<GameObject>>()>& collect);
    static void DisableForTeardown(Component& component);
    static void DestroyForTeardown(Component& component);
    void DeleteSubtree(GameObject& object);

    // Scenes.
    void QueueSceneRequest(const std::string& name, LoadSceneMode mode,
                           std::shared_ptr<AsyncOperation> operation);
    const SceneBuilder* FindSceneBuilder(const std::string& name) const;
    void ProcessSceneRequests();
    bool BuildRequestedScene(SceneRequest& request);
    void ActivateRequestedScene(SceneRequest& request);
    void UnloadSceneNow(Scene& scene);
    void MoveSubtreeToScene(GameObject& root, Scene& target);
    void ActivateScene(Scene& scene);

    static inline Runtime* s_Current = nullptr;

    CoroutineScheduler m_Coroutines{*this};
    std::unique_ptr<RealClock> m_RealClock;
    std::unique_ptr<WallClock> m_WallClock;
    std::unique_ptr<RandomSource> m_Random;
    double m_RealStart = 0.0;

    bool m_InFrame = false;
    int m_FrameCount = 0;
    double m_DeltaTime = 0.0;
    double m_UnscaledDeltaTime = 0.0;
    double m_GameTime = 0.0;
    double m_UnscaledTime = 0.0;
    double m_TimeScale = 1.0;

    CallbackList<> m_Hooks[4] = {CallbackList<>("input hook"), CallbackList<>("tween hook"),
                                 CallbackList<>("layout hook"), CallbackList<>("render hook")};

    std::vector<Ref<Component>> m_PendingStarts;
    // The starts of this frame while RunPendingStarts calls them.
    std::vector<Ref<Component>> m_Starting;
    UpdateList m_Updates{UpdateList::UpdateKind};
    UpdateList m_LateUpdates{UpdateList::LateUpdateKind};

    struct DelayedDestroy
    {
        Ref<Object> object;
        double due = 0.0;
    };
    std::vector<Ref<Object>> m_DestroyQueue;
    std::vector<DelayedDestroy> m_DelayedDestroys;

    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_PersistentScene;
    Scene* m_ActiveScene = nullptr;
    Scene* m_BuildingScene = nullptr;
    std::deque<std::unique_ptr<SceneRequest>> m_SceneRequests;
    std::vector<Scene*> m_ScenesToUnload;
    SceneBuilder m_SceneBuilder;
    std::map<std::string, SceneBuilder, std::less<>> m_SceneBuilders;
    CallbackList<Scene&, LoadSceneMode> m_SceneLoaded{"scene-loaded callback"};
    CallbackList<Scene&> m_SceneUnloaded{"scene-unloaded callback"};

    bool m_Focused = true;
    bool m_Paused = false;
    bool m_StartupNoticeSent = false;
    std::vector<std::pair<Notice, bool>> m_Notices;
    bool m_QuitRequested = false;
    bool m_HasQuit = false;
    bool m_TearingDown = false;
};

} // namespace engine
