#include "BattleTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/3d/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/EnemyAIComponent.h"
#include "game/battle/MoveComponentPlus.h"
#include "game/battle/PlayerControllerComponent.h"
#include "game/battle/ShootComponent.h"
#include "game/config/GunData.h"
#include "game/core/BattleArgs.h"
#include "game/core/EventArgs.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/model/UserModel.h"
#include "game/session/GameManager.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using battle_test::Duel;

TEST(Shoot, BodyAndHeadHitsDealTheGunsDamageAndReportIt)
{
    Duel duel;
    player_testing::EventLog events;
    events.Watch<game::DamageArgs>("HPChange");
    ASSERT_EQ(duel.State(duel.enemy).GetHp(), 30);
    ASSERT_EQ(duel.gun->Damage(), 10);

    duel.AimAt(0.9f);
    EXPECT_TRUE(duel.gun->CheckPlayerCanShoot());
    for (int expected : {20, 10}) {
        duel.gun->Shoot();
        EXPECT_EQ(duel.State(duel.enemy).GetHp(), expected);
        duel.battle.Test().RunFor(0.5);
    }
    duel.AimAt(1.75f);
    duel.gun->Shoot();
    EXPECT_EQ(duel.State(duel.enemy).GetHp(), -10) << "a head hit does twice the damage";

    auto hits = events.Payloads<game::DamageArgs>("HPChange");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FALSE(hits[0].isHeadShot);
    EXPECT_TRUE(hits[2].isHeadShot);
    EXPECT_EQ(hits[2].HP, 30);
    EXPECT_EQ(hits[2].damageBeforeHP, 10);
    EXPECT_EQ(hits[2].damageLaterHP, -10) << "the killing hit is subtracted whole";
    EXPECT_EQ(hits[2].damageGo.TryGet(), duel.enemy.TryGet()) << "the enemy, not its head collider";
    EXPECT_EQ(game::GameManager::Instance().killNum, 1);
    EXPECT_EQ(game::GameManager::Instance().headShot, 1);
    EXPECT_FALSE(game::UserModel::Instance().FirstBoold()) << "an overkill is the first kill too";

    duel.battle.Test().RunFor(0.5);
    EXPECT_FALSE(duel.gun->CheckPlayerCanShoot()) << "a corpse is no target";
    duel.gun->Shoot();
    EXPECT_EQ(events.Payloads<game::DamageArgs>("HPChange").size(), 3u);
    EXPECT_EQ(duel.State(duel.enemy).GetHp(), -10);
}

TEST(Shoot, AnEmptyMagazineReloadsOnTheNextPullInTheGunsTime)
{
    Duel duel;
    duel.AimAt(0.9f);
    duel.State(duel.player).SetBulletNum(0);
    duel.gun->Shoot();
    EXPECT_TRUE(duel.gun->_IsGunReLoading());
    EXPECT_EQ(duel.State(duel.enemy).GetHp(), 30);
    duel.battle.Test().RunFor(2.2);
    EXPECT_EQ(duel.State(duel.player).GetBulletNum(), 0);
    duel.gun->Shoot();
    EXPECT_EQ(duel.State(duel.enemy).GetHp(), 30) << "no bullet leaves during a reload";
    duel.battle.Test().RunFor(0.2);
    EXPECT_EQ(duel.State(duel.player).GetBulletNum(), duel.State(duel.player).TotalBulletNum());
    EXPECT_FALSE(duel.gun->_IsGunReLoading());

    duel.State(duel.enemy).SetBulletNum(0);
    duel.enemyGun->ReloadGun();
    duel.battle.Test().RunFor(0.9);
    EXPECT_TRUE(duel.enemyGun->_IsGunReLoading());
    duel.battle.Test().RunFor(0.2);
    EXPECT_EQ(duel.State(duel.enemy).GetBulletNum(), 10) << "an enemy reloads in 1 s";
}

TEST(Shoot, OnlyEveryThirdEnemyBulletThatMeetsThePlayerHurts)
{
    Duel duel;
    game::MoveComponentPlus& mover = *duel.enemy->GetComponent<game::MoveComponentPlus>();
    mover.Face2Target(duel.player->transform().Position(), true, false);
    EXPECT_TRUE(duel.enemyGun->CheckCanShoot(*duel.player));
    std::vector<int> hp;
    for (int pull = 0; pull < 6; ++pull) {
        duel.enemyGun->Shoot();
        hp.push_back(duel.State(duel.player).GetHp());
        duel.battle.Test().RunFor(duel.enemyGun->FireCd() + 0.05);
    }
    EXPECT_EQ(hp, (std::vector<int>{100, 100, 96, 96, 96, 92})) << "enemy gun 101 does 4";
    EXPECT_EQ(duel.enemyGun->CntBullet(), 6);
}

TEST(Shoot, AnEnemysHurtingBulletLeavesATracerThatFliesSixtyUnitsAndRestsATenthOfASecond)
{
    Duel duel;
    duel.enemy->GetComponent<game::MoveComponentPlus>()->Face2Target(duel.player->transform().Position(),
                                                                     true, false);
    duel.battle.Test().RunFor(1.0);
    engine::Transform& layer = engine::GameObject::Find("BulletLayer")->transform();
    auto activeTracers = [&layer] {
        std::vector<engine::Ref<engine::GameObject>> found;
        for (int i = 0; i < layer.ChildCount(); ++i) {
            engine::GameObject& child = layer.GetChild(i).gameObject();
            if (child.ActiveSelf()) {
                found.emplace_back(child);
            }
        }
        return found;
    };
    ASSERT_TRUE(activeTracers().empty());
    // Two of every three bullets that meet something are spent; the pull that hurts is one of the next three.
    const int hp = duel.State(duel.player).GetHp();
    for (int pull = 0; pull < 3 && duel.State(duel.player).GetHp() == hp; ++pull) {
        duel.battle.Test().RunFor(duel.enemyGun->FireCd() + 0.05);
        ASSERT_TRUE(activeTracers().empty());
        duel.enemyGun->Shoot();
    }
    ASSERT_LT(duel.State(duel.player).GetHp(), hp);
    const std::vector<engine::Ref<engine::GameObject>> tracers = activeTracers();
    ASSERT_EQ(tracers.size(), 1u) << "only the bullet that hurts shows";
    const glm::vec3 muzzle = duel.enemyGun->ShootPoint()->Position();
    EXPECT_NEAR(tracers[0]->transform().Position().y - muzzle.y, 0.2f, 1e-3f) << "it starts a little higher";
    duel.battle.Test().RunFor(0.85);
    ASSERT_TRUE(tracers[0]->ActiveSelf());
    EXPECT_NEAR(glm::length(tracers[0]->transform().Position() - muzzle), 60.0f, 1e-2f);
    duel.battle.Test().RunFor(0.1);
    EXPECT_FALSE(tracers[0]->ActiveSelf());
}

TEST(Shoot, EnemiesSeeThePlayerOnlyPastTheWalls)
{
    struct Case
    {
        glm::vec3 enemyAt;
        bool sees;
    };
    for (const Case& c : {Case{{3, 0, 12}, true}, Case{{-3, 0, 12}, false}}) {
        SCOPED_TRACE(c.enemyAt.x);
        Duel duel(c.enemyAt);
        EXPECT_EQ(duel.enemyGun->CheckCanShoot(*duel.player), c.sees);
    }
}

TEST(Shoot, AnUnderPoweredPlayerGunDoesAShareOfTheEnemysHitPoints)
{
    struct Case
    {
        const char* gunId;
        int recommend;
        int damage;
        int headDamage;
    };
    for (const Case& c : {Case{"8", 10, 10, 10}, Case{"8", 9, 20, 20}, Case{"8", 8, 0, 0}}) {
        SCOPED_TRACE(c.recommend);
        BattleWorld battle({{"1_1", {0, 0, 0}}}, {{1, 1, "player", 1}});
        const int tableDamage = game::GunData().GetDamage("8");
        engine::Resources::AddMemoryFile(
            "Datas/LevelConfigData.txt",
            "[10001]\nLevelID=\"10001\"\nMapID=\"001\"\nEnemyHP=400\nRecommend=" +
                std::to_string(c.recommend) + "\nTryGun=4\nIsBoss=0\n");
        battle.Load();
        engine::Ref<game::ShootComponent> gun = BattleWorld::Player()->GetComponent<game::ShootComponent>();
        gun->InitData(game::GunData(), c.gunId);
        // At the recommended level the table's damage holds, twice for the head.
        EXPECT_EQ(gun->Damage(), c.damage ? c.damage : tableDamage);
        EXPECT_EQ(gun->HeadDamage(), c.headDamage ? c.headDamage : 2 * tableDamage);
    }
}

TEST(BattleManager, SensitivitySettingMapsToTheAimOffset)
{
    BattleWorld battle({{"1_1", {0, 0, 0}}}, {{1, 1, "player", 1}});
    battle.Load();
    struct Case
    {
        float setting;
        float offset;
        float divisor;
    };
    for (const Case& c : {Case{55, 0.5f, 4.7f}, Case{0, -5, 10.2f}, Case{150, 5, 0.2f}, Case{50, 0, 5.2f}}) {
        SCOPED_TRACE(c.setting);
        BattleWorld::Battle()->SetSensitive(c.setting);
        EXPECT_FLOAT_EQ(BattleWorld::Battle()->GetSensitive(), c.offset);
        EXPECT_NEAR(game::PlayerControllerComponent::DragDivisor(), c.divisor, 1e-5f);
    }
    EXPECT_FLOAT_EQ(BattleWorld::Battle()->GetDistance2Player(nullptr), 9999.0f);
    EXPECT_FALSE(BattleWorld::Battle()->IsNear2Player(nullptr, 13.0f));
}

TEST(EnemyAI, ChecksItsLineOfSightOnlyEveryPeriodFramesAndThenFacesThePlayer)
{
    Duel duel({3, 0, 12});
    game::EnemyAIComponent& ai = *duel.enemy->GetComponent<game::EnemyAIComponent>();
    ai.SetEnabled(true);
    ai.SetShootCheckIndex(6);
    std::vector<int> attackFrames;
    for (int i = 0; i < 24; ++i) {
        duel.enemy->transform().SetRotation(glm::quat(1, 0, 0, 0));
        duel.battle.Test().Frame();
        if (duel.enemy->transform().Forward().z < 0.0f) {
            attackFrames.push_back(engine::Time::FrameCount());
        }
    }
    ASSERT_EQ(attackFrames.size(), 4u);
    for (int frame : attackFrames) {
        EXPECT_EQ(frame % 6, 0) << frame;
    }
}

TEST(Shoot, APullFiresItsBurstOneBulletPerFireRateStep)
{
    Duel duel;
    duel.gun->InitData(game::GunData(), "5");
    ASSERT_GT(duel.gun->Combo(), 1);
    duel.State(duel.enemy).InitData(100000, 10);
    duel.State(duel.player).InitData(100, 100);
    duel.battle.Test().RunFor(1.0);
    duel.AimAt(0.9f);
    player_testing::EventLog events;
    events.Watch<game::DamageArgs>("HPChange");
    duel.gun->Shoot();
    EXPECT_EQ(events.Payloads<game::DamageArgs>("HPChange").size(), 1u) << "the first bullet leaves at once";
    duel.battle.Test().RunFor(0.5);
    EXPECT_EQ(events.Payloads<game::DamageArgs>("HPChange").size(),
              static_cast<std::size_t>(duel.gun->Combo()));
    EXPECT_EQ(duel.State(duel.player).GetBulletNum(), 100 - duel.gun->Combo());
    duel.battle.Test().RunFor(1.0);
    EXPECT_EQ(events.Payloads<game::DamageArgs>("HPChange").size(),
              static_cast<std::size_t>(duel.gun->Combo()))
        << "one pull, one burst";
}

TEST(Shoot, UnderAnEasyOrHardBattleThePlayerDrawsABoostToo)
{
    BattleWorld battle({{"1_1", {0, 0, 0}}, {"2_1", {0, 0, 30}}}, {{1, 1, "player", 1}, {1, 1, "1001", 2}});
    engine::PlayerPrefs::SetInt("ContinueWinTime", -3);
    battle.Load();
    ASSERT_EQ(BattleWorld::Battle()->GetHardLevel(), game::HardLevel::Simple);
    auto gun = BattleWorld::Player()->GetComponent<game::ShootComponent>();
    const int hp = BattleWorld::Player()->GetComponent<game::EntityStateComponent>()->GetHp();
    const bool faster = gun->FireCd() < game::GunData().GetShootTime("1");
    EXPECT_TRUE(hp == 150 || faster) << "hit points x 1.5, a halved cooldown, or both";
    EXPECT_TRUE(hp == 100 || hp == 150);
}
