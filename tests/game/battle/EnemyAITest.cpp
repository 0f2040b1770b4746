#include "engine/core/GameObject.h"
#include "game/battle/CmdComponent.h"
#include "game/battle/EnemyAIComponent.h"
#include "game/battle/EntityStateComponent.h"
#include "game/battle/HealthComponent.h"
#include "game/battle/MoveComponentPlus.h"
#include "support/ScriptedRandom.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using game::EnemyAIComponent;
using game::MoveType;
using testing_support::ScriptedRandom;

namespace {

// An enemy body without a battle around it (so it never attacks), its draws taken from `draws`; the first
// is its attack period.
struct Enemy
{
    Enemy(testing_support::TestRuntime& test, std::deque<int> draws)
    {
        test->SetRandom(std::make_unique<ScriptedRandom>(std::move(draws)));
        body.SetTag("TAG_ENEMY");
        body.AddComponent<game::EntityStateComponent>();
        body.AddComponent<game::HealthComponent>();
        body.AddComponent<game::MoveComponentPlus>();
        body.AddComponent<game::CmdComponent>();
        ai = &body.AddComponent<EnemyAIComponent>();
    }

    // Placed at the origin, then a walk far away that outlasts the test.
    void Walk()
    {
        auto cmd = body.GetComponent<game::CmdComponent>();
        for (const glm::vec3& at : {glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 100.0f)}) {
            game::TimePoint point;
            point.targetPos = at;
            cmd->PushCmd(point);
        }
        cmd->StartRunCmd();
    }

    bool Squatting() const { return body.GetComponent<game::MoveComponentPlus>()->IsCouch(); }

    engine::GameObject& body = engine::GameObject::Create("Enemy");
    EnemyAIComponent* ai = nullptr;
};

} // namespace

TEST(EnemyAI, AWalkDrawsItsMovePatternAfterTwoAndAHalfSeconds)
{
    struct Case
    {
        int draw;
        MoveType pattern;
    };
    for (const Case& c :
         {Case{0, MoveType::NormalMove}, Case{50, MoveType::NormalMove}, Case{51, MoveType::JumpMove},
          Case{75, MoveType::JumpMove}, Case{76, MoveType::FlipMove}, Case{99, MoveType::FlipMove}}) {
        SCOPED_TRACE(c.draw);
        testing_support::TestRuntime test;
        Enemy enemy(test, {6, c.draw});
        enemy.Walk();
        test.RunFor(2.4);
        EXPECT_EQ(enemy.ai->CurrentMoveType(), MoveType::None);
        test.RunFor(0.3);
        EXPECT_EQ(enemy.ai->CurrentMoveType(), c.pattern);
        EXPECT_FALSE(enemy.Squatting()) << "a walking enemy does not squat";
    }
}

TEST(EnemyAI, WithoutTheNormalBehaviourAWalkDrawsNoPattern)
{
    testing_support::TestRuntime test;
    Enemy enemy(test, {6});
    enemy.ai->SetBehaviour(game::EnemyBehaviour::None);
    enemy.Walk();
    test.RunFor(6.0);
    EXPECT_EQ(enemy.ai->CurrentMoveType(), MoveType::None) << "and no draw was made";
}

TEST(EnemyAI, AStandingEnemySquatsForThreeSecondsOnADrawAboveFifty)
{
    testing_support::TestRuntime test;
    Enemy enemy(test, {6, 50, 51});
    test.RunFor(2.1);
    EXPECT_FALSE(enemy.Squatting()) << "50 keeps it standing";
    test.RunFor(2.3);
    EXPECT_TRUE(enemy.Squatting()) << "the draw 2 s later is 51";
    test.RunFor(2.5);
    EXPECT_TRUE(enemy.Squatting());
    test.RunFor(0.8);
    EXPECT_FALSE(enemy.Squatting()) << "up after 3 s down";
}
