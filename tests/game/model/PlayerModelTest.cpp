#include "game/model/PlayerModel.h"

#include "game/core/EventName.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/model/StoredValues.h"
#include "support/ScriptedRandom.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::PlayerPrefs;
using game::Decimal;
using game::PlayerModel;
using player_testing::EventLog;
using player_testing::ModelWorld;
using testing_support::ScriptedRandom;

namespace {

// A player who last spent stamina at 12:00 with `stamina` left.
void StoreStamina(std::int32_t stamina)
{
    PlayerPrefs::SetInt("m_Stamina", stamina);
    game::StoredValues::SetDateTime("m_LastTime", DateTime(2024, 5, 1, 12, 0, 0));
}

} // namespace

TEST(PlayerModel, AFreshInstallStartsFromTheDefaults)
{
    ModelWorld world;
    const PlayerModel& player = PlayerModel::Instance();
    EXPECT_EQ(player.Gold(), Decimal(1000));
    EXPECT_EQ(player.Diamond(), 0);
    EXPECT_EQ(player.Stamina(), 100);
    EXPECT_EQ(player.StartTime(), world.Now());
    EXPECT_EQ(player.RecoverTime, 10);
    EXPECT_EQ(player.Compensation, 0);
    EXPECT_EQ(player.AcceleratedTime(), 0);
    EXPECT_EQ(player.AcceleratedRewardNun(), 1);
    EXPECT_EQ(player.GiftBoxNum(), 0);
    EXPECT_TRUE(player.GiftBoxWeaponIds().empty());
    EXPECT_EQ(player.LastVideoTime(), DateTime(2020, 4, 20));
    EXPECT_EQ(player.LastZhuanPanVideoTime(), DateTime(2020, 4, 20));
    EXPECT_TRUE(player.FreeBoxLocked());
    EXPECT_FALSE(player.GuideGetFreeBox() || player.GuideHechengBtn() || player.GuideHecheng() ||
                 player.GuideHechengBtn_Second() || player.GuideHecheng_Second());
    EXPECT_TRUE(player.FristUpHeCheng());
    EXPECT_EQ(player.Box_Num() + player.ShowTryWeaponNum() + player.AcceleratedNum() +
                  player.StaminaAdTime() + player.HeChengUpNumOneDay() + player.ZhuanPanAdNum() +
                  player.FreeVideoNum() + player.HeChengUpNum(),
              0);
    EXPECT_FALSE(player.AcceleratedNumReward());
    EXPECT_EQ(player.CurrentDay(), "2024-05-01");
    EXPECT_TRUE(player.Safebox().Locked());
    EXPECT_EQ(player.Safebox().Diamond(), 150);
    EXPECT_EQ(player.Safebox().SafeBoxTYPE(), 0);
}

TEST(PlayerModel, DefaultsComeFromTheDefaultsTableWhenItWasRead)
{
    ModelWorld world;
    game::Const::Default_Gold = 250;
    game::Const::Default_Diamond = 30;
    game::Const::Default_Stamina = 40;
    game::Const::Default_RecoverTime = 300;
    const PlayerModel& player = PlayerModel::Instance();
    EXPECT_EQ(player.Gold(), Decimal(250));
    EXPECT_EQ(player.Diamond(), 30);
    EXPECT_EQ(player.Stamina(), 40);
    EXPECT_EQ(player.RecoverTime, 300);
}

TEST(PlayerModel, SpendingNeverGoesBelowZeroAndOnlyASpentDiamondIsAnnounced)
{
    ModelWorld world;
    EventLog events;
    events.Watch(game::EventName::UI_UpdateDiamond);
    PlayerModel& player = PlayerModel::Instance();
    player.SetDiamond(80);

    EXPECT_FALSE(player.GetGold(Decimal::Parse("1000.01")));
    EXPECT_TRUE(player.GetGold(Decimal::Parse("999.5")));
    EXPECT_EQ(player.Gold(), Decimal::Parse("0.5"));
    player.AddGold(Decimal::Parse("12.50"));
    EXPECT_EQ(PlayerPrefs::GetString("m_Gold"), "13.00");

    EXPECT_FALSE(player.GetDiamond(81));
    EXPECT_EQ(events.Count(game::EventName::UI_UpdateDiamond), 0u);
    EXPECT_TRUE(player.GetDiamond(80));
    EXPECT_EQ(player.Diamond(), 0);
    EXPECT_EQ(events.Count(game::EventName::UI_UpdateDiamond), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("m_Diamond", -1), 0);
}

TEST(PlayerModel, GainedDiamondsCountForTheDiamondTask)
{
    ModelWorld world;
    PlayerModel::Instance().AddDiamond(7);
    EXPECT_EQ(PlayerModel::Instance().Diamond(), 7);
    const game::Task& gainDiamonds = game::TaskModel::Instance().ListTask()[2];
    ASSERT_EQ(gainDiamonds.TaskType(), 6);
    EXPECT_EQ(gainDiamonds.CurCompeletedNum(), 7);
}

TEST(PlayerModel, SpendingStaminaStartsANewRecoveryPeriod)
{
    ModelWorld world;
    PlayerModel& player = PlayerModel::Instance();
    world.Clock().Advance(90);
    EXPECT_FALSE(player.GetStamina(101));
    EXPECT_EQ(player.StartTime(), DateTime(2024, 5, 1, 12, 0, 0)) << "a refused spend changes nothing";
    EXPECT_TRUE(player.GetStamina(5));
    EXPECT_EQ(player.Stamina(), 95);
    EXPECT_EQ(player.StartTime(), DateTime(2024, 5, 1, 12, 1, 30));
    EXPECT_EQ(PlayerPrefs::GetString("m_LastTime"), "2024-05-01 12:01:30");
    player.AddStamina(20);
    EXPECT_EQ(player.Stamina(), 115) << "no upper bound";
}

TEST(PlayerModel, StaminaRecoveredWhileClosedIsRegainedOnStart)
{
    struct Case
    {
        std::int32_t stamina;
        double closedSeconds;
        std::int32_t staminaAfter, compensation;
        bool startTimeMoves;
    };
    const Case cases[] = {
        {4, 95, 10, 0, true},
        {4, 35, 7, 5, true},
        {9, 5.9, 9, 5, true},
        {0, 1e6, 10, 0, true},
        {10, 500, 10, 0, false},
        {100, 95, 100, 0, false},
        // A clock set back before the period began regains nothing and starts the period again.
        {4, -50, 4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stamina << " stamina, closed for " << c.closedSeconds << " s");
        ModelWorld world;
        StoreStamina(c.stamina);
        world.Clock().Advance(c.closedSeconds);
        const PlayerModel& player = PlayerModel::Instance();
        EXPECT_EQ(player.Stamina(), c.staminaAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("m_Stamina"), c.staminaAfter);
        EXPECT_EQ(player.Compensation, c.compensation);
        const DateTime startTime = c.startTimeMoves ? world.Now() : DateTime(2024, 5, 1, 12, 0, 0);
        EXPECT_EQ(player.StartTime(), startTime);
        EXPECT_EQ(PlayerPrefs::GetString("m_LastTime"), startTime.ToString()) << "stored to the second";
    }
}

TEST(PlayerModel, DailyCountersStartAgainOnTheFirstStartOfANewDay)
{
    ModelWorld world;
    world.Clock().SetLocal(DateTime(2024, 5, 1, 23, 59, 0));
    PlayerModel& player = PlayerModel::Instance();
    player.SetBox_Num(3);
    player.SetShowTryWeaponNum(1);
    player.SetAcceleratedNum(4);
    player.SetAcceleratedNumReward(true);
    player.SetStaminaAdTime(5);
    player.SetHeChengUpNumOneDay(2);
    player.SetHeChengUpNum(9);
    player.SetZhuanPanAdNum(2);
    player.SetFreeVideoNum(6);
    EXPECT_EQ(PlayerPrefs::GetInt("2024-05-01m_Box_Num"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("2024-05-01m_HeChengUpNum"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("m_HeChengUpNum"), 9);

    world.Clock().Advance(120);
    EXPECT_EQ(player.Box_Num(), 3) << "a running game keeps its day";
    player.SetBox_Num(4);
    EXPECT_EQ(PlayerPrefs::GetInt("2024-05-01m_Box_Num"), 4);

    world.Restart();
    const PlayerModel& nextDay = PlayerModel::Instance();
    EXPECT_EQ(nextDay.CurrentDay(), "2024-05-02");
    EXPECT_EQ(nextDay.Box_Num() + nextDay.ShowTryWeaponNum() + nextDay.AcceleratedNum() +
                  nextDay.StaminaAdTime() + nextDay.HeChengUpNumOneDay() + nextDay.ZhuanPanAdNum() +
                  nextDay.FreeVideoNum(),
              0);
    EXPECT_FALSE(nextDay.AcceleratedNumReward());
    EXPECT_EQ(nextDay.HeChengUpNum(), 9) << "the total is not a daily value";
    EXPECT_EQ(PlayerPrefs::GetInt("2024-05-01m_Box_Num"), 4) << "the old day's key stays";
}

TEST(PlayerModel, EveryStoredValueSurvivesACloseAndReopenOfTheStoreFile)
{
    testing_support::TempFolder folder;
    ModelWorld world;
    const auto path = folder.Path() / "prefs.db";
    world.RestartOnStoreFile(path);
    PlayerModel& player = PlayerModel::Instance();
    player.SetGold(Decimal::Parse("123456789012345678901.50"));
    player.SetDiamond(321);
    player.SetStamina(150);
    player.SetStartTime(DateTime(2024, 4, 30, 7, 8, 9));
    player.SetBox_Num(1);
    player.SetShowTryWeaponNum(2);
    player.SetAcceleratedNum(3);
    player.SetAcceleratedNumReward(true);
    player.SetStaminaAdTime(4);
    player.SetHeChengUpNum(5);
    player.SetHeChengUpNumOneDay(6);
    player.SetAcceleratedTime(70);
    player.SetGiftBoxNum(2);
    player.SetGiftBoxWeaponIds({9, 4});
    player.SetZhuanPanAdNum(7);
    player.SetFreeVideoNum(8);
    player.SetLastVideoTime(DateTime(2024, 4, 29, 1, 2, 3));
    player.SetLastZhuanPanVideoTime(DateTime(2024, 4, 28, 4, 5, 6));
    player.SetFreeBoxLocked(false);
    player.SetGuideGetFreeBox(true);
    player.SetGuideHechengBtn(true);
    player.SetGuideHecheng(true);
    player.SetGuideHechengBtn_Second(true);
    player.SetGuideHecheng_Second(true);

    world.Clock().Advance(60);
    world.RestartOnStoreFile(path);
    EXPECT_EQ(PlayerPrefs::GetString("m_GiftBoxWeaponIds"), "9,4");
    EXPECT_EQ(PlayerPrefs::GetString("m_GuideHecheng_second_PlayerModel"), "true");
    const PlayerModel& reopened = PlayerModel::Instance();
    EXPECT_EQ(reopened.Gold().ToString(), "123456789012345678901.50");
    EXPECT_EQ(reopened.Diamond(), 321);
    EXPECT_EQ(reopened.Stamina(), 150);
    EXPECT_EQ(reopened.StartTime(), DateTime(2024, 4, 30, 7, 8, 9));
    EXPECT_EQ(reopened.Box_Num(), 1);
    EXPECT_EQ(reopened.ShowTryWeaponNum(), 2);
    EXPECT_EQ(reopened.AcceleratedNum(), 3);
    EXPECT_TRUE(reopened.AcceleratedNumReward());
    EXPECT_EQ(reopened.StaminaAdTime(), 4);
    EXPECT_EQ(reopened.HeChengUpNum(), 5);
    EXPECT_EQ(reopened.HeChengUpNumOneDay(), 6);
    EXPECT_EQ(reopened.AcceleratedTime(), 70);
    EXPECT_EQ(reopened.AcceleratedRewardNun(), 6) << "a boost still running takes the boost value";
    EXPECT_EQ(reopened.GiftBoxNum(), 2);
    EXPECT_EQ(reopened.GiftBoxWeaponIds(), (std::vector<std::int32_t>{9, 4}));
    EXPECT_EQ(reopened.ZhuanPanAdNum(), 7);
    EXPECT_EQ(reopened.FreeVideoNum(), 8);
    EXPECT_EQ(reopened.LastVideoTime(), DateTime(2024, 4, 29, 1, 2, 3));
    EXPECT_EQ(reopened.LastZhuanPanVideoTime(), DateTime(2024, 4, 28, 4, 5, 6));
    EXPECT_FALSE(reopened.FreeBoxLocked());
    EXPECT_TRUE(reopened.GuideGetFreeBox() && reopened.GuideHechengBtn() && reopened.GuideHecheng() &&
                reopened.GuideHechengBtn_Second() && reopened.GuideHecheng_Second());
}

TEST(PlayerModel, TheGiftBoxListHoldsOneGunPerWaitingBox)
{
    struct Case
    {
        const char* stored; // nullptr: no list stored
        std::int32_t boxes;
        std::vector<std::int32_t> ids;
    };
    const Case cases[] = {
        {nullptr, 3, {0, 0, 0}},
        {"5,6,7,8", 2, {5, 6}},
        {"5", 3, {5, 0, 0}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no list");
        ModelWorld world;
        PlayerPrefs::SetInt("m_GiftBoxNum", c.boxes);
        if (c.stored) {
            PlayerPrefs::SetString("m_GiftBoxWeaponIds", c.stored);
        }
        EXPECT_EQ(PlayerModel::Instance().GiftBoxWeaponIds(), c.ids);
        if (c.stored) {
            EXPECT_EQ(PlayerPrefs::GetString("m_GiftBoxWeaponIds"), c.stored)
                << "the stored list is not lost";
        }
    }
}

TEST(PlayerModel, GiftBoxGrantsAddBoxesWithGunsChosenByTheHighestUnlockedGun)
{
    struct Case
    {
        std::int32_t giftType, maxWeapon;
        std::deque<int> draws;
        std::int32_t boxes;
        std::vector<std::int32_t> ids;
    };
    const Case cases[] = {
        {1, 5, {}, 6, {1, 1, 1, 2, 2, 2}},
        {1, 6, {}, 6, {1, 1, 1, 2, 2, 2}},
        {1, 7, {4, 5}, 6, {2, 2, 2, 1, 1, 2}},
        {1, 12, {0, 9}, 6, {7, 7, 7, 5, 6, 7}},
        {1, 12, {9, 0}, 6, {7, 7, 7, 5, 7, 6}},
        {1, 19, {5, 4}, 6, {14, 14, 14, 12, 14, 13}},
        {1, 20, {}, 6, {15, 15, 14, 13, 13, 13}},
        {1, 29, {}, 6, {24, 24, 23, 22, 22, 22}},
        {1, 30, {}, 6, {25, 24, 24, 23, 22, 22}},
        {1, 37, {}, 6, {32, 31, 31, 30, 29, 29}},
        {1, 38, {}, 6, {33, 32, 31, 30, 30, 30}},
        {1, 3, {}, 6, {1, 1, 1, 1, 1, 1}},
        {2, 4, {}, 3, {1, 1, 1}},
        {2, 10, {}, 3, {6, 6, 6}},
        {3, 30, {}, 6, {1, 1, 1, 2, 2, 2}},
        {0, 12, {}, 0, {}},
        {4, 12, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.giftType << ", highest gun " << c.maxWeapon);
        ModelWorld world;
        game::WeaponModel::Instance().UnlockedCar(c.maxWeapon);
        world.Test()->SetRandom(
            std::make_unique<ScriptedRandom>(c.draws, ScriptedRandom::WhenEmpty::Minimum));
        PlayerModel& player = PlayerModel::Instance();
        player.SetGiftBoxNum(1);
        player.SetGiftBoxWeaponIds({40});
        player.GetGiftBox(c.giftType);

        std::vector<std::int32_t> expected{40};
        expected.insert(expected.end(), c.ids.begin(), c.ids.end());
        EXPECT_EQ(player.GiftBoxWeaponIds(), expected) << "new guns come after the waiting ones";
        EXPECT_EQ(player.GiftBoxNum(), 1 + c.boxes);
        EXPECT_EQ(PlayerPrefs::GetString("m_GiftBoxWeaponIds"), game::StoredValues::JoinInts(expected));
        EXPECT_EQ(PlayerPrefs::GetInt("m_GiftBoxNum"), 1 + c.boxes);
    }
}

TEST(PlayerModel, GiftBoxGunsAreTakenOldestFirst)
{
    ModelWorld world;
    PlayerModel& player = PlayerModel::Instance();
    player.GetGiftBox(3);
    player.GetGiftBox(2);
    std::vector<std::int32_t> taken;
    while (!player.GiftBoxWeaponIds().empty()) {
        taken.push_back(player.GetGiftBoxWeaponID());
    }
    EXPECT_EQ(taken, (std::vector<std::int32_t>{1, 1, 1, 2, 2, 2, 1, 1, 1}));
    EXPECT_EQ(PlayerPrefs::GetString("m_GiftBoxWeaponIds"), "");
    EXPECT_EQ(player.GetGiftBoxWeaponID(), 0) << "a caller that did not check gets no gun";
}

TEST(PlayerModel, AnUnreadableStoredValueStopsLoadingNamesTheKeyAndTheStoreAndWritesNothing)
{
    struct Case
    {
        const char* key;
        const char* stored;
    };
    const Case cases[] = {
        {"m_Gold", "12abc"},
        {"m_Gold", ""},
        {"m_LastTime", "yesterday"},
        {"ADSlastVideoTime", "2024-13-40 99:00:00"},
        {"m_GiftBoxWeaponIds", "1,,2"},
        {"m_GiftBoxWeaponIds", "x,1"},
    };
    testing_support::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "prefs.db";
    for (const Case& c : cases) {
        ModelWorld world;
        world.RestartOnStoreFile(path);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("m_Stamina", 3);
        PlayerPrefs::SetString(c.key, c.stored);
        game::StoredValues::ClearLoadFailureForTests();
        try {
            PlayerModel::Instance();
            ADD_FAILURE() << c.key << " = \"" << c.stored << "\" loaded";
        } catch (const game::StoredValueError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string("\"") + c.key + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        }
        ASSERT_TRUE(game::StoredValues::LoadFailure()) << c.key;
        // Nothing was written: the damaged text, and the stamina a load would recover, stay as they were.
        world.RestartOnStoreFile(path);
        EXPECT_EQ(PlayerPrefs::GetString(c.key), c.stored);
        EXPECT_EQ(PlayerPrefs::GetInt("m_Stamina"), 3);
        EXPECT_EQ(PlayerPrefs::HasKey("m_LastTime"), c.key == std::string("m_LastTime")) << c.key;
        game::StoredValues::ClearLoadFailureForTests();
    }
}
