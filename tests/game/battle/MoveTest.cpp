#include "engine/core/GameObject.h"
#include "game/battle/EntityStateComponent.h"
#include "game/battle/HealthComponent.h"
#include "game/battle/MoveComponentPlus.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using game::MoveComponentPlus;

namespace {

struct Actor
{
    Actor() : object(engine::GameObject::Create("Actor")), mover(object.AddComponent<MoveComponentPlus>()) {}
    glm::vec3 Position() const { return object.transform().Position(); }

    engine::GameObject& object;
    MoveComponentPlus& mover;
};

} // namespace

TEST(MoveComponentPlus, AWalkTakesItsDistanceOverTheSpeedAndArrives)
{
    testing_support::TestRuntime test;
    Actor actor;
    actor.mover.SetMoveSpeed(2.0f);
    EXPECT_FLOAT_EQ(actor.mover.MoveTo({3, 0, 4}, false, true), 2.5f);
    EXPECT_TRUE(actor.mover.IsMoving());
    test.RunFor(2.4);
    EXPECT_GT(glm::length(actor.Position() - glm::vec3(3, 0, 4)), 0.05f);
    test.RunFor(0.15);
    EXPECT_FALSE(actor.mover.IsMoving());
    EXPECT_NEAR(glm::length(actor.Position() - glm::vec3(3, 0, 4)), 0.0f, 1e-3f);
    EXPECT_NEAR(actor.object.transform().Forward().x, 0.6f, 1e-3f) << "it turned to where it walked";

    EXPECT_FLOAT_EQ(actor.mover.MoveTo({0, 0, 0}, true, false), 0.0001f);
    EXPECT_EQ(actor.Position(), glm::vec3(0, 0, 0));
}

TEST(MoveComponentPlus, SmoothTurnsTakeTheirYawAtThreeHundredDegreesASecond)
{
    testing_support::TestRuntime test;
    struct Case
    {
        float degrees;
        float seconds;
    };
    for (const Case& c : {Case{10, 10.0f / 300}, Case{-10, 350.0f / 300}, Case{90, 90.0f / 300}}) {
        SCOPED_TRACE(c.degrees);
        Actor actor;
        const float radians = glm::radians(c.degrees);
        actor.mover.Face2Target({10 * std::sin(radians), 0, 10 * std::cos(radians)}, false, false);
        EXPECT_NEAR(actor.mover.TotalRotateTime(), c.seconds, 1e-3f);
        test.RunFor(c.seconds + 0.05);
        EXPECT_FALSE(actor.mover.IsRotating());
        const glm::vec3 f = actor.object.transform().Forward();
        EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), c.degrees, 0.1f) << "the short way round";
    }
}

TEST(MoveComponentPlus, TheDragTurnStaysWithin120DegreesAndNoneWhileWalking)
{
    testing_support::TestRuntime test;
    Actor actor;
    actor.object.SetTag("TAG_PLAYER");
    actor.mover.ControlleRotateLeftRight(200.0f);
    EXPECT_FLOAT_EQ(actor.mover.ControlleLeftRightAngle(), 120.0f);
    actor.mover.ControlleRotateLeftRight(-300.0f);
    EXPECT_FLOAT_EQ(actor.mover.ControlleLeftRightAngle(), -120.0f);
    const glm::vec3 f = actor.object.transform().Forward();
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), -120.0f, 0.01f);

    actor.mover.MoveTo({0, 0, 5}, false, false);
    EXPECT_FLOAT_EQ(actor.mover.ControlleLeftRightAngle(), 0.0f) << "a walk takes back the drag turn";
    actor.mover.ControlleRotateLeftRight(30.0f);
    EXPECT_FLOAT_EQ(actor.mover.ControlleLeftRightAngle(), 0.0f);
}

TEST(MoveComponentPlus, SquattingGoesDownAtItsSpeedAndUpTwiceAsFast)
{
    testing_support::TestRuntime test;
    Actor actor;
    actor.mover.Couch(true);
    test.RunFor(0.2);
    EXPECT_FALSE(actor.mover.IsCouch());
    actor.mover.Couch(false);
    test.RunFor(0.07);
    EXPECT_TRUE(actor.mover.IsCouch())
        << "going down in 0.25 s; a stand-up request while down-going is ignored";
    EXPECT_FLOAT_EQ(actor.mover.CouchY(), -0.25f);
    EXPECT_NEAR(actor.Position().y, -0.25f, 1e-5f);
    actor.mover.Couch(true);
    EXPECT_FALSE(actor.mover.IsMoving()) << "squatting again is ignored";
    actor.mover.Couch(false);
    test.RunFor(0.1);
    EXPECT_TRUE(actor.mover.IsCouch());
    test.RunFor(0.05);
    EXPECT_FALSE(actor.mover.IsCouch()) << "up in 0.125 s";
    EXPECT_NEAR(actor.Position().y, 0.0f, 1e-5f);
}

TEST(MoveComponentPlus, AJumpRisesAndLandsAndADeadActorFreezes)
{
    testing_support::TestRuntime test;
    Actor actor;
    actor.mover.Jump();
    test.RunFor(0.1);
    EXPECT_GT(actor.Position().y, 0.0f);
    EXPECT_FALSE(actor.mover.GetHaveMoveToTarget());
    test.RunFor(0.5);
    EXPECT_TRUE(actor.mover.GetHaveMoveToTarget());
    EXPECT_FLOAT_EQ(actor.Position().y, 0.0f);

    engine::GameObject& body = engine::GameObject::Create("Body");
    auto& state = body.AddComponent<game::EntityStateComponent>();
    body.AddComponent<game::HealthComponent>();
    auto& mover = body.AddComponent<MoveComponentPlus>();
    state.InitData(0, 10);
    mover.MoveTo({0, 0, 5}, false, true);
    test.RunFor(1.0);
    EXPECT_EQ(body.transform().Position(), glm::vec3(0, 0, 0));
}
