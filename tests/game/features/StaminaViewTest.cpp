#include "game/features/StaminaView.h"

#include "game/core/EventArgs.h"
#include "game/features/FeaturesTestSupport.h"
#include "game/model/PlayerModel.h"

#include <gtest/gtest.h>

using features_testing::FeaturesWorld;
using game::PlayerModel;
using game::StaminaView;

TEST(StaminaRules, EachVideoOfTheDayIsWorthMoreThanTheOneBefore)
{
    const int worth[] = {2, 3, 4, 5, 12, 0, 0};
    for (int watched = 0; watched < 7; ++watched) {
        EXPECT_EQ(StaminaView::VideoStamina(watched), worth[watched]) << watched << " videos watched";
    }
    EXPECT_EQ(StaminaView::VideoStamina(-1), 0);
}

// Five videos give 2, 3, 4, 5 and 12 stamina; the sixth is refused and the window reads "Come back tomorrow".
TEST(StaminaView, FiveVideosADayEachGrantedOnceThenTheButtonGreys)
{
    FeaturesWorld world;
    player_testing::EventLog log;
    log.Watch<game::VideoLogArgs>("VideoLog");
    log.Watch("StaminaViewOPEN");
    StaminaView& view = world.Open<StaminaView>("StaminaView");
    EXPECT_EQ(log.Count("StaminaViewOPEN"), 1u);
    EXPECT_EQ(FeaturesWorld::TextOf(view, "txtNum"), "(0/5)");
    EXPECT_EQ(FeaturesWorld::TextOf(view, "txtAddNum"), "2");

    const int worth[] = {2, 3, 4, 5, 12};
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(testing::Message() << "video " << n + 1);
        const std::int32_t before = PlayerModel::Instance().Stamina();
        world.Press(FeaturesWorld::ButtonAt(view, "btnReward"));
        EXPECT_EQ(PlayerModel::Instance().Stamina(), before + worth[n]);
        EXPECT_EQ(PlayerModel::Instance().StaminaAdTime(), n + 1);
        EXPECT_TRUE(FeaturesWorld::Shown(view, "Pips/Pip" + std::to_string(n) + "/Grid"));
        EXPECT_FALSE(FeaturesWorld::Shown(view, "btnReward")) << "hidden while the popup covers the window";
        world.Claim();
        EXPECT_TRUE(FeaturesWorld::Shown(view, "btnReward"));
        EXPECT_EQ(FeaturesWorld::TextOf(view, "txtNum"), "(" + std::to_string(n + 1) + "/5)");
    }
    EXPECT_EQ(FeaturesWorld::TextOf(view, "txtDes"), "Come back tomorrow");
    EXPECT_EQ(FeaturesWorld::TextOf(view, "txtAddNum"), "2");
    EXPECT_EQ(FeaturesWorld::SpriteOf(view, "btnReward"), "button_gray");

    const std::int32_t capped = PlayerModel::Instance().Stamina();
    world.Press(FeaturesWorld::ButtonAt(view, "btnReward"));
    EXPECT_EQ(PlayerModel::Instance().Stamina(), capped);
    EXPECT_FALSE(world.IsOpen("WindowsView"));
    // Offer, click, reward for each of the five videos; the refused sixth reports nothing.
    const auto videos = log.Payloads<game::VideoLogArgs>("VideoLog");
    ASSERT_EQ(videos.size(), 11u);
    EXPECT_EQ(videos[0].showType, 1);
    EXPECT_EQ(videos[1].showType, 2);
    EXPECT_EQ(videos[2].showType, 3);
    EXPECT_EQ(videos[2].obj, 6);
}

TEST(StaminaView, TheVideoCountStartsAgainOnTheNextDay)
{
    FeaturesWorld world;
    PlayerModel::Instance().SetStaminaAdTime(5);
    world.Models().Clock().SetLocal(engine::DateTime(2024, 5, 2, 8, 0, 0));
    world.Models().Restart();
    StaminaView& view = world.Open<StaminaView>("StaminaView");
    EXPECT_EQ(FeaturesWorld::TextOf(view, "txtNum"), "(0/5)");
    EXPECT_EQ(FeaturesWorld::TextOf(view, "txtAddNum"), "2");
}

TEST(StaminaView, EightyDiamondsBuyTenStaminaAndFewerOpenTheShop)
{
    struct Case
    {
        int diamonds;
        bool bought;
    };
    for (const Case c : {Case{80, true}, Case{200, true}, Case{79, false}}) {
        SCOPED_TRACE(testing::Message() << c.diamonds << " diamonds");
        FeaturesWorld world;
        player_testing::EventLog log;
        log.Watch<game::DiamondLogArgs>("DiamondLog");
        PlayerModel::Instance().SetDiamond(c.diamonds);
        const std::int32_t stamina = PlayerModel::Instance().Stamina();
        StaminaView& view = world.Open<StaminaView>("StaminaView");
        const engine::Ref<StaminaView> handle(view);
        world.Press(FeaturesWorld::ButtonAt(view, "btnDiamond"));
        world.Test().Frame();
        EXPECT_EQ(PlayerModel::Instance().Diamond(), c.bought ? c.diamonds - 80 : c.diamonds);
        EXPECT_EQ(PlayerModel::Instance().Stamina(), c.bought ? stamina + 10 : stamina);
        EXPECT_EQ(bool(handle), !c.bought) << "a purchase closes the window; a refused one keeps it";
        EXPECT_EQ(world.IsOpen("IAPView"), !c.bought);
        EXPECT_EQ(FeaturesWorld::Exists("WindowsView"), c.bought);
        EXPECT_EQ(log.Count("DiamondLog"), c.bought ? 1u : 0u);
        if (c.bought) {
            const auto sent = log.Payloads<game::DiamondLogArgs>("DiamondLog")[0];
            EXPECT_EQ(sent.type, 2);
            EXPECT_EQ(sent.sourceId, 3);
            EXPECT_EQ(sent.diamondNum, 80);
        }
    }
}

TEST(StaminaView, TheBackKeyClosesItAndTheCloseIsReported)
{
    FeaturesWorld world;
    player_testing::EventLog log;
    log.Watch("StaminaViewCLOSE");
    world.Open<StaminaView>("StaminaView");
    world.PressBack();
    world.Test().Frame();
    EXPECT_FALSE(world.IsOpen("StaminaView"));
    EXPECT_EQ(log.Count("StaminaViewCLOSE"), 1u);
}
