#include "engine/core/DateTime.h"
#include "game/core/EventArgs.h"
#include "game/features/DuBoJiItem.h"
#include "game/features/DuBoJiRotate.h"
#include "game/features/FeaturesTestSupport.h"
#include "game/features/ZhuanPanView.h"
#include "game/model/PlayerModel.h"
#include "game/model/TaskModel.h"
#include "game/session/GameManager.h"
#include "support/ScriptedRandom.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>

using features_testing::FeaturesWorld;
using game::DuBoJiRotate;
using game::PlayerModel;
using game::ZhuanPanView;
using testing_support::ScriptedRandom;

namespace {

// The roulette opened after `sinceLastSpin` seconds, with `spinsToday` spins made today.
ZhuanPanView& OpenRoulette(FeaturesWorld& world, double sinceLastSpin = 1e6, int spinsToday = 0)
{
    PlayerModel& player = PlayerModel::Instance();
    player.SetLastZhuanPanVideoTime(engine::DateTime::Now().AddSeconds(-sinceLastSpin));
    player.SetZhuanPanAdNum(spinsToday);
    return world.Open<ZhuanPanView>("ZhuanPanView");
}

} // namespace

TEST(ZhuanPanRules, TheDrawLandsOnTheFirstSlotWhoseRunningTotalReachesIt)
{
    const std::vector<std::int32_t> bounds = {10, 30, 100};
    struct Case
    {
        int r, slot;
    };
    const Case cases[] = {{0, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {99, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(DuBoJiRotate::DrawTarget(bounds, c.r), c.slot) << "r = " << c.r;
    }
    EXPECT_EQ(DuBoJiRotate::DrawTarget({10, 20, 40}, 75), 0)
        << "chances below 100: a draw above them all is slot 0";
}

TEST(ZhuanPanRules, TheSlowingPhaseTakesAtLeastSixSteps)
{
    EXPECT_EQ(DuBoJiRotate::TargetDis(5, 5), 6);
    EXPECT_EQ(DuBoJiRotate::TargetDis(7, 2), 11);
    EXPECT_EQ(DuBoJiRotate::TargetDis(4, 5), 10) << "a target one slot behind the light";
    EXPECT_EQ(DuBoJiRotate::TargetDis(0, 7), 4);
}

TEST(ZhuanPanRules, TheGapCountsDownFromFiveMinutesTruncated)
{
    EXPECT_EQ(ZhuanPanView::Remaining(0.0), 300);
    EXPECT_EQ(ZhuanPanView::Remaining(298.5), 1);
    EXPECT_EQ(ZhuanPanView::Remaining(299.5), 0);
    EXPECT_EQ(ZhuanPanView::Remaining(400.0), -100);
    EXPECT_EQ(ZhuanPanView::SlotLabel(0, 5), "x5 min");
    EXPECT_EQ(ZhuanPanView::SlotLabel(1, 30), "x30");
}

TEST(ZhuanPanView, TheSlotsShowTheirPrizeAndRunningChance)
{
    FeaturesWorld world;
    ZhuanPanView& view = OpenRoulette(world);
    const auto& items = view.FindInChildRequired<DuBoJiRotate>("Ring").Items();
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0]->GaiLuRange, 10);
    EXPECT_EQ(items[1]->GaiLuRange, 30);
    EXPECT_EQ(items[2]->GaiLuRange, 90);
    EXPECT_EQ(items[3]->GaiLuRange, 100);
    EXPECT_EQ(items[7]->GaiLuRange, 100);
    EXPECT_EQ(FeaturesWorld::TextOf(view, "Slot0/Text"), "x5 min");
    EXPECT_EQ(FeaturesWorld::TextOf(view, "Slot2/Text"), "x7");
    EXPECT_TRUE(FeaturesWorld::Shown(view, "Slot2/3")) << "the stamina icon";
    EXPECT_FALSE(FeaturesWorld::Shown(view, "Slot2/0"));
    EXPECT_EQ(view.SpinState(), 0);
}

// The light runs, speeds up to 0.1 s a step, slows and stops on the drawn slot; the prize is granted once and
// the popup's claim closes the roulette.
TEST(ZhuanPanView, ASpinStopsWhereTheDrawSaysAndGrantsThatPrizeOnce)
{
    struct Case
    {
        int r;
        int slot;
    };
    for (const Case c : {Case{5, 0}, Case{25, 1}, Case{64, 2}, Case{95, 3}}) {
        SCOPED_TRACE(testing::Message() << "r = " << c.r);
        FeaturesWorld world;
        world.Test()->SetRandom(
            std::make_unique<ScriptedRandom>(std::deque<int>{c.r}, ScriptedRandom::WhenEmpty::RepeatLast));
        player_testing::EventLog log;
        log.Watch<game::Dispatcher::Param>("PermanentCantClick");
        log.Watch<game::DiamondLogArgs>("DiamondLog");
        log.Watch<game::GetGetGiftBoxArgs>("GetGetGiftBox");
        log.Watch<game::Dispatcher::Param>("ShowCoinsAni");
        game::GameManager::Instance().glod_second = game::Decimal(4);
        ZhuanPanView& view = OpenRoulette(world);
        const engine::Ref<ZhuanPanView> handle(view);
        DuBoJiRotate& ring = view.FindInChildRequired<DuBoJiRotate>("Ring");
        const std::int32_t diamonds = PlayerModel::Instance().Diamond();
        const std::int32_t stamina = PlayerModel::Instance().Stamina();
        const game::Decimal gold = PlayerModel::Instance().Gold();

        world.Press(FeaturesWorld::ButtonAt(view, "btnReward"));
        EXPECT_FALSE(view.CanClose());
        ASSERT_EQ(log.Payloads<game::Dispatcher::Param>("PermanentCantClick").size(), 1u);
        EXPECT_EQ(log.Payloads<game::Dispatcher::Param>("PermanentCantClick")[0].intValue, 0);
        world.Press(FeaturesWorld::ButtonAt(view, "btnBack"));
        EXPECT_TRUE(handle) << "the back button is inert while the ring turns";

        float fastest = 1.0f;
        ASSERT_TRUE(world.Test().RunUntil([&] {
            fastest = std::min(fastest, ring.SpeedTime());
            return ring.State() == DuBoJiRotate::DuBoJiState::Stop;
        }));
        EXPECT_FLOAT_EQ(fastest, 0.1f);
        EXPECT_EQ(ring.CurIndex(), c.slot);
        EXPECT_TRUE(world.Test().RunUntil([&] { return world.IsOpen("WindowsView"); }, 120));
        EXPECT_EQ(PlayerModel::Instance().ZhuanPanAdNum(), 1);
        EXPECT_EQ(view.SpinState(), 1) << "the five-minute gap starts";

        if (c.slot == 0) {
            EXPECT_EQ(PlayerModel::Instance().Gold(), gold + game::Decimal(4 * 5 * 60));
        } else if (c.slot == 1) {
            EXPECT_EQ(PlayerModel::Instance().Diamond(), diamonds + 10);
            ASSERT_EQ(log.Count("DiamondLog"), 1u);
            EXPECT_EQ(log.Payloads<game::DiamondLogArgs>("DiamondLog")[0].sourceId, 5);
        } else if (c.slot == 2) {
            EXPECT_EQ(PlayerModel::Instance().Stamina(), stamina + 7);
        }
        const std::int32_t boxes = PlayerModel::Instance().GiftBoxNum();
        world.Claim();
        // The gift box comes with the claim; gold sends its coin flight then.
        EXPECT_EQ(PlayerModel::Instance().GiftBoxNum() > boxes, c.slot == 3);
        EXPECT_EQ(log.Count("GetGetGiftBox"), c.slot == 3 ? 1u : 0u);
        EXPECT_EQ(log.Count("ShowCoinsAni"), c.slot == 0 ? 1u : 0u);
        world.Test().RunFrames(2);
        EXPECT_FALSE(handle) << "the claim closes the roulette";
        EXPECT_EQ(log.Payloads<game::Dispatcher::Param>("PermanentCantClick").back().intValue, 1);
    }
}

TEST(ZhuanPanView, TheGapAndTheDailyCapHoldTheSpinButton)
{
    struct Case
    {
        double since;
        int spins;
        int state;
        const char* time;
    };
    const Case cases[] = {
        {298.5, 0, 1, "00:01"},
        {299.5, 0, 0, nullptr},
        {9.5, 2, 1, "04:50"},
        {1e6, 5, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.since << " s after a spin, " << c.spins << " spins today");
        FeaturesWorld world;
        ZhuanPanView& view = OpenRoulette(world, c.since, c.spins);
        EXPECT_EQ(view.SpinState(), c.state);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(FeaturesWorld::Shown(view, "btnReward/State" + std::to_string(s)), s == c.state);
        }
        if (c.time != nullptr) {
            EXPECT_EQ(FeaturesWorld::TextOf(view, "btnReward/State1/txtTime"), c.time);
        }
        world.Press(FeaturesWorld::ButtonAt(view, "btnReward"));
        EXPECT_EQ(PlayerModel::Instance().ZhuanPanAdNum(), c.spins);
        EXPECT_EQ(view.CanClose(), c.state != 0) << "only a ready button starts a spin";
    }
}

TEST(ZhuanPanView, AWaitingButtonBecomesReadyWhenTheGapEnds)
{
    FeaturesWorld world;
    ZhuanPanView& view = OpenRoulette(world, 298.5);
    ASSERT_EQ(view.SpinState(), 1);
    world.Test().RunFor(1.05);
    EXPECT_EQ(FeaturesWorld::TextOf(view, "btnReward/State1/txtTime"), "00:00");
    EXPECT_EQ(view.SpinState(), 0);
}

TEST(ZhuanPanView, TheSpinCountIsPerDay)
{
    FeaturesWorld world;
    PlayerModel::Instance().SetZhuanPanAdNum(5);
    world.Models().Clock().SetLocal(engine::DateTime(2024, 5, 2, 9, 0, 0));
    world.Models().Restart();
    EXPECT_EQ(PlayerModel::Instance().ZhuanPanAdNum(), 0);
    ZhuanPanView& view = OpenRoulette(world, 1e6, PlayerModel::Instance().ZhuanPanAdNum());
    EXPECT_EQ(view.SpinState(), 0);
}
