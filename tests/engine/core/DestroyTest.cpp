#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using core_tests::CallLog;
using core_tests::Recorder;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::TestRuntime;

TEST(Destroy, ObjectLivesUntilTheEndOfTheFrameThenItsHandlesThrow)
{
    CallLog log;
    TestRuntime test;
    auto& victim = GameObject::Create("Crate").AddComponent<Recorder>(log, "crate");
    Ref<GameObject> object = victim.gameObject();
    Ref<Recorder> component = victim;
    bool aliveInLateUpdate = false;
    auto& killer = GameObject::Create("Killer").AddComponent<Recorder>(log, "killer");
    killer.onUpdate = [&] {
        Object::Destroy(*object);
    };
    killer.onLateUpdate = [&] {
        aliveInLateUpdate = object && component && object->IsDestroyRequested();
    };

    test.Frame();
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_FALSE(object);
    EXPECT_TRUE(object == nullptr);
    EXPECT_FALSE(component.IsValid());
    try {
        object->SetActive(true);
        FAIL() << "a dead handle must throw";
    } catch (const MissingReferenceError& error) {
        EXPECT_THAT(error.what(), HasSubstr("GameObject 'Crate' has been destroyed"));
    }
    EXPECT_THAT([&] { component->Enabled(); }, testing::ThrowsMessage<MissingReferenceError>(
                                                   HasSubstr("Recorder 'Crate' has been destroyed")));
    EXPECT_THAT([] { Ref<Recorder>()->Enabled(); },
                testing::ThrowsMessage<MissingReferenceError>(HasSubstr("reference to a Recorder is empty")));
}

TEST(Destroy, ChildrenGoWithTheParentAndEachCallbackComesOnce)
{
    CallLog log;
    TestRuntime test;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", parent.transform());
    GameObject& asleep = GameObject::Create("Asleep", parent.transform());
    asleep.SetActive(false);
    parent.AddComponent<Recorder>(log, "parent");
    child.AddComponent<Recorder>(log, "child");
    child.AddComponent<Recorder>(log, "disabled").SetEnabled(false);
    asleep.AddComponent<Recorder>(log, "asleep");
    Ref<GameObject> childRef = child;
    test.Frame();
    log.Clear();

    Object::Destroy(parent);
    Object::Destroy(parent);
    Object::Destroy(child);
    test.Frame();
    // OnDisable only where enabled, OnDestroy only where awake; the never-active one gets neither.
    EXPECT_THAT(log.lines, ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy",
                                       "child.OnDestroy", "disabled.OnDestroy"));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(test->ActiveScene().RootCount(), 0);
}

TEST(Destroy, DelayCountsGameTime)
{
    struct Case
    {
        double timeScale;
        int framesAlive;
    };
    // Frames of 0.25 s; the object is gone at the end of the first frame whose game time reaches 1 s more.
    for (Case c : {Case{1.0, 3}, Case{0.5, 7}}) {
        TestRuntime test;
        test->SetTimeScale(c.timeScale);
        Ref<GameObject> object = GameObject::Create("Shell");
        Object::Destroy(*object, 1.0f);
        int frames = 0;
        while (object && frames < 100) {
            test.Frame(0.25);
            ++frames;
        }
        EXPECT_EQ(frames - 1, c.framesAlive) << "time scale " << c.timeScale;
    }
}

TEST(Destroy, BetweenFramesTheObjectIsGoneBeforeTheNextFrame)
{
    CallLog log;
    TestRuntime test;
    auto& recorder = GameObject::Create("Target").AddComponent<Recorder>(log, "target");
    test.Frame();
    log.Clear();
    Object::Destroy(recorder.gameObject());
    test.Frame();
    EXPECT_THAT(log.lines, ElementsAre("target.OnDisable", "target.OnDestroy"));
}

TEST(Destroy, AComponentGoesAloneAndATransformIsRefused)
{
    CallLog log;
    TestRuntime test;
    LogCapture capture;

    GameObject& object = GameObject::Create("Holder");
    object.AddComponent<Recorder>(log, "held");
    object.RemoveComponent(*object.GetComponent<Recorder>());
    Object::Destroy(object.transform());
    test.Frame();
    EXPECT_THAT(log.lines, ElementsAre("held.Awake", "held.OnEnable", "held.OnDisable", "held.OnDestroy"));
    EXPECT_FALSE(object.GetComponent<Recorder>());
    EXPECT_EQ(object.ComponentCount(), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot destroy the Transform of 'Holder'"));
}

TEST(Destroy, OnDestroyMayDestroyAndCreateMore)
{
    CallLog log;
    TestRuntime test;
    auto& first = GameObject::Create("First").AddComponent<Recorder>(log, "first");
    Ref<GameObject> second = GameObject::Create("Second");
    Ref<GameObject> made;
    first.onDestroy = [&] {
        Object::Destroy(*second);
        made = GameObject::Create("Debris");
    };
    Object::Destroy(first.gameObject());
    test.Frame();
    EXPECT_FALSE(second);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->ActiveInHierarchy());
}

TEST(Destroy, AnObjectBeingDestroyedCannotBeMovedOutOfItsFate)
{
    struct Case
    {
        const char* name;
        // Destroys `parent` (which has the child `child`) one way, having the escape tried from its
        // OnDestroy.
        bool byUnload;
        void (*escape)(GameObject& parent, GameObject& child);
    };
    const Case cases[] = {
        {"a child taken out to the root", false,
         [](GameObject&, GameObject& child) {
             child.transform().SetParent(nullptr);
         }},
        {"a root of an unloading scene kept for the next", true,
         [](GameObject& parent, GameObject&) {
             Object::DontDestroyOnLoad(parent);
         }},
    };
    for (const Case& c : cases) {
        CallLog log;
        TestRuntime test;
        LogCapture capture;
        test->RegisterSceneBuilder("Next", [](Scene&, const std::string&) {});
        GameObject& parent = GameObject::Create("Parent");
        GameObject& child = GameObject::Create("Child", parent.transform());
        child.AddComponent<Recorder>(log, "child");
        Ref<GameObject> parentRef = parent;
        Ref<GameObject> childRef = child;
        parent.AddComponent<Recorder>(log, "parent").onDestroy = [&] {
            c.escape(*parentRef, *childRef);
        };
        if (c.byUnload) {
            test->LoadScene("Next");
        } else {
            Object::Destroy(parent);
        }
        test.Frame();
        EXPECT_FALSE(parentRef) << c.name;
        EXPECT_FALSE(childRef) << c.name;
        EXPECT_EQ(log.Of("child").back(), "child.OnDestroy") << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "is being destroyed")) << c.name;
    }
}
