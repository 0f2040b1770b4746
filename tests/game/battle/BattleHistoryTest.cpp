#include "game/battle/BattleHistory.h"

#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/BattleManager.h"

#include <gtest/gtest.h>
#include <memory>

using game::BattleHistory;
using game::HardLevel;

namespace {

class StoreScope
{
public:
    StoreScope() : m_Previous(engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>())) {}
    ~StoreScope() { engine::PlayerPrefs::Install(std::move(m_Previous)); }

private:
    std::unique_ptr<engine::KeyValueStore> m_Previous;
};

} // namespace

TEST(BattleHistory, DifficultyFollowsTheWinBalanceAndTheLastThreeBattles)
{
    struct Case
    {
        const char* what;
        int level;
        int gunLevel;
        int balance;
        BattleHistory::Lists lists;
        HardLevel expected;
        int balanceAfter;
    };
    const BattleHistory::Lists fresh;
    BattleHistory::Lists hurt = fresh;
    hurt.blood = {20, 80, 90};
    BattleHistory::Lists oneHealthy = fresh;
    oneHealthy.blood = {20, 95, 90};
    BattleHistory::Lists quick = fresh;
    quick.time = {9.5f, 10.0f, 8.0f};
    BattleHistory::Lists healthy = fresh;
    healthy.blood = {90, 100, 95};
    BattleHistory::Lists weak = fresh;
    weak.gun = {1, 2, 3};
    weak.need = {2, 3, 4};
    BattleHistory::Lists oneSlow = quick;
    oneSlow.time[1] = 10.5f;
    const Case cases[] = {
        {"a first battle", 10001, 1, 0, fresh, HardLevel::Normal, 0},
        {"losing streak with the recommended gun", 10005, 5, -3, fresh, HardLevel::Simple, -3},
        {"losing streak with a weaker gun", 10005, 4, -3, fresh, HardLevel::Normal, -3},
        {"winning but hurt", 10005, 5, 3, hurt, HardLevel::Simple, 3},
        {"winning, once with more than 90 left", 10005, 5, 3, oneHealthy, HardLevel::Normal, 3},
        {"three quick wins from 10011", 10011, 1, 3, quick, HardLevel::Hard, 0},
        {"one of them slower", 10011, 1, 3, oneSlow, HardLevel::Normal, 3},
        {"three healthy wins", 10020, 1, 3, healthy, HardLevel::Hard, 0},
        {"three wins with weaker guns", 10020, 9, 4, weak, HardLevel::Hard, 0},
        {"quick wins but a balance of 2", 10011, 1, 2, quick, HardLevel::Normal, 2},
        {"below 10011 quick wins do not count", 10010, 1, 3, quick, HardLevel::Normal, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int balance = c.balance;
        EXPECT_EQ(BattleHistory::Choose(c.level, c.gunLevel, 5, balance, c.lists), c.expected);
        EXPECT_EQ(balance, c.balanceAfter);
    }
}

TEST(BattleHistory, ResultsShiftIntoTheThreeValueListsAndDamagedListsFallBackToDefaults)
{
    StoreScope store;
    BattleHistory::Lists read = BattleHistory::Read();
    EXPECT_EQ(read.blood, (std::array<int, 3>{50, 50, 50}));
    EXPECT_EQ(read.time, (std::array<float, 3>{1, 1, 1}));

    BattleHistory::Save(-1, 0, 12.5f, 3, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LeaveBlood"), "1,1,0");
    EXPECT_EQ(engine::PlayerPrefs::GetString("PassTime"), "1,1,12.5");
    EXPECT_EQ(engine::PlayerPrefs::GetString("GunLevel"), "1,1,3");
    EXPECT_EQ(engine::PlayerPrefs::GetString("RequireGunLevel"), "1,1,4");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ContinueWinTime"), -1);
    BattleHistory::Save(1, 87, 0.1f, 3, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LeaveBlood"), "1,0,87");
    EXPECT_EQ(engine::PlayerPrefs::GetString("PassTime"), "1,12.5,0.1");

    read = BattleHistory::Read();
    EXPECT_EQ(read.blood, (std::array<int, 3>{1, 0, 87}));
    EXPECT_FLOAT_EQ(read.time[2], 0.1f);

    for (const char* damaged : {"1,2", "a,b,c", "", "1,,3"}) {
        SCOPED_TRACE(damaged);
        engine::PlayerPrefs::SetString("LeaveBlood", damaged);
        EXPECT_EQ(BattleHistory::Read().blood, (std::array<int, 3>{50, 50, 50}));
    }
    engine::PlayerPrefs::SetString("LeaveBlood", "1,2");
    BattleHistory::Save(0, 40, 1.0f, 1, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LeaveBlood"), "1,1,40");
}

TEST(BattleHistory, DurationsAreStoredWithUpToSevenSignificantDigits)
{
    EXPECT_EQ(BattleHistory::FormatFloat(12.5f), "12.5");
    EXPECT_EQ(BattleHistory::FormatFloat(33.333333f), "33.33333");
    EXPECT_EQ(BattleHistory::FormatFloat(1.0f), "1");
}

TEST(BattleManager, GunPlacementByTypeAndModel)
{
    struct Case
    {
        const char* model;
        int type;
        float position[3];
        float rotation[3];
    };
    const Case cases[] = {
        {"Gun_03", 1, {-0.008f, -1.729f, 0.412f}, {0, 0, 0}},
        {"Gun_05", 3, {-0.12f, -1.729f, 0.67f}, {-16.07f, 5.05f, 0}},
        {"Gun_01", 1, {-0.1f, -1.661f, 0.9f}, {-19.05f, -2.25f, 0}},
        {"Gun_14", 4, {-0.21f, -1.729f, 0.8f}, {-21.2f, -7.4f, 0}},
        {"Gun_15", 2, {-0.213f, -1.7f, 0.769f}, {-16.13f, -2.25f, 0}},
        {"Gun_17", 4, {-0.087f, -1.729f, 0.497f}, {-6.92f, 6.43f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const game::BattleManager::GunPlacement place = game::BattleManager::PlaceGun(c.model, c.type);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(place.position[i], c.position[i]);
            EXPECT_FLOAT_EQ(place.rotation[i], c.rotation[i]);
        }
    }
}
