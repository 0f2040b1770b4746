#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;
using testing::ElementsAre;
using testing_support::TestRuntime;

namespace {

// A component whose routines write what they do, with the frame, into a shared list.
class Routines : public Component
{
public:
    std::vector<std::string> events;

    void Note(const std::string& what)
    {
        events.push_back(what + "@" + std::to_string(Runtime::Current().FrameCount()));
    }

    Coroutine Ticker()
    {
        for (;;) {
            Note("tick");
            co_await NextFrame{};
        }
    }

    Coroutine Child()
    {
        Note("child begins");
        co_await NextFrame{};
        Note("child ends");
    }

    Coroutine Parent()
    {
        Note("parent begins");
        co_await Child();
        Note("parent goes on");
        co_await Child();
        Note("parent ends");
    }

    Coroutine Failing()
    {
        Note("failing begins");
        co_await NextFrame{};
        throw std::runtime_error("out of range");
    }

    Coroutine SurvivesAFailingChild()
    {
        co_await Failing();
        Note("after failing child");
    }

protected:
    void Update() override {}
};

Routines& MakeRoutines(const char* name = "Routines")
{
    return GameObject::Create(name).AddComponent<Routines>();
}

int FirstFrameOf(const std::vector<std::string>& events, const std::string& what)
{
    for (const std::string& event : events) {
        if (event.rfind(what + "@", 0) == 0) {
            return std::stoi(event.substr(what.size() + 1));
        }
    }
    return -1;
}

} // namespace

TEST(Coroutine, RunsAtOnceUpToItsFirstWaitThenAfterTheUpdates)
{
    TestRuntime test;
    Routines& routines = MakeRoutines();
    CoroutineHandle handle = routines.StartCoroutine(routines.Ticker());
    EXPECT_THAT(routines.events, ElementsAre("tick@0"));
    EXPECT_TRUE(handle.IsRunning());
    test.RunFrames(2);
    EXPECT_THAT(routines.events, ElementsAre("tick@0", "tick@1", "tick@2"));
    routines.StopCoroutine(handle);
    test.RunFrames(2);
    EXPECT_EQ(routines.events.size(), 3u);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Coroutine, TimedWaitsResumeOnTheFirstFrameAfterTheirTime)
{
    struct Case
    {
        const char* name;
        bool realtime;
        double seconds;
        double timeScale;
        int resumeFrame; // -1: never
    };
    // Frames of 0.25 s; the routine starts during frame 1. Game time counts from the end of frame 1 (game
    // time 0.5 at frame 2), real time from the call.
    const Case cases[] = {
        {"zero seconds is the next frame", false, 0.0, 1.0, 2},
        {"half a second after frame 1 ends", false, 0.5, 1.0, 4},
        {"a whole second", false, 1.0, 1.0, 6},
        {"slowed time takes longer", false, 0.5, 0.5, 6},
        {"stopped time never resumes", false, 0.5, 0.0, -1},
        {"real time counts from the call", true, 0.5, 1.0, 3},
        {"real time ignores a stopped clock", true, 0.5, 0.0, 3},
    };
    for (const Case& c : cases) {
        TestRuntime test;
        test->SetTimeScale(c.timeScale);
        Routines& routines = MakeRoutines();
        // Lambda routines take what they need as parameters: a capture would die with the closure.
        auto routine = [](Routines& self, bool realtime, double seconds) -> Coroutine {
            if (realtime) {
                co_await WaitForSecondsRealtime{seconds};
            } else {
                co_await WaitForSeconds{seconds};
            }
            self.Note("resumed");
        };
        test->PhaseHooks(FramePhase::Input).Add([&] {
            if (test->FrameCount() == 1) {
                routines.StartCoroutine(routine(routines, c.realtime, c.seconds));
            }
        });
        test.RunFrames(20, 0.25);
        EXPECT_EQ(FirstFrameOf(routines.events, "resumed"), c.resumeFrame) << c.name;
    }
}

TEST(Coroutine, ConditionsAreCheckedEachFrameAfterTheUpdates)
{
    TestRuntime test;
    Routines& routines = MakeRoutines();
    bool open = false;
    bool busy = true;
    routines.StartCoroutine([](Routines& self, const bool* isOpen, const bool* isBusy) -> Coroutine {
        co_await WaitUntil{[isOpen] {
            return *isOpen;
        }};
        self.Note("opened");
        co_await WaitWhile{[isBusy] {
            return *isBusy;
        }};
        self.Note("idle");
        co_await WaitUntil{[] {
            return true;
        }};
        self.Note("no wait when it already holds");
    }(routines, &open, &busy));
    test.RunFrames(3);
    open = true;
    test.Frame();
    busy = false;
    test.Frame();
    EXPECT_THAT(routines.events, ElementsAre("opened@4", "idle@5", "no wait when it already holds@5"));
}

TEST(Coroutine, AnAwaitedRoutineRunsInsideItsCaller)
{
    TestRuntime test;
    Routines& routines = MakeRoutines();
    routines.StartCoroutine(routines.Parent());
    test.RunFrames(3);
    EXPECT_THAT(routines.events,
                ElementsAre("parent begins@0", "child begins@0", "child ends@1", "parent goes on@1",
                            "child begins@1", "child ends@2", "parent ends@2"));
}

TEST(Coroutine, AwaitingAHandleWaitsForThatRoutine)
{
    TestRuntime test;
    Routines& routines = MakeRoutines();
    CoroutineHandle child = routines.StartCoroutine(routines.Child());
    routines.StartCoroutine([](Routines& self, CoroutineHandle awaited) -> Coroutine {
        co_await awaited;
        self.Note("child done");
    }(routines, child));
    test.RunFrames(3);
    EXPECT_EQ(FirstFrameOf(routines.events, "child done"), 1);
}

TEST(Coroutine, DeactivatingOrDestroyingStopsForGoodButDisablingDoesNot)
{
    TestRuntime test;
    Routines& disabled = MakeRoutines("Disabled");
    Routines& deactivated = MakeRoutines("Deactivated");
    Routines& destroyed = MakeRoutines("Destroyed");
    for (Routines* routines : {&disabled, &deactivated, &destroyed}) {
        routines->StartCoroutine(routines->Ticker());
    }
    test.Frame();
    disabled.SetEnabled(false);
    deactivated.gameObject().SetActive(false);
    Object::Destroy(destroyed.gameObject());
    test.RunFrames(2);
    deactivated.gameObject().SetActive(true);
    test.RunFrames(2);
    EXPECT_THAT(disabled.events, ElementsAre("tick@0", "tick@1", "tick@2", "tick@3", "tick@4", "tick@5"));
    EXPECT_THAT(deactivated.events, ElementsAre("tick@0", "tick@1"));
    EXPECT_EQ(test->Coroutines().RunningCount(), 1u);
}

TEST(Coroutine, StartingOnAnInactiveObjectIsRefused)
{
    TestRuntime test;
    LogCapture capture;
    Routines& routines = MakeRoutines("Sleeper");
    routines.gameObject().SetActive(false);
    CoroutineHandle handle = routines.StartCoroutine(routines.Ticker());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(routines.events.empty());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the object 'Sleeper' is inactive"));
}

TEST(Coroutine, AnExceptionEndsOnlyThatRoutine)
{
    TestRuntime test;
    LogCapture capture;
    Routines& routines = MakeRoutines("Thrower");
    routines.StartCoroutine(routines.Failing());
    routines.StartCoroutine(routines.SurvivesAFailingChild());
    routines.StartCoroutine(routines.Ticker());
    test.RunFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "coroutine of Routines on 'Thrower' failed: out of range"));
    EXPECT_EQ(FirstFrameOf(routines.events, "after failing child"), 1);
    EXPECT_EQ(FirstFrameOf(routines.events, "tick"), 0);
    EXPECT_EQ(routines.events.back(), "tick@2");
    EXPECT_EQ(test->Coroutines().RunningCount(), 1u);
}

TEST(Coroutine, StoppingItselfWhileRunningTakesEffectAtItsNextWait)
{
    TestRuntime test;
    Routines& routines = MakeRoutines();
    routines.StartCoroutine([](Routines& self) -> Coroutine {
        self.Note("before");
        self.StopAllCoroutines();
        self.Note("still running to the wait");
        co_await NextFrame{};
        self.Note("never");
    }(routines));
    test.RunFrames(2);
    EXPECT_THAT(routines.events, ElementsAre("before@0", "still running to the wait@0"));
    EXPECT_EQ(test->Coroutines().RunningCount(), 0u);
}

TEST(Coroutine, ARoutineWhoseOwnerGoesWhileItRunsEndsAtItsNextWait)
{
    struct Case
    {
        const char* name;
        void (*end)(Routines& owner);
    };
    const Case cases[] = {
        {"its object destroyed at once",
         [](Routines& owner) {
             Object::DestroyImmediate(owner.gameObject());
         }},
        {"the run quit between frames",
         [](Routines&) {
             Runtime::Current().Quit();
         }},
    };
    for (const Case& c : cases) {
        TestRuntime test;
        Routines& routines = MakeRoutines();
        bool reachedWait = false;
        // The routine touches neither its owner nor its closure once the owner is gone.
        CoroutineHandle handle =
            routines.StartCoroutine([](Routines& self, void (*end)(Routines&), bool& reached) -> Coroutine {
                end(self);
                reached = true;
                co_await NextFrame{};
                reached = false;
            }(routines, c.end, reachedWait));
        EXPECT_TRUE(reachedWait) << c.name;
        EXPECT_FALSE(handle.IsRunning()) << c.name;
        EXPECT_EQ(test->Coroutines().RunningCount(), 0u) << c.name;
    }
}

TEST(Coroutine, AConditionThatDeactivatesItsOwnerEndsTheRoutineWithoutResumingIt)
{
    TestRuntime test;
    Routines& routines = MakeRoutines();
    int checks = 0;
    // The first check comes as the routine starts to wait; the second, in the frame, turns the owner off.
    routines.StartCoroutine([](Routines& self, Ref<Routines> me, int* count) -> Coroutine {
        co_await WaitUntil{[me, count] {
            if (++*count < 2) {
                return false;
            }
            me->gameObject().SetActive(false);
            return true;
        }};
        self.Note("resumed");
    }(routines, Ref<Routines>(routines), &checks));
    test.RunFrames(2);
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(routines.events.empty());
    EXPECT_EQ(test->Coroutines().RunningCount(), 0u);
}

TEST(Coroutine, ARestartedRoutineRunsAfreshAndTheOldHandleCannotStopIt)
{
    TestRuntime test;
    Routines& routines = MakeRoutines();
    CoroutineHandle first = routines.StartCoroutine(routines.Child());
    test.RunFrames(2);
    EXPECT_FALSE(first.IsRunning());
    // The second run takes the first one's task and frame; the old handle names the ended run only.
    CoroutineHandle second = routines.StartCoroutine(routines.Child());
    CoroutineHandle ticker = routines.StartCoroutine(routines.Ticker());
    routines.StopCoroutine(first);
    EXPECT_TRUE(second.IsRunning());
    EXPECT_TRUE(ticker.IsRunning());
    test.RunFrames(1);
    EXPECT_FALSE(second.IsRunning());
    EXPECT_THAT(routines.events, ElementsAre("child begins@0", "child ends@1", "child begins@2", "tick@2",
                                             "child ends@3", "tick@3"));
    EXPECT_EQ(test->Coroutines().RunningCount(), 1u);
}
