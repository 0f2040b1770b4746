#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

using namespace engine;
using core_tests::CallLog;
using core_tests::Recorder;
using testing::ElementsAre;
using testing_support::TestRuntime;

namespace {

// Logs the frame phases the other modules fill, and a routine's two kinds of wait.
class PhaseProbe : public Component
{
public:
    explicit PhaseProbe(CallLog& log) : m_Log(log) {}

protected:
    void Start() override { StartCoroutine(Probe()); }

private:
    Coroutine Probe()
    {
        co_await NextFrame{};
        m_Log.Add("coroutine.NextFrame");
        co_await WaitForEndOfFrame{};
        m_Log.Add("coroutine.EndOfFrame");
        Destroy(gameObject());
    }

    CallLog& m_Log;
};

} // namespace

TEST(Lifecycle, FramePhasesRunInEngineOrder)
{
    CallLog log;
    TestRuntime test;
    const char* names[] = {"input", "tweens", "layout", "render"};
    for (int phase = 0; phase < 4; ++phase) {
        test->PhaseHooks(static_cast<FramePhase>(phase)).Add([&log, name = names[phase]] { log.Add(name); });
    }
    GameObject& object = GameObject::Create("Probe");
    object.AddComponent<Recorder>(log, "A");
    object.AddComponent<Recorder>(log, "B");
    object.AddComponent<PhaseProbe>(log);
    EXPECT_THAT(log.lines, ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));

    log.Clear();
    test.Frame();
    EXPECT_THAT(log.lines, ElementsAre("input", "A.Start", "B.Start", "A.Update", "B.Update", "tweens",
                                       "A.LateUpdate", "B.LateUpdate", "layout", "render",
                                       "A.OnApplicationPause(false)", "B.OnApplicationPause(false)"));

    log.Clear();
    test.Frame();
    EXPECT_THAT(log.lines,
                ElementsAre("input", "A.Update", "B.Update", "coroutine.NextFrame", "tweens", "A.LateUpdate",
                            "B.LateUpdate", "layout", "render", "coroutine.EndOfFrame", "A.OnDisable",
                            "B.OnDisable", "A.OnDestroy", "B.OnDestroy"));
}

TEST(Lifecycle, ComponentMadeDuringAFrameStartsAtTheNextFrameBeforeItsUpdate)
{
    enum class MadeIn
    {
        Start,
        Update,
        LateUpdate
    };
    for (MadeIn phase : {MadeIn::Start, MadeIn::Update, MadeIn::LateUpdate}) {
        CallLog log;
        TestRuntime test;
        test.Frame();
        auto& maker = GameObject::Create("Maker").AddComponent<Recorder>(log, "maker");
        bool made = false;
        auto make = [&] {
            if (!made) {
                made = true;
                GameObject::Create("Made").AddComponent<Recorder>(log, "made");
            }
        };
        (phase == MadeIn::Start    ? maker.onStart
         : phase == MadeIn::Update ? maker.onUpdate
                                   : maker.onLateUpdate) = make;

        test.Frame();
        EXPECT_THAT(log.Of("made"), ElementsAre("made.Awake", "made.OnEnable")) << static_cast<int>(phase);
        log.Clear();
        test.Frame();
        EXPECT_THAT(log.Of("made"), ElementsAre("made.Start", "made.Update", "made.LateUpdate"))
            << static_cast<int>(phase);
    }
}

TEST(Lifecycle, AwakeComesAtFirstActivationAndStartOnlyWhenEnabled)
{
    CallLog log;
    TestRuntime test;
    GameObject& object = GameObject::Create("Sleeper");
    object.SetActive(false);
    auto& enabled = object.AddComponent<Recorder>(log, "enabled");
    auto& disabled = static_cast<Recorder&>(object.AddComponent(std::make_unique<Recorder>(log, "disabled")));
    disabled.SetEnabled(false);
    test.Frame();
    EXPECT_TRUE(log.lines.empty());

    object.SetActive(true);
    EXPECT_THAT(log.lines, ElementsAre("enabled.Awake", "enabled.OnEnable", "disabled.Awake"));
    log.Clear();
    test.Frame();
    EXPECT_THAT(log.lines, ElementsAre("enabled.Start", "enabled.Update", "enabled.LateUpdate"));

    log.Clear();
    disabled.SetEnabled(true);
    test.Frame();
    EXPECT_THAT(log.Of("disabled"),
                ElementsAre("disabled.OnEnable", "disabled.Start", "disabled.Update", "disabled.LateUpdate"));
    EXPECT_TRUE(enabled.IsActiveAndEnabled());
}

TEST(Lifecycle, SetActiveCarriesThroughTheHierarchy)
{
    CallLog log;
    TestRuntime test;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", parent.transform());
    GameObject& hidden = GameObject::Create("Hidden", child.transform());
    hidden.SetActive(false);
    parent.AddComponent<Recorder>(log, "parent");
    child.AddComponent<Recorder>(log, "child");
    hidden.AddComponent<Recorder>(log, "hidden");
    test.Frame();

    log.Clear();
    parent.SetActive(false);
    EXPECT_THAT(log.lines, ElementsAre("parent.OnDisable", "child.OnDisable"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    test.Frame();
    EXPECT_THAT(log.Of("child"), ElementsAre("child.OnDisable"));

    log.Clear();
    parent.SetActive(true);
    test.Frame();
    EXPECT_THAT(log.lines, ElementsAre("parent.OnEnable", "child.OnEnable", "parent.Update", "child.Update",
                                       "parent.LateUpdate", "child.LateUpdate"));
    EXPECT_FALSE(hidden.ActiveInHierarchy());
}

TEST(Lifecycle, AnAwakeSeesEverythingActivatedWithIt)
{
    CallLog log;
    TestRuntime test;
    // Built inactive, as a prefab is, then woken at once.
    GameObject& parent = GameObject::CreateInactive("Parent");
    GameObject& child = GameObject::Create("Child", parent.transform());
    auto& first = parent.AddComponent<Recorder>(log, "parent");
    child.AddComponent<Recorder>(log, "child");
    bool childActive = false;
    first.onAwake = [&] {
        childActive = child.ActiveInHierarchy() && GameObject::Find("Child");
    };
    EXPECT_TRUE(log.lines.empty());
    parent.SetActive(true);
    EXPECT_TRUE(childActive);
    EXPECT_THAT(log.lines, ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST(Lifecycle, ChangesDuringTheUpdateWalkAreSafe)
{
    CallLog log;
    TestRuntime test;
    auto& first = GameObject::Create("First").AddComponent<Recorder>(log, "first");
    auto& removed = GameObject::Create("Removed").AddComponent<Recorder>(log, "removed");
    auto& disabled = GameObject::Create("Disabled").AddComponent<Recorder>(log, "disabled");
    auto& doomed = GameObject::Create("Doomed").AddComponent<Recorder>(log, "doomed");
    test.Frame();
    log.Clear();

    bool done = false;
    first.onUpdate = [&] {
        if (std::exchange(done, true)) {
            return;
        }
        Object::DestroyImmediate(removed.gameObject());
        disabled.SetEnabled(false);
        Object::Destroy(doomed.gameObject());
        GameObject::Create("Made").AddComponent<Recorder>(log, "made");
    };
    test.Frame();
    // The destroyed-at-once and the disabled are skipped, the one destroyed at the end of the frame still
    // runs, and the new one waits for the next frame.
    EXPECT_THAT(log.lines,
                ElementsAre("first.Update", "removed.OnDisable", "removed.OnDestroy", "disabled.OnDisable",
                            "made.Awake", "made.OnEnable", "doomed.Update", "first.LateUpdate",
                            "doomed.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"));
    log.Clear();
    test.Frame();
    EXPECT_THAT(log.lines, ElementsAre("made.Start", "first.Update", "made.Update", "first.LateUpdate",
                                       "made.LateUpdate"));
}

namespace {

class Faulty : public Component
{
public:
    bool inStart = true;

protected:
    void Start() override
    {
        if (inStart) {
            throw std::runtime_error("no ammo table");
        }
    }
    void Update() override { throw std::runtime_error("gun jammed"); }
};

} // namespace

TEST(Lifecycle, AThrowingCallbackIsLoggedAndTheFrameGoesOn)
{
    CallLog log;
    TestRuntime test;
    LogCapture capture;
    GameObject::Create("Rifle").AddComponent<Faulty>();
    GameObject::Create("Witness").AddComponent<Recorder>(log, "witness");
    test.RunFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Faulty.Start on 'Rifle' failed: no ammo table"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Faulty.Update on 'Rifle' failed: gun jammed"));
    EXPECT_THAT(log.Of("witness"),
                ElementsAre("witness.Awake", "witness.OnEnable", "witness.Start", "witness.Update",
                            "witness.LateUpdate", "witness.OnApplicationPause(false)", "witness.Update",
                            "witness.LateUpdate"));
}
