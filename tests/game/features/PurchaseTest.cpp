#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/core/EventArgs.h"
#include "game/features/FeaturesTestSupport.h"
#include "game/features/IAPView.h"
#include "game/features/SafeBoxView.h"
#include "game/features/StorePurchase.h"
#include "game/features/Verification.h"
#include "game/model/PlayerModel.h"
#include "game/model/Product.h"
#include "game/model/ProductModel.h"
#include "game/model/Safebox.h"
#include "game/model/UserModel.h"
#include "game/sdk/DesktopBridge.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using features_testing::FeaturesWorld;
using game::IAPView;
using game::PlayerModel;
using game::ProductModel;
using game::SafeBoxView;
using game::Verification;

namespace {

game::Safebox& BoxAt(std::int32_t diamonds, std::int32_t stage)
{
    game::Safebox& box = PlayerModel::Instance().Safebox();
    box.SetLocked(false);
    box.SetDiamond(diamonds);
    box.SetSafeBoxTYPE(stage);
    return box;
}

bool CloseEnabled(const game::UIBase& window, const std::string& path = "btnClose")
{
    return FeaturesWorld::ButtonAt(window, path).Interactable() && game::UIMgr::Instance().CanBack();
}

} // namespace

TEST(SafeBoxView, EachStageShowsItsPanelWithTheBoxsDiamonds)
{
    struct Case
    {
        int stage;
        const char* panel;
        int diamonds;
    };
    const Case cases[] = {{1, "m_FristShow", 150},
                          {2, "m_DontShop", 175},
                          {3, "m_CanShop", 350},
                          {4, "m_Alled", 575},
                          {5, "m_LastTime", 575}};
    const char* panels[] = {"m_FristShow", "m_DontShop", "m_CanShop", "m_Alled", "m_LastTime"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        FeaturesWorld world;
        BoxAt(c.diamonds, c.stage).SetVanishTime(engine::DateTime::Now().AddSeconds(48 * 3600));
        SafeBoxView& view = world.Open<SafeBoxView>("SafeBoxView", c.stage);
        world.Test().RunFor(0.7);
        for (const char* panel : panels) {
            EXPECT_EQ(FeaturesWorld::Shown(view, panel), std::string(panel) == c.panel) << panel;
        }
        EXPECT_EQ(FeaturesWorld::TextOf(view, "txtDiamond0"), std::to_string(c.diamonds));
        if (c.stage == 2) {
            EXPECT_EQ(FeaturesWorld::TextOf(view, "txtDiamondJindu_Dont"), "175/350");
            EXPECT_NEAR(FeaturesWorld::PartAs<engine::Image>(view, "imgJindu_Dont").FillAmount(), 0.5f, 1e-4);
        }
        if (c.stage == 4) {
            EXPECT_EQ(FeaturesWorld::TextOf(view, "txtTime"), "48:00");
        }
        if (c.stage >= 3) {
            const char* buy[] = {"btnCanShopOpen", "btnAlledOpen", "btnLastTimeOpen"};
            EXPECT_EQ(FeaturesWorld::TextOf(view, std::string(buy[c.stage - 3]) + "/Text"), "Open $ 2.99");
        }
    }
}

TEST(SafeBoxView, TheFullCountdownTicksEveryMinute)
{
    FeaturesWorld world;
    world.Test().SetWallClockFollowsFrames(true);
    BoxAt(575, 4).SetVanishTime(engine::DateTime::Now().AddSeconds(125));
    SafeBoxView& view = world.Open<SafeBoxView>("SafeBoxView", 4);
    EXPECT_EQ(FeaturesWorld::TextOf(view, "txtTime"), "00:02");
    world.Test().RunFor(61.0);
    EXPECT_EQ(FeaturesWorld::TextOf(view, "txtTime"), "00:01");
    world.Test().RunFor(120.0);
    EXPECT_EQ(FeaturesWorld::TextOf(view, "txtTime"), "00:00");
}

// On the desktop no store exists: the purchase fails at once, the toast says so, nothing is granted, and the
// window can still be closed by its button and by the back key.
TEST(StorePurchase, TheDesktopFailsAtOnceAndLeavesEveryWindowClosable)
{
    FeaturesWorld world;
    player_testing::EventLog log;
    log.Watch<game::SafeBoxLogArgs>("SafeBoxLog");
    log.Watch<game::BuyLogArgs>("BuyLog");
    BoxAt(400, 3);
    SafeBoxView& box = world.Open<SafeBoxView>("SafeBoxView", 3);
    world.Press(FeaturesWorld::ButtonAt(box, "btnCanShopOpen"));
    ASSERT_FALSE(world.Toasts().empty());
    EXPECT_EQ(world.Toasts().back(), game::DesktopBridge::kStoreUnavailable);
    EXPECT_EQ(PlayerModel::Instance().Safebox().Diamond(), 400);
    EXPECT_EQ(PlayerModel::Instance().Diamond(), 0);
    EXPECT_TRUE(CloseEnabled(box));
    EXPECT_EQ(log.Count("SafeBoxLog"), 1u) << "only the start record";
    world.Press(FeaturesWorld::ButtonAt(box, "btnClose"));
    world.Test().Frame();
    EXPECT_FALSE(world.IsOpen("SafeBoxView"));

    IAPView& shop = world.Open<IAPView>("IAPView", 1);
    ASSERT_EQ(shop.Packs().size(), 6u) << "the desktop lists every diamond pack";
    world.Press(FeaturesWorld::ButtonAt(shop, "IAPItem10002/btnClick"));
    EXPECT_EQ(world.Toasts().back(), game::DesktopBridge::kStoreUnavailable);
    EXPECT_EQ(PlayerModel::Instance().Diamond(), 0);
    EXPECT_FALSE(ProductModel::Instance().FindProduct(10002)->IsShoped());
    EXPECT_TRUE(CloseEnabled(shop));
    EXPECT_TRUE(Verification::Instance().vPayArgs().empty());
    const auto buys = log.Payloads<game::BuyLogArgs>("BuyLog");
    ASSERT_EQ(buys.size(), 2u);
    EXPECT_EQ(buys[1].type, 2);
    EXPECT_EQ(buys[1].sceneId, 1);
    EXPECT_EQ(buys[1].shopId, 10002);
    world.PressBack();
    world.Test().Frame();
    EXPECT_FALSE(world.IsOpen("IAPView"));
}

TEST(IAPView, PacksShowTheTiersPriceAndTheDeviceListsNone)
{
    {
        FeaturesWorld world;
        ProductModel::Instance().SetStair("2");
        IAPView& shop = world.Open<IAPView>("IAPView", 1);
        ASSERT_EQ(shop.Packs().size(), 6u);
        EXPECT_EQ(FeaturesWorld::TextOf(shop, "IAPItem10001/btnClick/txtPrice"), "$ 0.79");
        EXPECT_EQ(FeaturesWorld::TextOf(shop, "IAPItem10001/txtDiamond"), "100");
        EXPECT_FALSE(FeaturesWorld::Shown(shop, "IAPItem10001/Ribbon")) << "no discount, no ribbon";
        EXPECT_EQ(FeaturesWorld::TextOf(shop, "IAPItem10002/Ribbon/txtDiscount"), "+10%");
        EXPECT_TRUE(FeaturesWorld::Shown(shop, "IAPItem10002/Ribbon"));
        EXPECT_EQ(FeaturesWorld::TextOf(shop, "Gift/btnShop/txtPrice"), "$ 2.49");
    }
    FeaturesWorld phone(FeaturesWorld::Platform::Phone);
    IAPView& shop = phone.Open<IAPView>("IAPView", 1);
    EXPECT_TRUE(shop.Packs().empty());
}

TEST(IAPView, FreeDiamondsFiveADayFiveMinutesApart)
{
    FeaturesWorld world;
    world.Test().SetWallClockFollowsFrames(true);
    IAPView& shop = world.Open<IAPView>("IAPView", 1);
    engine::Button& free = FeaturesWorld::ButtonAt(shop, "btnADClick");
    EXPECT_EQ(FeaturesWorld::TextOf(shop, "txtNum"), "Free(0/5)");
    ASSERT_TRUE(free.Interactable());
    world.Press(free);
    EXPECT_EQ(PlayerModel::Instance().Diamond(), 3);
    EXPECT_EQ(FeaturesWorld::TextOf(shop, "txtNum"), "Free(1/5)");
    world.Claim();
    world.Test().Frame();
    const auto yellowFace = [&shop] {
        return FeaturesWorld::PartAs<engine::Image>(shop, "btnADClick/Button_yellow").Enabled();
    };
    EXPECT_FALSE(free.Interactable()) << "five minutes between videos";
    EXPECT_FALSE(yellowFace()) << "a waiting button looks grey";
    EXPECT_EQ(FeaturesWorld::TextOf(shop, "txtTime"), "05:00");
    world.Test().RunFor(1.0);
    EXPECT_EQ(FeaturesWorld::TextOf(shop, "txtTime"), "04:59");
    world.Test().RunFor(301.0);
    EXPECT_TRUE(free.Interactable());
    EXPECT_TRUE(yellowFace());
    EXPECT_FALSE(FeaturesWorld::Shown(shop, "txtTime"));

    PlayerModel::Instance().SetFreeVideoNum(5);
    free.Press();
    world.Test().RunFor(0.2);
    EXPECT_EQ(PlayerModel::Instance().Diamond(), 3) << "the sixth video of the day is refused";
}

TEST(IAPView, WithoutTheNetworkAPurchaseOpensTheNoNetworkPageOnly)
{
    FeaturesWorld world(FeaturesWorld::Platform::Phone);
    IAPView& shop = world.Open<IAPView>("IAPView", 1);
    engine::Reachability::SetOffline(true);
    world.Press(FeaturesWorld::ButtonAt(shop, "btnShop"));
    EXPECT_TRUE(world.Phone().Recorded().Pays.empty());
    EXPECT_TRUE(world.IsOpen("NoNetPanel"));
    EXPECT_TRUE(CloseEnabled(shop));
}

// The shop's buy buttons, the gift's and a pack's, each sound one click however the purchase goes on.
TEST(IAPView, EachBuyButtonClicksOnce)
{
    FeaturesWorld world;
    IAPView& shop = world.Open<IAPView>("IAPView", 1);
    auto& audio = dynamic_cast<engine::NullAudioBackend&>(engine::Audio::Backend());
    for (const char* button : {"btnShop", "IAPItem10001/btnClick"}) {
        SCOPED_TRACE(button);
        const auto before = static_cast<std::uint32_t>(audio.LastVoice());
        world.Press(FeaturesWorld::ButtonAt(shop, button));
        EXPECT_EQ(static_cast<std::uint32_t>(audio.LastVoice()) - before, 1u);
    }
}

// A connected store: while it is asked the window cannot be closed; paid, cancelled and failed each give the
// close button and the back key back, and only paid grants.
TEST(StorePurchase, TheStoresAnswersPaidCancelledAndFailed)
{
    enum class Answer
    {
        Paid,
        Cancelled,
        Failed
    };
    for (const Answer answer : {Answer::Paid, Answer::Cancelled, Answer::Failed}) {
        SCOPED_TRACE(static_cast<int>(answer));
        FeaturesWorld world(FeaturesWorld::Platform::Phone);
        player_testing::EventLog log;
        log.Watch<game::BuyLogArgs>("BuyLog");
        log.Watch<game::StoreArgs>("ShopLog");
        IAPView& shop = world.Open<IAPView>("IAPView", 5);
        world.Press(FeaturesWorld::ButtonAt(shop, "btnShop"));
        ASSERT_TRUE(world.Phone().PayPending());
        EXPECT_EQ(world.Phone().Recorded().Pays.back().first, "mergefire.gift.t1");
        EXPECT_FALSE(CloseEnabled(shop)) << "no close while the store is asked";

        if (answer == Answer::Paid) {
            world.Phone().PayPaid();
        } else if (answer == Answer::Cancelled) {
            world.Phone().PayCancelled();
        } else {
            world.Phone().PayFailed("Card declined.");
        }
        world.Test().Frame();
        EXPECT_TRUE(CloseEnabled(shop));
        const game::Product& gift = *ProductModel::Instance().FindProduct(ProductModel::kGiftProductID);
        if (answer == Answer::Paid) {
            EXPECT_TRUE(gift.IsShoped());
            EXPECT_TRUE(ProductModel::Instance().GiftShoped());
            EXPECT_TRUE(game::UserModel::Instance().RemoveAds());
            EXPECT_TRUE(game::UserModel::Instance().IsIAP());
            EXPECT_EQ(PlayerModel::Instance().Diamond(), gift.Diamond_ReceiveNum());
            EXPECT_TRUE(world.IsOpen("WindowsView"));
            EXPECT_TRUE(FeaturesWorld::Shown(shop, "imgShoped"));
            EXPECT_FALSE(FeaturesWorld::Shown(shop, "btnShop"));
            ASSERT_EQ(Verification::Instance().vPayArgs().size(), 1u);
            EXPECT_EQ(Verification::Instance().vPayArgs()[0].m_ProductCode, "mergefire.gift.t1");
            EXPECT_EQ(Verification::Instance().vPayArgs()[0].m_Amount, "2.99");
            EXPECT_EQ(Verification::Instance().vPayArgs()[0].m_Order_id, "GPA.1") << "the store's order id";
            EXPECT_EQ(log.Payloads<game::BuyLogArgs>("BuyLog").back().type, 3);
            EXPECT_EQ(log.Count("ShopLog"), 1u);
        } else {
            EXPECT_FALSE(gift.IsShoped());
            EXPECT_EQ(PlayerModel::Instance().Diamond(), 0);
            EXPECT_TRUE(Verification::Instance().vPayArgs().empty());
            EXPECT_EQ(world.Toasts().back(), answer == Answer::Cancelled ? game::ScriptedBridge::kCancelled
                                                                         : std::string("Card declined."));
            EXPECT_EQ(log.Count("ShopLog"), 0u);
        }
    }
}

TEST(StorePurchase, APaidSafeboxPaysOutAndLocksTheBox)
{
    FeaturesWorld world(FeaturesWorld::Platform::Phone);
    BoxAt(575, 4).SetVanishTime(engine::DateTime::Now().AddSeconds(3600));
    SafeBoxView& view = world.Open<SafeBoxView>("SafeBoxView", 4);
    const engine::Ref<SafeBoxView> handle(view);
    world.Press(FeaturesWorld::ButtonAt(view, "btnAlledOpen"));
    EXPECT_EQ(world.Phone().Recorded().Pays.back().first, "com.brasswolf.shootgame.qz2.99");
    EXPECT_FALSE(CloseEnabled(view));
    world.Phone().PayPaid();
    world.Test().Frame();
    EXPECT_EQ(PlayerModel::Instance().Diamond(), 575);
    const game::Safebox& box = PlayerModel::Instance().Safebox();
    EXPECT_TRUE(box.Locked());
    EXPECT_EQ(box.Diamond(), 150);
    EXPECT_EQ(box.SafeBoxTYPE(), 1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(FeaturesWorld::Exists("WindowsView"));
    EXPECT_TRUE(game::UIMgr::Instance().CanBack());
}

TEST(SafeBoxView, GivingUpTheLastChanceResetsAndLocksTheBox)
{
    for (const char* button : {"btnLoseDiamond", "btnClose"}) {
        SCOPED_TRACE(button);
        FeaturesWorld world;
        player_testing::EventLog log;
        log.Watch("SafeboxResetBox");
        BoxAt(575, 5);
        SafeBoxView& view = world.Open<SafeBoxView>("SafeBoxView", 5);
        world.Press(FeaturesWorld::ButtonAt(view, button));
        world.Test().Frame();
        const game::Safebox& box = PlayerModel::Instance().Safebox();
        EXPECT_EQ(box.Diamond(), 150);
        EXPECT_EQ(box.SafeBoxTYPE(), 1);
        EXPECT_TRUE(box.Locked());
        EXPECT_EQ(log.Count("SafeboxResetBox"), 1u);
    }
}

TEST(SafeBoxView, TheBackKeyDoesNothingHere)
{
    FeaturesWorld world;
    BoxAt(200, 2);
    world.Open<SafeBoxView>("SafeBoxView", 2);
    world.PressBack();
    EXPECT_TRUE(world.IsOpen("SafeBoxView"));
}

// A paid order stays stored until the pay server accepts its check, through a restart.
TEST(Verification, OpenOrdersSurviveARestart)
{
    testing_support::TempFolder folder;
    player_testing::ModelWorld world;
    const auto path = folder.Path() / "prefs.db";
    world.RestartOnStoreFile(path);
    Verification::ResetInstanceForTests();
    EXPECT_EQ(engine::PlayerPrefs::GetString(Verification::kKey, "missing"), "missing");
    Verification::Instance().Open({"mergefire.diamond1.t1", "GPA.1", "0.99"});
    Verification::Instance().Open({"mergefire.gift.t1", "GPA.2", "2.99"});

    world.RestartOnStoreFile(path);
    Verification::ResetInstanceForTests();
    ASSERT_EQ(Verification::Instance().vPayArgs().size(), 2u);
    EXPECT_EQ(Verification::Instance().vPayArgs()[1], (game::VPayArgs{"mergefire.gift.t1", "GPA.2", "2.99"}));
    Verification::Instance().Close("GPA.1");
    Verification::Instance().Close("GPA.2");
    EXPECT_EQ(engine::PlayerPrefs::GetString(Verification::kKey), "no");
    Verification::ResetInstanceForTests();
}

TEST(Verification, AStoredTextThatDoesNotReadIsKeptAside)
{
    const char* broken[] = {"{", "[]", R"({"vPayArgs": 3})", R"({"vPayArgs": [{"m_ProductCode": 1}]})"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        player_testing::ModelWorld world;
        engine::LogCapture captured;
        Verification::ResetInstanceForTests();
        engine::PlayerPrefs::SetString(Verification::kKey, text);
        EXPECT_TRUE(Verification::Instance().vPayArgs().empty());
        EXPECT_EQ(engine::PlayerPrefs::GetString(Verification::kUnreadableKey), text);
        EXPECT_TRUE(captured.Contains(engine::LogLevel::Error, "Verification"));
        Verification::ResetInstanceForTests();
    }
}
