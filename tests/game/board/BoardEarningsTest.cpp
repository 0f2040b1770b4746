#include "engine/core/DateTime.h"
#include "game/board/BoardTestSupport.h"
#include "game/board/Reward_Offline_Windows.h"
#include "game/config/Const.h"
#include "game/model/StoredValues.h"
#include "game/sdk/SDKMgr.h"
#include "game/ui/UIMgr.h"

#include <gmock/gmock.h>

namespace {

using board_test::BoardWorld;
using game::Decimal;
using game::PlayerModel;
using game::WeaponModel;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// The offline step of the opening sequence, with the game away for `away` seconds and gun 5 alone on the
// board.
TEST(IdleWeaponViewOffline, PaysHalfTheIncomeForAtMostTwoHoursWithAWindowFromFiveMinutes)
{
    struct Case
    {
        std::int64_t away;
        std::int32_t paidFor;
        bool window;
    };
    for (const Case& c : {Case{240, 240, false}, Case{600, 600, true}, Case{3 * 3600, 7200, true}}) {
        BoardWorld board({5});
        game::GameManager::Instance().showOfflineWindow = true;
        const engine::DateTime now = engine::DateTime::Now();
        game::StoredValues::SetDateTime(game::GameManager::kOffLineTimeKey,
                                        now.AddSeconds(-static_cast<double>(c.away)));
        const Decimal start = PlayerModel::Instance().Gold();
        board.Load();
        const Decimal expected =
            WeaponModel::Instance().GetWeaponById(5).Output_Gold_Second() * Decimal(c.paidFor) / Decimal(2);
        EXPECT_FALSE(game::GameManager::Instance().showOfflineWindow) << "paid once a process";
        const std::vector<std::string> open = game::UIMgr::Instance().WindowNames();
        if (!c.window) {
            EXPECT_EQ(PlayerModel::Instance().Gold(), start + expected) << c.away;
            EXPECT_THAT(open, Not(Contains("Window_Offline"))) << c.away;
            continue;
        }
        ASSERT_THAT(open, Contains("Window_Offline")) << c.away;
        auto window = game::UIMgr::Instance().TopWindow().As<game::Reward_Offline_Windows>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Amount(), expected) << c.away;
        EXPECT_EQ(PlayerModel::Instance().Gold(), start) << "the window pays";
        board.World().Press("Window_Offline/Panel/btnClaim");
        EXPECT_EQ(PlayerModel::Instance().Gold(), start + expected) << c.away;
        EXPECT_THAT(game::UIMgr::Instance().WindowNames(), Not(Contains("Window_Offline")));
    }
}

TEST(IdleWeaponViewOffline, BackgroundCatchUpPaysTheAbsenceBoundedToTenMinutesAndEndsTheBoost)
{
    BoardWorld board({5});
    PlayerModel::Instance().SetAcceleratedTime(50);
    PlayerModel::Instance().SetAcceleratedRewardNun(3);
    board.Load();
    const Decimal income = BoardWorld::Board().Earnings();
    board.Test().SetWallClockFollowsFrames(false);
    board.Test()->SetApplicationFocus(false);
    board.Test().Frame();
    const Decimal before = PlayerModel::Instance().Gold();
    const std::int32_t boost = PlayerModel::Instance().AcceleratedTime();
    board.Test().WallClock().Advance(20 * 60);
    board.Test()->SetApplicationFocus(true);
    board.Test().Frame();
    EXPECT_EQ(PlayerModel::Instance().Gold(),
              before + Decimal(boost) * income * Decimal(3) + Decimal(600 - boost) * income);
    EXPECT_EQ(PlayerModel::Instance().AcceleratedTime(), 0);
    EXPECT_EQ(PlayerModel::Instance().AcceleratedRewardNun(), 1);
    // A second gain without a loss pays nothing more.
    const Decimal after = PlayerModel::Instance().Gold();
    board.Test()->SetApplicationFocus(false);
    board.Test().Frame();
    board.Test()->SetApplicationFocus(true);
    board.Test().Frame();
    EXPECT_EQ(PlayerModel::Instance().Gold(), after);
}

TEST(IdleWeaponViewOffline, AnUnfocusedWindowThatKeepsRunningIsNotPaidTwice)
{
    BoardWorld board({5});
    board.Load();
    const Decimal income = BoardWorld::Board().Earnings();
    board.Test().RunFor(1.5);
    board.Test()->SetApplicationFocus(false);
    board.Test().Frame();
    const Decimal before = PlayerModel::Instance().Gold();
    // Five seconds of frames (which pay their income) while another window has the focus.
    board.Test().RunFor(5.0);
    const Decimal paidByFrames = PlayerModel::Instance().Gold() - before;
    board.Test()->SetApplicationFocus(true);
    board.Test().Frame();
    EXPECT_EQ(PlayerModel::Instance().Gold() - before, paidByFrames);
    EXPECT_GE(paidByFrames, income * Decimal(4));
}

TEST(IdleWeaponViewBoost, StartAddsTimeCountsDownOncePerSecondAndEndsAtZero)
{
    BoardWorld board({1});
    board.Load();
    game::Dispatcher::Instance().Notify("StartAccelerated");
    EXPECT_EQ(PlayerModel::Instance().AcceleratedTime(), game::Const::Default_AcceleratedTime);
    EXPECT_EQ(PlayerModel::Instance().AcceleratedRewardNun(), game::Const::Default_AcceleratedRewardNun);
    game::Dispatcher::Instance().Notify("StartAccelerated");
    EXPECT_EQ(PlayerModel::Instance().AcceleratedTime(), 2 * game::Const::Default_AcceleratedTime);
    board.Test().RunFor(10.0);
    EXPECT_NEAR(PlayerModel::Instance().AcceleratedTime(), 2 * game::Const::Default_AcceleratedTime - 10, 1);
    PlayerModel::Instance().SetAcceleratedTime(2);
    board.Test().RunFor(3.0);
    EXPECT_EQ(PlayerModel::Instance().AcceleratedTime(), 0);
    EXPECT_EQ(PlayerModel::Instance().AcceleratedRewardNun(), 1);
}

TEST(IdleWeaponViewSupply, TheFreeClaimDropsSixGunsOneASecondAndWaitsDuringAMerge)
{
    BoardWorld board({4, 4});
    WeaponModel::Instance().UnlockedCar(5);
    board.Load();
    EXPECT_FALSE(PlayerModel::Instance().FreeBoxLocked());
    board.World().Press("btnSupply");
    ASSERT_THAT(game::UIMgr::Instance().WindowNames(), Contains("WindowsView_Box"));
    board.World().Press("WindowsView_Box/Panel/btnClaim");
    EXPECT_TRUE(PlayerModel::Instance().GuideGetFreeBox());
    EXPECT_GE(PlayerModel::Instance().GiftBoxNum(), 5);
    board.Test().RunFor(1.1);
    const int placed = 12 - static_cast<int>(BoardWorld::Board().GetNullPark().size()) - 2;
    EXPECT_GE(placed, 1);
    EXPECT_LE(placed, 3);
    BoardWorld::Board().heChenging = true;
    board.Test().RunFor(3.0);
    EXPECT_EQ(12 - static_cast<int>(BoardWorld::Board().GetNullPark().size()) - 2, placed) << "paused";
    BoardWorld::Board().heChenging = false;
    board.Test().RunFor(7.0);
    const std::vector<std::int32_t> ids = BoardWorld::Ids();
    const std::vector<std::int32_t> dropped(ids.begin() + 2, ids.begin() + 8);
    EXPECT_THAT(dropped, ElementsAre(1, 1, 1, 2, 2, 2));
    EXPECT_EQ(PlayerModel::Instance().GiftBoxNum(), 0);
    EXPECT_FALSE(BoardWorld::Board().IsHairGifting());
}

TEST(IdleWeaponViewSupply, LockedBoxSaysSoAndTheDailyLimitSendsThePlayerAway)
{
    {
        BoardWorld board({1});
        board.Load();
        board.World().Press("btnSupply");
        EXPECT_THAT(game::SDKMgr::ShownToasts(), ElementsAre("Unlock at LV.5"));
    }
    {
        BoardWorld board({5});
        PlayerModel::Instance().SetGuideGetFreeBox(true);
        PlayerModel::Instance().SetBox_Num(10);
        board.Load();
        board.World().Press("btnSupply");
        EXPECT_THAT(game::SDKMgr::ShownToasts(), ElementsAre("come back tomorrow"));
        engine::Ref<engine::GameObject> locked = engine::GameObject::Find("btnSupply/Locked");
        ASSERT_TRUE(locked);
        EXPECT_TRUE(locked->ActiveSelf());
    }
}

TEST(IdleWeaponViewGuide, SecondLessonBuysTwiceMergesTwiceThenPointsAtPlay)
{
    BoardWorld board({0, 2}, false);
    PlayerModel::Instance().SetGuideHechengBtn(true);
    PlayerModel::Instance().SetGuideHecheng(true);
    PlayerModel::Instance().SetGold(Decimal(100000));
    board.Load();
    ASSERT_TRUE(BoardWorld::Board().PointingCopy());
    board.World().Press("GuideHeCheng/btnBuyWeapon");
    EXPECT_FALSE(PlayerModel::Instance().GuideHechengBtn_Second()) << "two purchases";
    board.World().Press("GuideHeCheng/btnBuyWeapon");
    EXPECT_TRUE(PlayerModel::Instance().GuideHechengBtn_Second());
    EXPECT_THAT(BoardWorld::Ids(), ElementsAre(1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    board.Drag("IdleWeapon0", "IdleWeapon2");
    EXPECT_THAT(BoardWorld::Ids(), ElementsAre(0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FALSE(PlayerModel::Instance().GuideHecheng_Second());
    board.Drag("IdleWeapon1", "IdleWeapon2");
    EXPECT_THAT(BoardWorld::Ids(), ElementsAre(0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(PlayerModel::Instance().GuideHecheng_Second());
    ASSERT_TRUE(BoardWorld::Board().PointingCopy());
    EXPECT_EQ(BoardWorld::Board().PointingCopy()->Name(), "btnGame");
}

// A restart between the second lesson's buys and merges finds more guns than the lesson's: it is not given
// again there, while a board of only the level-2 gun still gets its merge step.
TEST(IdleWeaponViewGuide, TheSecondMergeStepComesBackOnlyOnABoardOfTheLessonsOneGun)
{
    struct Case
    {
        std::vector<std::int32_t> ids;
        bool lesson;
    };
    for (const Case& c : {Case{{2, 1, 1}, false}, Case{{0, 2}, true}}) {
        BoardWorld board(c.ids, false);
        PlayerModel& player = PlayerModel::Instance();
        player.SetGuideHechengBtn(true);
        player.SetGuideHecheng(true);
        player.SetGuideHechengBtn_Second(true);
        board.Load();
        EXPECT_EQ(static_cast<bool>(BoardWorld::Board().MovingHand()), c.lesson) << c.ids.size() << " slots";
        EXPECT_EQ(static_cast<bool>(BoardWorld::Board().HeChengAction), c.lesson);
    }
}

TEST(IdleWeaponView, CanBuyAsksTheBoardAndAShopGunLandsOnAFreeSlot)
{
    {
        BoardWorld board({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
        EXPECT_FALSE(game::GameManager::Instance().CanBuyWeapon()) << "no board loaded";
        board.Load();
        EXPECT_TRUE(game::GameManager::Instance().CanBuyWeapon());
        game::Dispatcher::Param gun(3);
        game::Dispatcher::Instance().Notify("UI_ShopBuyWeapon", gun);
        EXPECT_EQ(BoardWorld::Ids()[11], 3);
        EXPECT_FALSE(game::GameManager::Instance().CanBuyWeapon());
        const Decimal gold = PlayerModel::Instance().Gold();
        board.World().Press("btnBuyWeapon");
        EXPECT_EQ(PlayerModel::Instance().Gold(), gold) << "a full board buys nothing";
    }
    {
        BoardWorld board({1});
        PlayerModel::Instance().SetGold(Decimal(5));
        board.Load();
        board.World().Press("btnBuyWeapon");
        EXPECT_THAT(BoardWorld::Ids(), ElementsAre(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        EXPECT_THAT(game::SDKMgr::ShownToasts(), ElementsAre("Not enough coins."));
    }
}

} // namespace

namespace {

TEST(IdleWeaponViewGuide, ReachingLevelFiveUnlocksTheSupplyBoxAndItsLessonFollowsTheNewGunWindow)
{
    BoardWorld board({4, 4, 1, 1, 1, 1});
    board.Load();
    EXPECT_TRUE(PlayerModel::Instance().FreeBoxLocked());
    board.Drag("IdleWeapon0", "IdleWeapon1");
    EXPECT_FALSE(PlayerModel::Instance().FreeBoxLocked()) << "gun 5 unlocks the supply box";
    ASSERT_THAT(game::UIMgr::Instance().WindowNames(), Contains("NewWeaponWindow"));
    board.Test().RunFor(6.0);
    board.World().Press("NewWeaponWindow/View/btnBack");
    ASSERT_THAT(game::UIMgr::Instance().WindowNames(), Not(Contains("NewWeaponWindow")));
    ASSERT_TRUE(BoardWorld::Board().PointingCopy());
    EXPECT_EQ(BoardWorld::Board().PointingCopy()->Name(), "btnSupply");
    board.World().Press("GuideHeCheng/btnSupply");
    ASSERT_THAT(game::UIMgr::Instance().WindowNames(), Contains("WindowsView_Box"));
    board.World().Press("WindowsView_Box/Panel/btnClaim");
    board.Test().RunFor(8.0);
    EXPECT_TRUE(PlayerModel::Instance().GuideGetFreeBox());
    EXPECT_EQ(PlayerModel::Instance().GiftBoxNum(), 0);
    EXPECT_EQ(BoardWorld::Board().GetIdleWeaponNum(), 5 + 6);
}

} // namespace

// The last chance of a full safebox opens on its own; the supply box waits until it is closed.
TEST(IdleWeaponViewOpening, TheSupplyBoxWaitsForTheLastChanceSafeboxToClose)
{
    BoardWorld board({5});
    PlayerModel::Instance().GetGiftBox(1);
    ASSERT_GT(PlayerModel::Instance().GiftBoxNum(), 0);
    game::Safebox& safebox = PlayerModel::Instance().Safebox();
    safebox.SetSafeBoxTYPE(4);
    safebox.SetVanishTime(engine::DateTime::Now().AddSeconds(-60.0));
    board.Load();
    ASSERT_THAT(game::UIMgr::Instance().WindowNames(), Contains("SafeBoxView"));
    EXPECT_EQ(safebox.SafeBoxTYPE(), 5);
    board.Test().RunFor(1.0);
    EXPECT_FALSE(BoardWorld::Board().IsHairGifting());
    board.World().Press("SafeBoxView/Panel/btnClose");
    board.Test().Frame();
    EXPECT_THAT(game::UIMgr::Instance().WindowNames(), Not(Contains("SafeBoxView")));
    EXPECT_TRUE(BoardWorld::Board().IsHairGifting());
}
