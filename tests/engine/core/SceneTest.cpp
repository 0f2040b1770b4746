#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;
using core_tests::CallLog;
using core_tests::Recorder;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::TestRuntime;

namespace {

// Registers builders that make one object per scene, named after the scene, with a recorder labelled so.
void RegisterScenes(TestRuntime& test, CallLog& log, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        test->RegisterSceneBuilder(name, [&log](Scene& scene, const std::string& sceneName) {
            GameObject& root = scene.CreateGameObject(sceneName + "Root");
            root.AddComponent<Recorder>(log, sceneName);
            GameObject::Create(sceneName + "Child", root.transform());
        });
    }
}

std::vector<std::string> LoadedSceneNames(Runtime& runtime)
{
    std::vector<std::string> names;
    for (int i = 0; i < runtime.SceneCount(); ++i) {
        names.push_back(runtime.GetSceneAt(i).Name());
    }
    return names;
}

} // namespace

TEST(Scene, SingleLoadReplacesTheScenesAtTheEndOfTheFrame)
{
    CallLog log;
    TestRuntime test;
    RegisterScenes(test, log, {"Login", "Main"});
    test->LoadScene("Login");
    test.Frame();
    EXPECT_EQ(test->ActiveScene().Name(), "Login");
    test.Frame();
    log.Clear();

    auto& login = *GameObject::Find("LoginRoot")->GetComponent<Recorder>();
    bool oldSceneAliveInLateUpdate = false;
    login.onUpdate = [&] {
        SceneManager::LoadScene("Main");
    };
    login.onLateUpdate = [&] {
        oldSceneAliveInLateUpdate = static_cast<bool>(GameObject::Find("LoginRoot"));
    };
    test.Frame();
    EXPECT_TRUE(oldSceneAliveInLateUpdate);
    // The old scene is gone before the new one wakes; the new one starts next frame.
    EXPECT_THAT(log.lines, ElementsAre("Login.Update", "Login.LateUpdate", "Login.OnDisable",
                                       "Login.OnDestroy", "Main.Awake", "Main.OnEnable"));
    EXPECT_THAT(LoadedSceneNames(test.Runtime()), ElementsAre("Main"));
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Main");
    log.Clear();
    test.Frame();
    EXPECT_THAT(log.lines, ElementsAre("Main.Start", "Main.Update", "Main.LateUpdate"));
}

TEST(Scene, AdditiveLoadAddsBesideTheOthers)
{
    CallLog log;
    TestRuntime test;
    RegisterScenes(test, log, {"Main", "Battle"});
    test->LoadScene("Main");
    test.Frame();
    std::vector<std::string> loaded;
    test->SceneLoaded().Add([&](Scene& scene, LoadSceneMode mode) {
        loaded.push_back(scene.Name() + (mode == LoadSceneMode::Additive ? " additive" : " single") +
                         (GameObject::Find("BattleRoot/BattleChild") ? " awake" : ""));
    });
    test->LoadScene("Battle", LoadSceneMode::Additive);
    test.Frame();
    EXPECT_THAT(LoadedSceneNames(test.Runtime()), ElementsAre("Main", "Battle"));
    EXPECT_EQ(test->ActiveScene().Name(), "Main");
    EXPECT_THAT(loaded, ElementsAre("Battle additive awake"));
    EXPECT_TRUE(GameObject::Find("MainRoot"));

    test->UnloadScene(*test->GetSceneByName("Battle"));
    test.Frame();
    EXPECT_THAT(LoadedSceneNames(test.Runtime()), ElementsAre("Main"));
    EXPECT_FALSE(GameObject::Find("BattleRoot"));
}

TEST(Scene, HeldBackgroundLoadWaitsAtNinetyPercent)
{
    CallLog log;
    TestRuntime test;
    RegisterScenes(test, log, {"Main", "Battle"});
    test->LoadScene("Main");
    test.Frame();
    log.Clear();

    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Battle");
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    test.RunFrames(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    // Built but asleep: nothing of it wakes or can be found, and the old scene goes on.
    EXPECT_TRUE(log.Of("Battle").empty());
    EXPECT_FALSE(GameObject::Find("BattleRoot"));
    EXPECT_EQ(log.Of("Main").size(), 11u); // Start, then five Updates and LateUpdates

    load->SetAllowSceneActivation(true);
    test.Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_THAT(log.Of("Battle"), ElementsAre("Battle.Awake", "Battle.OnEnable"));
    EXPECT_THAT(LoadedSceneNames(test.Runtime()), ElementsAre("Battle"));
}

namespace {

class Loader : public Component
{
public:
    std::vector<std::string> seen;

    Coroutine Load()
    {
        std::shared_ptr<AsyncOperation> operation =
            SceneManager::LoadSceneAsync("Battle", LoadSceneMode::Additive);
        co_await operation;
        seen.push_back(GameObject::Find("BattleRoot") ? "loaded" : "missing");
    }
};

} // namespace

TEST(Scene, ARoutineCanAwaitABackgroundLoad)
{
    CallLog log;
    TestRuntime test;
    RegisterScenes(test, log, {"Battle"});
    Loader& loader = GameObject::Create("Loader").AddComponent<Loader>();
    loader.StartCoroutine(loader.Load());
    test.RunFrames(3);
    EXPECT_THAT(loader.seen, ElementsAre("loaded"));
}

TEST(Scene, ThePersistentRootSurvivesLoadsWithItsSubtree)
{
    CallLog log;
    TestRuntime test;
    LogCapture capture;

    RegisterScenes(test, log, {"Main", "Battle"});
    test->LoadScene("Main");
    test.Frame();
    GameObject& manager = GameObject::Create("GameManager");
    GameObject& child = GameObject::Create("Sound", manager.transform());
    manager.AddComponent<Recorder>(log, "manager");
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "'Sound' has a parent"));
    Object::DontDestroyOnLoad(*manager.GetComponent<Recorder>());
    EXPECT_EQ(&manager.scene(), &test->PersistentScene());
    EXPECT_EQ(&child.scene(), &test->PersistentScene());

    test->LoadScene("Battle");
    test.Frame();
    EXPECT_TRUE(GameObject::Find("GameManager/Sound"));
    EXPECT_FALSE(GameObject::Find("MainRoot"));
    EXPECT_THAT(log.Of("manager"), ElementsAre("manager.Awake", "manager.OnEnable", "manager.Start",
                                               "manager.Update", "manager.LateUpdate"));
}

TEST(Scene, AMissingOrFailingBuilderKeepsTheOldScenes)
{
    CallLog log;
    TestRuntime test;
    LogCapture capture;

    RegisterScenes(test, log, {"Main"});
    test->LoadScene("Main");
    test.Frame();
    EXPECT_THAT(
        [&] { test->LoadScene("Nowhere"); },
        testing::ThrowsMessage<SceneLoadError>(testing::StrEq(
            "scene 'Nowhere' has no builder; register one with RegisterSceneBuilder before loading it")));

    test->RegisterSceneBuilder("Broken", [](Scene& scene, const std::string&) {
        scene.CreateGameObject("HalfBuilt");
        throw std::runtime_error("Scenes/Broken.json:3: expected an object");
    });
    std::shared_ptr<AsyncOperation> load = test->LoadSceneAsync("Broken");
    test.Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "loading scene 'Broken' failed: Scenes/Broken.json:3: expected an object"));
    EXPECT_THAT(LoadedSceneNames(test.Runtime()), ElementsAre("Main"));
    EXPECT_TRUE(GameObject::Find("MainRoot"));
    EXPECT_FALSE(GameObject::Find("HalfBuilt"));
    EXPECT_TRUE(log.Of("Main.OnDisable").empty());
}

TEST(Scene, ObjectsMadeWhileBuildingGoToTheNewScene)
{
    TestRuntime test;
    test->SetSceneBuilder([](Scene&, const std::string& name) { GameObject::Create(name + "Made"); });
    test->LoadScene("Any", LoadSceneMode::Additive);
    test.Frame();
    Ref<GameObject> made = GameObject::Find("AnyMade");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->scene().Name(), "Any");

    // Moving under an object of another scene moves the object there.
    GameObject& stray = GameObject::Create("Stray");
    stray.transform().SetParent(made->transform());
    EXPECT_EQ(stray.scene().Name(), "Any");
    EXPECT_EQ(test->ActiveScene().RootCount(), 0);
}
