#include "BattleTestSupport.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/CmdComponent.h"
#include "game/battle/TimeLineManager.h"
#include "game/config/QZLevelData.h"
#include "game/core/EconomyArgs.h"
#include "game/model/PlayerModelTestSupport.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using battle_test::Row;

namespace {

const std::vector<std::pair<std::string, glm::vec3>> kPoints = {
    {"1_1", {0, 0, 0}},  {"2_1", {2, 0, 16}},   {"2_2", {2, 0, 14}},  {"3_1", {-2, 0, 16}},
    {"3_2", {1, 0, 15}}, {"4_1", {0, 0, 0.5f}}, {"4_2", {0, 0, 2.5f}}};

std::pair<int, int> Turn()
{
    const auto& figures = game::BattleManager::LastFigures();
    return {figures->round, figures->order};
}

} // namespace

TEST(TimeLine, TurnsRunInOrderChangeRoundAndTheLevelIsWonWhenTheScriptRunsOut)
{
    BattleWorld battle(kPoints,
                       {{1, 1, "player", 1}, {1, 1, "1001", 2}, {1, 2, "1001", 3}, {2, 1, "player", 4}});
    player_testing::EventLog events;
    events.Watch<game::OverArgs>("GameOverShowView");
    battle.Load();

    EXPECT_EQ(Turn(), std::make_pair(1, 1));
    EXPECT_EQ(BattleWorld::Battle()->EnemyNum(), 2) << "the total counts the enemies of later turns too";
    ASSERT_EQ(BattleWorld::Enemies().size(), 1u);
    EXPECT_NEAR(glm::length(BattleWorld::Player()->transform().Position()), 0.0f, 1e-4f);
    engine::Ref<engine::GameObject> first = BattleWorld::Enemies()[0];
    battle.Test().RunFor(0.5);
    EXPECT_LT(first->transform().Position().z, 16.0f) << "the enemy walks from its first point";

    BattleWorld::Kill(first);
    EXPECT_EQ(BattleWorld::Battle()->EnemyNum(), 1);
    battle.Test().RunFor(1.9);
    EXPECT_EQ(Turn(), std::make_pair(1, 1)) << "the body stays 2 s and holds the turn";
    battle.Test().RunFor(0.2);
    EXPECT_EQ(Turn(), std::make_pair(1, 2));
    ASSERT_EQ(BattleWorld::Enemies().size(), 1u);

    BattleWorld::Kill(BattleWorld::Enemies()[0]);
    battle.Test().RunFor(2.2);
    EXPECT_EQ(Turn(), std::make_pair(2, 1)) << "order 3 of round 1 is empty, so round 2 starts";
    EXPECT_TRUE(events.Payloads<game::OverArgs>("GameOverShowView").empty()) << "the player still walks";
    battle.Test().RunFor(1.0);

    const auto results = events.Payloads<game::OverArgs>("GameOverShowView");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].isWin);
    EXPECT_EQ(game::BattleManager::LastFigures()->outcome, "win");
    EXPECT_NEAR(BattleWorld::Player()->transform().Position().z, 2.5f, 1e-3f);
    const std::string blood = engine::PlayerPrefs::GetString("LeaveBlood");
    EXPECT_EQ(blood.rfind("1,1,", 0), 0u) << blood;
    EXPECT_GT(std::stoi(blood.substr(4)), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ContinueWinTime"), 1);
}

TEST(TimeLine, ThePlayersDeathLosesTheLevelOnce)
{
    BattleWorld battle(kPoints, {{1, 1, "player", 1}, {1, 1, "1001", 2}, {2, 1, "1001", 3}});
    player_testing::EventLog events;
    events.Watch<game::OverArgs>("GameOverShowView");
    battle.Load();
    engine::Ref<engine::GameObject> player = BattleWorld::Player();
    BattleWorld::Kill(player);
    battle.Test().RunFor(0.25);
    EXPECT_TRUE(player) << "the rig stays 0.3 s";
    EXPECT_TRUE(events.Payloads<game::OverArgs>("GameOverShowView").empty());
    battle.Test().RunFor(3.0);
    EXPECT_FALSE(player);

    const auto results = events.Payloads<game::OverArgs>("GameOverShowView");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].isWin);
    EXPECT_EQ(game::BattleManager::LastFigures()->outcome, "lose");
    EXPECT_EQ(engine::PlayerPrefs::GetString("LeaveBlood"), "1,1,0");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ContinueWinTime"), -1);
}

TEST(TimeLine, APlayerOnlyTurnEndsWithTheWalk)
{
    BattleWorld battle(kPoints, {{1, 1, "player", 1}, {2, 1, "player", 4}, {3, 1, "1001", 2}});
    battle.Load();
    EXPECT_EQ(Turn(), std::make_pair(1, 1));
    battle.Test().RunFor(0.1);
    EXPECT_EQ(Turn(), std::make_pair(2, 1)) << "placing the player takes 0.01 s";
    battle.Test().RunFor(0.4);
    EXPECT_EQ(Turn(), std::make_pair(2, 1)) << "the walk of 2.5 units at 3.5 a second is not over";
    battle.Test().RunFor(0.6);
    EXPECT_EQ(Turn(), std::make_pair(3, 1));
    EXPECT_EQ(BattleWorld::Enemies().size(), 1u);
}

TEST(TimeLine, PathsExpandUntilTheFirstMissingPointAndBadMapsAreRefused)
{
    scene_test::SceneWorld world;
    engine::GameObject& holder = engine::GameObject::Create("Timeline");
    game::TimeLineManager& timeline = holder.AddComponent<game::TimeLineManager>();
    for (const char* name : {"12_1", "12_2", "12_4", "1_1"}) {
        timeline.AddPathPoint(name, glm::vec3(static_cast<float>(name[3] - '0'), 0, 0));
    }
    game::QZLevelData table;
    table.InitDataFromText("QZLevelData.txt",
                           battle_test::Script({{1, 1, "player", 1}, {1, 1, "1001", 12}}, "10002") +
                               battle_test::Script({{1, 1, "1001", 12}}, "10001", 3) +
                               battle_test::Script({{2, 1, "1001", 12}}, "10002", 4));
    EXPECT_EQ(timeline.BuildQueue(table, "10002"), 1) << "the rows after the gap are left out";
    ASSERT_EQ(timeline.Queue().size(), 3u) << "one player point and two of path 12 (no 12_3)";
    EXPECT_EQ(timeline.Queue()[1].uid, "1001_2");
    EXPECT_EQ(timeline.Queue()[2].targetPos, glm::vec3(2, 0, 0));

    EXPECT_THROW(timeline.AddPathPoint("12_1", glm::vec3(0)), game::TimeLineError);
    table.InitDataFromText("QZLevelData.txt", battle_test::Script({{1, 1, "1001", 7}}));
    EXPECT_THROW(timeline.BuildQueue(table, "10001"), game::TimeLineError);
}

TEST(CmdComponent, WaitsAreSplitIntoWholeSecondSteps)
{
    struct Case
    {
        float cost;
        int count;
        float seconds;
    };
    for (const Case& c : {Case{2.5f, 3, 2.5f / 3}, Case{0.01f, 1, 0.01f}, Case{1.0f, 1, 1.0f},
                          Case{0.0f, 0, 0.0f}, Case{-1.0f, 0, 0.0f}}) {
        SCOPED_TRACE(c.cost);
        const game::CmdComponent::Steps steps = game::CmdComponent::SplitWait(c.cost);
        EXPECT_EQ(steps.count, c.count);
        EXPECT_FLOAT_EQ(steps.seconds, c.seconds);
    }
}
