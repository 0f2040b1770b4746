#include "game/battle/BattleFeedback.h"

#include "BattleTestSupport.h"
#include "engine/ui/Image.h"
#include "game/battle/HPChangeItem.h"
#include "game/config/LevelConfigData.h"
#include "game/core/BattleArgs.h"

#include <gtest/gtest.h>
#include <string>

using battle_test::BattleWorld;

TEST(BattleFeedback, KillStreakVoicesComeWithTheThirdToFifthKillWithinFiveSecondsEach)
{
    scene_test::SceneWorld world;
    engine::GameObject& holder = engine::GameObject::Create("Feedback");
    game::BattleFeedback& feedback = holder.AddComponent<game::BattleFeedback>();
    struct Kill
    {
        float at;
        bool head;
        const char* voice;
    };
    const Kill kills[] = {{100, false, ""},           {103, false, ""},         {106, false, "vo_kill2"},
                          {109, false, "vo_kill3"},   {112, false, "vo_kill4"}, {120, false, ""},
                          {121, true, "vo_headshot"}, {122, true, "vo_kill2"},  {123, false, "vo_kill3"},
                          {124, false, "vo_kill4"},   {125, false, ""}};
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.at);
        EXPECT_EQ(std::string(feedback.CountKill(kill.head, kill.at)), kill.voice);
    }
}

TEST(BattleFeedback, HitsShowPooledNumbersAndOneHealthBarPerEnemyThatFollowsItsHitPoints)
{
    battle_test::Duel duel({0, 0, 8});
    duel.AimAt(0.9f);
    duel.gun->Shoot();
    duel.battle.Test().Frame();
    engine::Ref<engine::GameObject> aim = engine::GameObject::Find("Canvas/AimPoint");
    ASSERT_TRUE(aim);
    int numbers = 0;
    int warm = 0;
    for (int i = 0; i < aim->transform().ChildCount(); ++i) {
        const engine::GameObject& child = aim->transform().GetChild(i).gameObject();
        numbers += child.Name() == "ShowDamage" && child.ActiveSelf() ? 1 : 0;
        warm += child.Name() == "ShowDamage" ? 1 : 0;
    }
    EXPECT_EQ(numbers, 1);
    EXPECT_EQ(warm, game::BattleFeedback::kWarmNumbers) << "the numbers were made when the battle started";
    std::vector<engine::Ref<game::HPChangeItem>> bars =
        engine::Object::FindObjectsOfType<game::HPChangeItem>();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->DamageGo().TryGet(), duel.enemy.TryGet());
    EXPECT_NEAR(bars[0]->Later(), 20.0f / 30.0f, 1e-4f);

    duel.battle.Test().RunFor(0.45);
    duel.gun->Shoot();
    duel.battle.Test().Frame();
    bars = engine::Object::FindObjectsOfType<game::HPChangeItem>();
    ASSERT_EQ(bars.size(), 1u) << "the same bar again";
    EXPECT_NEAR(bars[0]->Later(), 10.0f / 30.0f, 1e-4f);
    EXPECT_LT(bars[0]->Current(), 1.0f) << "the trailing bar goes on from where it had slid to";

    duel.battle.Test().RunFor(0.45);
    duel.gun->Shoot();
    duel.battle.Test().RunFor(0.6);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<game::HPChangeItem>().empty())
        << "a dead enemy's bar goes back to its pool 0.5 s after the kill";
}

TEST(BattleManager, MapBaseIsAddedAsAScene)
{
    BattleWorld battle({{"1_1", {0, 0, 0}}}, {{1, 1, "player", 1}});
    engine::Resources::AddMemoryFile("Datas/LevelConfigData.txt",
                                     "[10001]\nLevelID=\"10001\"\nMapID=\"006\"\nEnemyHP=30\nRecommend=1\n"
                                     "TryGun=4\nIsBoss=0\n");
    battle.Load();
    engine::Ref<engine::GameObject> map = engine::GameObject::Find("World/Map");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->transform().ChildCount(), 0);
    EXPECT_TRUE(engine::GameObject::Find("MapPathPoint"));
    EXPECT_EQ(game::BattleManager::LastFigures()->round, 1);
}
