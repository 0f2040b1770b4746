#include "engine/anim/Animator.h"

#include "engine/anim/AnimatedProperties.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Counts the steps an animation event reports, as a body's footstep sound would.
class Footsteps : public Component
{
public:
    void OnStep(const AnimationEvent& event) { m_Steps.push_back(event.IntParameter); }
    std::vector<int> m_Steps;
};

// An enemy body: idles, walks (with a step event half-way through each loop), jumps once and goes back to
// idling, squats while a bool is on, and leaves the walk on a hit.
const char* const kEnemy = R"({"name": "Enemy", "components": [{"type": "Animator", "m_Controller": {
  "parameters": [{"name": "Move", "type": "Trigger"}, {"name": "Jump", "type": "Trigger"},
                 {"name": "Hit", "type": "Trigger"}, {"name": "Squat", "type": "Bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Walk", "clip": {"loop": true, "events": [{"time": 0.5, "function": "OnStep", "intParameter": 7}],
      "curves": [{"path": "Body", "property": "localPosition.z",
                  "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}], "tangents": "Linear"}}]}},
    {"name": "Idle", "clip": {"loop": true, "length": 1,
      "curves": [{"path": "Body", "property": "localPosition.z", "curve": {"keys": [{"time": 0, "value": 0}]}}]}},
    {"name": "Jump", "clip": {"curves": [{"path": "Body", "property": "localPosition.y",
      "curve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}], "tangents": "Linear"}}]}},
    {"name": "Squat", "clip": {"loop": true, "length": 1, "curves": [
      {"path": "Body", "property": "localScale.y", "curve": {"keys": [{"time": 0, "value": 0.5}]}},
      {"path": "Body/Gun", "property": "active", "curve": {"keys": [{"time": 0, "value": 0}]}}]}}],
  "transitions": [
    {"from": "AnyState", "to": "Walk", "conditions": [{"parameter": "Move"}], "canTransitionToSelf": false},
    {"from": "AnyState", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
    {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Hit"}]},
    {"from": "Idle", "to": "Squat", "conditions": [{"parameter": "Squat"}]},
    {"from": "Squat", "to": "Idle", "conditions": [{"parameter": "Squat", "mode": "IfNot"}]}]}}],
  "children": [{"name": "Body", "children": [{"name": "Gun"}]}]})";

class AnimatorTest : public ::testing::Test
{
protected:
    AnimatorTest()
    {
        RegisterEngineComponents();
        AnimationEvents::Register<Footsteps>("OnStep", &Footsteps::OnStep);
    }

    Animator& Spawn()
    {
        m_Enemy = Instantiate(Prefab::Parse(kEnemy, "enemy.json"));
        return *m_Enemy->GetComponent<Animator>();
    }
    Transform& Body() const { return m_Enemy->transform().GetChild(0); }
    void Frames(int count, double dt = 0.25) { m_Test.RunFrames(count, dt); }
    std::string State(const Animator& animator) const { return animator.CurrentStateInfo().Name; }

    testing_support::TestRuntime m_Test;
    Ref<GameObject> m_Enemy;
};

// A one-transition machine: A to B under one condition on one parameter.
AnimatorController Gate(AnimatorParameterType type, AnimatorConditionMode mode, float threshold)
{
    AnimatorController controller;
    controller.Parameters.push_back({"P", type});
    controller.States.push_back({"A", AnimationClip{}, 1.0f});
    controller.States.push_back({"B", AnimationClip{}, 1.0f});
    AnimatorTransition transition;
    transition.From = "A";
    transition.To = "B";
    transition.Conditions.push_back({"P", mode, threshold});
    controller.Transitions.push_back(transition);
    return controller;
}

} // namespace

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesIt)
{
    Animator& animator = Spawn();
    EXPECT_EQ(State(animator), "Idle") << "the default state, not the first";
    animator.SetTrigger("Hit");
    Frames(3);
    EXPECT_EQ(State(animator), "Idle");
    EXPECT_TRUE(animator.GetBool("Hit")) << "no transition from Idle tests Hit";

    animator.SetTrigger("Move");
    Frames(1);
    EXPECT_EQ(State(animator), "Walk");
    EXPECT_FALSE(animator.GetBool("Move")) << "taken, so reset";
    EXPECT_TRUE(animator.GetBool("Hit"));
    Frames(1);
    EXPECT_EQ(State(animator), "Idle") << "the waiting trigger is used as soon as Walk can leave on it";
    EXPECT_FALSE(animator.GetBool("Hit"));

    // From any state, but not back into itself.
    animator.SetTrigger("Move");
    Frames(1);
    animator.SetTrigger("Move");
    Frames(1);
    EXPECT_EQ(State(animator), "Walk");
    EXPECT_TRUE(animator.GetBool("Move"));
    EXPECT_FLOAT_EQ(animator.CurrentStateInfo().NormalizedTime, 0.25f) << "Walk was not entered again";
}

TEST_F(AnimatorTest, ClipsMoveTheirChildrenAndLoopOrHoldTheirEnd)
{
    Animator& animator = Spawn();
    animator.SetTrigger("Move");
    Frames(1);
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 0.0f) << "Walk starts at its start";
    Frames(3);
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 1.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 1.0f) << "a loop goes round";
    AnimatorStateInfo info = animator.CurrentStateInfo();
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_FLOAT_EQ(info.NormalizedTime, 1.5f);
    EXPECT_TRUE(info.Loop);

    // Jump does not loop; its exit time of 1 leads back to Idle when it ends.
    animator.SetTrigger("Jump");
    Frames(2);
    EXPECT_EQ(State(animator), "Jump");
    EXPECT_FLOAT_EQ(Body().LocalPosition().y, 0.5f);
    Frames(1);
    EXPECT_EQ(State(animator), "Idle");
    EXPECT_FLOAT_EQ(Body().LocalPosition().y, 0.5f) << "Idle does not animate y: the last value stays";
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 0.0f);
}

TEST_F(AnimatorTest, BoolsHoldAStateAndActiveCurvesSwitchObjects)
{
    Animator& animator = Spawn();
    GameObject& gun = Body().GetChild(0).gameObject();
    animator.SetBool("Squat", true);
    Frames(1);
    EXPECT_EQ(State(animator), "Squat");
    EXPECT_FLOAT_EQ(Body().LocalScale().y, 0.5f);
    EXPECT_FALSE(gun.ActiveSelf());
    Frames(4);
    EXPECT_EQ(State(animator), "Squat") << "a bool is not used up";
    animator.SetBool("Squat", false);
    Frames(1);
    EXPECT_EQ(State(animator), "Idle");
}

TEST_F(AnimatorTest, ConditionsOnEachKindOfParameter)
{
    struct Case
    {
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        float value;
        bool moves;
    };
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    const Case cases[] = {
        {T::Bool, M::If, 0, 1, true},
        {T::Bool, M::If, 0, 0, false},
        {T::Bool, M::IfNot, 0, 0, true},
        {T::Float, M::Greater, 0.5f, 0.6f, true},
        {T::Float, M::Greater, 0.5f, 0.5f, false},
        {T::Float, M::Less, 0.5f, 0.4f, true},
        {T::Int, M::Equals, 3, 3, true},
        {T::Int, M::Equals, 3, 2, false},
        {T::Int, M::NotEquals, 3, 2, true},
        {T::Int, M::Greater, 3, 4, true},
        {T::Int, M::Less, 3, 3, false},
    };
    Animator& animator = GameObject::Create("Gate").AddComponent<Animator>();
    for (const Case& each : cases) {
        animator.SetController(Gate(each.type, each.mode, each.threshold));
        if (each.type == T::Bool) {
            animator.SetBool("P", each.value != 0.0f);
        } else if (each.type == T::Float) {
            animator.SetFloat("P", each.value);
        } else {
            animator.SetInteger("P", static_cast<int>(each.value));
        }
        Frames(1);
        EXPECT_EQ(State(animator), each.moves ? "B" : "A")
            << "type " << static_cast<int>(each.type) << " mode " << static_cast<int>(each.mode) << " value "
            << each.value;
    }

    LogCapture log;
    animator.SetFloat("Nope", 1.0f);
    animator.SetTrigger("P");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetFloat: no parameter 'Nope'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'P' is a parameter of type Int, not Trigger"));
}

TEST_F(AnimatorTest, ExitTimeInsideALoopWaitsForTheNextLap)
{
    AnimatorController controller = Gate(AnimatorParameterType::Bool, AnimatorConditionMode::If, 0);
    controller.States[0].Clip.Loop = true;
    controller.States[0].Clip.Length = 1.0f;
    controller.Transitions[0].HasExitTime = true;
    controller.Transitions[0].ExitTime = 0.75f;
    Animator& animator = GameObject::Create("Looper").AddComponent<Animator>();
    animator.SetController(controller);
    Frames(3);
    EXPECT_EQ(State(animator), "A") << "no condition yet";
    Frames(1);
    animator.SetBool("P", true);
    Frames(2);
    EXPECT_EQ(State(animator), "A") << "0.75 has passed this lap";
    Frames(1);
    EXPECT_EQ(State(animator), "B") << "at 1.75";
}

TEST_F(AnimatorTest, EventsReachRegisteredComponentsAndTheEventList)
{
    Animator& animator = Spawn();
    Footsteps& feet = m_Enemy->AddComponent<Footsteps>();
    std::vector<std::string> heard;
    animator.Events().Add([&](const AnimationEvent& event) { heard.push_back(event.Function); });
    animator.SetTrigger("Move");
    Frames(2);
    EXPECT_TRUE(feet.m_Steps.empty());
    Frames(1);
    EXPECT_THAT(feet.m_Steps, ElementsAre(7));
    Frames(1, 2.0);
    EXPECT_THAT(feet.m_Steps, ElementsAre(7, 7, 7)) << "one long frame passes two more laps";
    EXPECT_THAT(heard, ElementsAre("OnStep", "OnStep", "OnStep"));
}

TEST_F(AnimatorTest, PlayCrossFadeAndStartingOverWhenReactivated)
{
    Animator& animator = Spawn();
    animator.Play("Walk", 0.5f);
    EXPECT_EQ(State(animator), "Walk");
    Frames(1);
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 1.5f);

    // Half-way through a fade from Walk (at 1.5) to Idle (at 0).
    animator.Play("Walk", 0.5f);
    animator.CrossFade("Idle", 0.5f);
    Frames(1);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.NextStateInfo().Name, "Idle");
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 0.75f);
    Frames(1);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(State(animator), "Idle");
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 0.0f);

    animator.SetBool("Squat", true);
    animator.SetTrigger("Hit");
    Frames(1);
    ASSERT_EQ(State(animator), "Squat");
    m_Enemy->SetActive(false);
    m_Enemy->SetActive(true);
    EXPECT_EQ(State(animator), "Idle");
    EXPECT_FALSE(animator.GetBool("Squat"));
    EXPECT_FALSE(animator.GetBool("Hit"));
    animator.SetKeepStateOnDisable(true);
    animator.Play("Jump");
    m_Enemy->SetActive(false);
    m_Enemy->SetActive(true);
    EXPECT_EQ(State(animator), "Jump");
}

TEST_F(AnimatorTest, PlayingTheStatePlayingGoesOnAndAnotherStartsFromItsStart)
{
    Animator& animator = Spawn();
    animator.Play("Walk");
    Frames(1);
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 0.5f);
    animator.Play("Walk");
    Frames(1);
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 1.0f) << "the walk playing is not rewound";
    animator.Play("Walk", 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 0.5f) << "a time given rewinds it";

    // Asked for while fading to it, the state faded to takes over where it is.
    animator.Play("Idle");
    animator.CrossFade("Walk", 1.0f);
    Frames(1);
    animator.Play("Walk");
    EXPECT_FALSE(animator.IsInTransition());
    Frames(1);
    EXPECT_EQ(State(animator), "Walk");
    EXPECT_FLOAT_EQ(Body().LocalPosition().z, 1.0f);

    animator.Play("Idle");
    EXPECT_EQ(State(animator), "Idle");
    EXPECT_FLOAT_EQ(animator.CurrentStateInfo().NormalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ControllerNamesAreCheckedWhenLoaded)
{
    struct Case
    {
        std::string controller;
        const char* message;
    };
    const Case cases[] = {
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
         "transition 0 goes to 'B', which is no state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})",
         "comes from 'Any', which is no state (nor 'AnyState')"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Go"}]}]})",
         "tests 'Go', which is no parameter"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states are named 'A'"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "the default state 'B' is no state"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"path": "", "property": "localPosition.x",
            "curve": {"keys": [{"time": 0, "valu": 1}]}}]}}]})",
         "/m_Controller/states/0/clip/curves/0/curve/keys/0/valu: unknown key 'valu' of Keyframe"},
    };
    for (const Case& each : cases) {
        std::string json =
            R"({"components": [{"type": "Animator", "m_Controller": )" + each.controller + "}]}";
        try {
            Instantiate(Prefab::Parse(json, "bad.json"));
            ADD_FAILURE() << "no error for " << each.controller;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr("bad.json"));
            EXPECT_THAT(error.what(), HasSubstr(each.message));
        }
    }
}
