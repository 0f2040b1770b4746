#include "engine/core/Application.h"

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>

using namespace engine;
using core_tests::CallLog;
using core_tests::Recorder;
using testing::ElementsAre;
using testing_support::TestRuntime;

TEST(Application, PauseFalseComesOnceAfterTheFirstFrame)
{
    CallLog log;
    TestRuntime test;
    GameObject::Create("Listener").AddComponent<Recorder>(log, "listener");
    log.Clear();
    test.RunFrames(2);
    EXPECT_THAT(log.lines,
                ElementsAre("listener.Start", "listener.Update", "listener.LateUpdate",
                            "listener.OnApplicationPause(false)", "listener.Update", "listener.LateUpdate"));
}

TEST(Application, NoticesGoToEnabledActiveComponentsBetweenFrames)
{
    CallLog log;
    TestRuntime test;
    auto& listener = GameObject::Create("Listener").AddComponent<Recorder>(log, "listener");
    GameObject::Create("Off").AddComponent<Recorder>(log, "off").SetEnabled(false);
    test.Frame();
    log.Clear();

    // From inside a frame the notice waits for the frame's end; between frames it comes at once.
    bool done = false;
    listener.onUpdate = [&] {
        if (!std::exchange(done, true)) {
            test->SetApplicationFocus(false);
        }
    };
    test.Frame();
    test->SetApplicationPause(true);
    EXPECT_THAT(log.lines,
                ElementsAre("listener.Update", "listener.LateUpdate", "listener.OnApplicationFocus(false)",
                            "listener.OnApplicationPause(true)"));
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_TRUE(Application::IsPaused());
}

TEST(Application, QuitSendsQuitThenDisableThenDestroyToAll)
{
    CallLog log;
    TestRuntime test;
    auto& first = GameObject::Create("First").AddComponent<Recorder>(log, "first");
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<Recorder>(log, "second");
    second.AddComponent<Recorder>(log, "disabled").SetEnabled(false);
    Object::DontDestroyOnLoad(second);
    test.Frame();
    log.Clear();

    first.onUpdate = [] {
        Application::Quit();
    };
    test.Frame();
    EXPECT_TRUE(test->HasQuit());
    EXPECT_THAT(log.lines,
                ElementsAre("first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate",
                            "first.OnApplicationQuit", "second.OnApplicationQuit", "first.OnDisable",
                            "second.OnDisable", "first.OnDestroy", "second.OnDestroy", "disabled.OnDestroy"));
    log.Clear();
    test.Frame();
    EXPECT_TRUE(log.lines.empty());
}

TEST(Application, TheRuntimesEndTearsDownWhatIsLeft)
{
    CallLog log;
    size_t before = detail::ObjectTable::LiveCount();
    {
        TestRuntime test;
        test->RegisterSceneBuilder(
            "Held", [](Scene& scene, const std::string&) { scene.CreateGameObject("Asleep"); });
        test->LoadSceneAsync("Held")->SetAllowSceneActivation(false);
        test.Frame();
        test->Quit();
        GameObject::Create("Late").AddComponent<Recorder>(log, "late");
    }
    EXPECT_THAT(log.lines, ElementsAre("late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"));
    EXPECT_EQ(detail::ObjectTable::LiveCount(), before);
}

TEST(Application, TimedTestRunsEndWhenTheRunQuits)
{
    CallLog log;
    TestRuntime test;
    GameObject::Create("Quitter").AddComponent<Recorder>(log, "quitter").onUpdate = [] {
        Application::Quit();
    };
    // No frame runs after the quit, so no time goes by: the runs must not wait for it.
    test.RunFor(1.0);
    EXPECT_FALSE(test.RunUntil([] { return false; }));
    EXPECT_TRUE(test->HasQuit());
    EXPECT_EQ(test->FrameCount(), 1);
}

TEST(Application, AQuitFromWhatGoesBeforeAFrameEndsTheRunWithoutThatFrame)
{
    CallLog log;
    TestRuntime test;
    int inputs = 0;
    test->PhaseHooks(FramePhase::Input).Add([&] { ++inputs; });
    auto& last = GameObject::Create("Last").AddComponent<Recorder>(log, "last");
    last.onDestroy = [] {
        Application::Quit();
    };
    Object::Destroy(last.gameObject());
    test.Frame();
    EXPECT_TRUE(test->HasQuit());
    EXPECT_EQ(test->FrameCount(), 0);
    EXPECT_EQ(inputs, 0);
}
