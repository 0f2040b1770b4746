#include "game/board/RewardWindows.h"

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/board/GunWindowsTestSupport.h"
#include "game/board/RewardAddSpeedWindows.h"
#include "game/board/RewardHeChengUpWindows.h"
#include "game/board/Reward_Decimal_Windows.h"
#include "game/board/Reward_Offline_Windows.h"
#include "game/board/Reward_TryUse_Windows.h"
#include "game/config/Const.h"
#include "game/core/WindowArgs.h"
#include "game/model/UserModel.h"
#include "game/sdk/SDKBridge.h"
#include "game/sdk/ScriptedBridge.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using gun_windows_testing::GunWorld;

namespace {

// Stands in for the reward popup and the login and diamond-shop windows: keeps what it is shown with.
class RewardProbe : public game::UIBase
{
public:
    static void Reflect(engine::TypeBuilder<RewardProbe>& b) { b.Inherit<game::UIBase>(); }
    void Show(const game::UIArg& arg) override
    {
        if (auto* change = arg.IsPayload() ? arg.PayloadAs<game::AssetChangeArgs>() : nullptr) {
            m_Change = *change;
        }
        if (arg.IsInt()) {
            m_Int = arg.Int();
        }
    }
    game::AssetChangeArgs m_Change;
    int m_Int = -1;
};

void AddProbe(const std::string& name)
{
    engine::ComponentRegistry::Register<RewardProbe>("RewardProbe");
    engine::Resources::AddMemoryFile(
        "Resources/UI/" + name + ".json",
        R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "RewardProbe"}]})");
}

std::vector<std::pair<int, int>> VideoLogs(GunWorld& world)
{
    std::vector<std::pair<int, int>> logs;
    for (const auto& log : world.Events().Payloads<game::VideoLogArgs>(game::EventName::VideoLog)) {
        logs.emplace_back(log.showType, log.obj);
    }
    return logs;
}

bool IsOpen(const std::string& name)
{
    const std::vector<std::string> windows = GunWorld::Windows();
    return std::find(windows.begin(), windows.end(), name) != windows.end();
}

// Gift boxes waiting plus the guns they already dropped on the board (which starts empty).
int Boxes()
{
    const std::vector<std::int32_t> board = board_test::BoardWorld::Ids();
    return game::PlayerModel::Instance().GiftBoxNum() +
           static_cast<int>(
               std::count_if(board.begin(), board.end(), [](std::int32_t id) { return id != 0; }));
}

// The canvas draws parents before children and siblings in their order.
void DrawOrder(engine::Transform& root, std::vector<const engine::Transform*>& out)
{
    out.push_back(&root);
    for (int i = 0; i < root.ChildCount(); ++i) {
        DrawOrder(root.GetChild(i), out);
    }
}

bool DrawnOver(const engine::Transform& over, const engine::Transform& under)
{
    engine::Transform* root = &const_cast<engine::Transform&>(over);
    while (root->Parent()) {
        root = root->Parent().TryGet();
    }
    std::vector<const engine::Transform*> order;
    DrawOrder(*root, order);
    const auto at = [&order](const engine::Transform& t) {
        return std::find(order.begin(), order.end(), &t);
    };
    return at(under) != order.end() && at(over) > at(under);
}

bool Shown(const game::UIBase& window, const std::string& path)
{
    return window.FindChildRequired(path).ActiveInHierarchy();
}

class RewardWindowsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_World.Events().Watch<game::GetGetGiftBoxArgs>("GetGetGiftBox");
        m_World.Events().Watch("StartAccelerated");
        m_World.Events().Watch("ShowAcceleratedTime");
        AddProbe("WindowsView");
        AddProbe("Window_LoginThree");
        AddProbe("IAPView");
    }

    GunWorld m_World{10, {0}};
};

TEST_F(RewardWindowsTest, TheSupplyPackageIsGrantedOnceForAWatchedVideo)
{
    // A player who already took a package today sees the video button (not the login gift).
    game::PlayerModel::Instance().SetBox_Num(1);
    auto& window = m_World.Open<game::RewardWindows>("Window_Supply");
    EXPECT_TRUE(Shown(window, "btnReward"));
    EXPECT_FALSE(Shown(window, "btnRewardLogin"));
    const int boxes = Boxes();
    // The desktop answers a video as watched at once.
    m_World.Press(GunWorld::ButtonAt(window, "btnReward"));
    EXPECT_EQ(Boxes(), boxes + game::Const::Default_GiftBoxNum);
    EXPECT_EQ(game::PlayerModel::Instance().Box_Num(), 2);
    const auto gifts = m_World.Events().Payloads<game::GetGetGiftBoxArgs>("GetGetGiftBox");
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_TRUE(gifts[0].m_ShowFreeGunAni);
    EXPECT_EQ(VideoLogs(m_World), (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 2}}));
    EXPECT_FALSE(IsOpen("Window_Supply"));
}

TEST_F(RewardWindowsTest, AStartedOrFailedVideoGrantsNothing)
{
    game::PlayerModel::Instance().SetBox_Num(1);
    struct Case
    {
        const char* m_Window;
        int m_Type;
        bool m_Rewarded;
        std::vector<std::pair<int, int>> m_Logs;
    };
    const Case cases[] = {
        {"Window_Supply", 1, false, {{4, 2}}}, {"Window_Supply", 2, false, {}},
        {"Window_Supply", 3, false, {}},       {"Window_AddSpeed", 1, false, {{4, 4}}},
        {"Window_AddSpeed", 2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m_Window) + " " + std::to_string(c.m_Type));
        auto& window = m_World.Open<game::RewardWindows>(c.m_Window);
        m_World.Events().Clear();
        const int boxes = Boxes();
        if (auto* speed = dynamic_cast<game::RewardAddSpeedWindows*>(&window)) {
            speed->OnSpeedVideo(c.m_Type, c.m_Rewarded);
        } else {
            window.OnReward(std::string(window.PlacementName()), c.m_Type, c.m_Rewarded);
        }
        EXPECT_EQ(Boxes(), boxes);
        EXPECT_EQ(game::PlayerModel::Instance().AcceleratedNum(), 0);
        EXPECT_EQ(m_World.Events().Count("StartAccelerated"), 0u);
        EXPECT_EQ(VideoLogs(m_World), c.m_Logs);
        EXPECT_TRUE(IsOpen(c.m_Window));
        window.Close();
        m_World.Test().RunFrames(2);
    }
}

TEST_F(RewardWindowsTest, ANewPlayersSupplyWindowOffersTheLoginGiftInstead)
{
    auto& window = m_World.Open<game::RewardWindows>("Window_Supply");
    EXPECT_FALSE(Shown(window, "btnReward"));
    ASSERT_TRUE(Shown(window, "btnRewardLogin"));
    const int boxes = Boxes();
    // The desktop's social login counts as done at once.
    m_World.Press(GunWorld::ButtonAt(window, "btnRewardLogin"));
    EXPECT_EQ(Boxes(), boxes + game::Const::Default_GiftBoxNum);
    EXPECT_TRUE(game::UserModel::Instance().FacebookLogined);
    EXPECT_TRUE(game::UserModel::Instance().IsFacebookLoginRewarded());
    EXPECT_FALSE(IsOpen("Window_Supply"));
    // Taken once, it is not offered again.
    auto& again = m_World.Open<game::RewardWindows>("Window_Supply");
    EXPECT_TRUE(Shown(again, "btnReward"));
    EXPECT_FALSE(Shown(again, "btnRewardLogin"));
}

TEST_F(RewardWindowsTest, FiveBoostsADayThenTheDaysBonusOfThreeGuns)
{
    auto& window = m_World.OpenFromBoard<game::RewardAddSpeedWindows>("btnAddSpeed");
    game::PlayerModel& player = game::PlayerModel::Instance();
    for (int boost = 1; boost <= 5; ++boost) {
        SCOPED_TRACE(boost);
        m_World.Press(GunWorld::ButtonAt(window, "btnReward"));
        EXPECT_EQ(player.AcceleratedNum(), boost);
        EXPECT_EQ(m_World.Events().Count("StartAccelerated"), static_cast<std::size_t>(boost));
        for (int mark = 0; mark < 5; ++mark) {
            EXPECT_EQ(Shown(window, "Panel/Nums/Mark" + std::to_string(mark) + "/On"), mark < boost) << mark;
        }
    }
    EXPECT_FALSE(Shown(window, "btnReward"));
    EXPECT_FALSE(Shown(window, "btnDiamond"));
    EXPECT_EQ(GunWorld::TextOf(window, "txtDes"), "Come back tormorrow");
    ASSERT_TRUE(Shown(window, "btnCliam"));
    m_World.Press(GunWorld::ButtonAt(window, "btnCliam"));
    EXPECT_TRUE(player.AcceleratedNumReward());
    auto* popup = dynamic_cast<RewardProbe*>(game::UIMgr::Instance().TopWindow().TryGet());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(DrawnOver(popup->transform(), window.transform())) << "the popup shows over the boost window";
    EXPECT_EQ(popup->m_Change.m_AssetTypes, game::AssetTypes::Gun);
    EXPECT_EQ(popup->m_Change.intValue, 6);
    const int boxes = Boxes();
    popup->m_Change.closeAction();
    m_World.Test().RunFrames(2);
    EXPECT_EQ(Boxes(), boxes + 3);
    EXPECT_FALSE(IsOpen("Window_AddSpeed"));
    // Boost time is left: the board is told to show it.
    EXPECT_EQ(m_World.Events().Count("ShowAcceleratedTime"), 1u);
}

TEST_F(RewardWindowsTest, ABoostForDiamondsOrTheWayToMoreDiamonds)
{
    game::PlayerModel& player = game::PlayerModel::Instance();
    player.SetDiamond(15);
    auto& window = m_World.Open<game::RewardAddSpeedWindows>("Window_AddSpeed");
    m_World.Press(GunWorld::ButtonAt(window, "btnDiamond"));
    EXPECT_EQ(player.Diamond(), 5);
    EXPECT_EQ(player.AcceleratedNum(), 1);
    const auto spent = m_World.Events().Payloads<game::DiamondLogArgs>(game::EventName::DiamondLog);
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].type, 2);
    EXPECT_EQ(spent[0].sourceId, 2);
    EXPECT_EQ(spent[0].diamondNum, 10);

    // Too few diamonds: the login gift while it is open, else the diamond shop.
    m_World.Press(GunWorld::ButtonAt(window, "btnDiamond"));
    m_World.Test().RunFor(0.25);
    EXPECT_EQ(GunWorld::Windows().back(), "Window_LoginThree");
    EXPECT_EQ(player.AcceleratedNum(), 1);
    game::UIMgr::Instance().TopWindow()->Close();
    m_World.Test().RunFrames(2);
    game::UserModel::Instance().FacebookLogined = true;
    m_World.Press(GunWorld::ButtonAt(window, "btnDiamond"));
    auto* shop = dynamic_cast<RewardProbe*>(game::UIMgr::Instance().TopWindow().TryGet());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(GunWorld::Windows().back(), "IAPView");
    EXPECT_EQ(shop->m_Int, 3);
}

} // namespace

namespace {

// The merge-up offer for a merge into gun 3 (the upgrade would make gun 5), its upgrade counted.
class HeChengUpTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Window = &m_World.Open<game::RewardHeChengUpWindows>("RewardHeChengUpWindows");
        game::HeChengUpArgs args;
        args.currentWeaponID = 3;
        args.nextWeaponID = 5;
        args.action = [this] {
            ++m_Upgrades;
        };
        m_Window->Show(game::UIArg::Any(args));
        game::GameManager& manager = game::GameManager::Instance();
        manager.hechengNum = 9;
        manager.hechengTime = 4;
        manager.heChengTimeCD = 1.0f;
    }

    struct Pacing
    {
        int m_Num;
        int m_Time;
        float m_Cooldown;
        bool operator==(const Pacing&) const = default;
    };
    static Pacing PacingNow()
    {
        const game::GameManager& manager = game::GameManager::Instance();
        return {manager.hechengNum, manager.hechengTime, manager.heChengTimeCD};
    }

    GunWorld m_World{10, {0}};
    game::RewardHeChengUpWindows* m_Window = nullptr;
    int m_Upgrades = 0;
};

TEST_F(HeChengUpTest, AWatchedVideoThenOkUpgradesAndPacesTheNextOfferAfterFiveMerges)
{
    EXPECT_EQ(GunWorld::TextOf(*m_Window, "txtCurrentWeapon"), "LV.3\n" + GunWorld::Gun(3).WeaponName());
    EXPECT_EQ(GunWorld::TextOf(*m_Window, "txtNextWeapon"), "LV.5\n" + GunWorld::Gun(5).WeaponName());
    EXPECT_FALSE(Shown(*m_Window, "Panel/btnClose"));
    m_World.Press(GunWorld::ButtonAt(*m_Window, "btnReward"));
    EXPECT_EQ(PacingNow(), (Pacing{5, 0, 60.0f}));
    EXPECT_NEAR(game::GameManager::Instance().lastHeChengTime, engine::Time::GameTime(), 0.3f);
    EXPECT_FALSE(Shown(*m_Window, "Panel/Selected"));
    EXPECT_TRUE(Shown(*m_Window, "Panel/OK"));
    EXPECT_EQ(m_Upgrades, 0);
    m_World.Press(GunWorld::ButtonAt(*m_Window, "btnOK"));
    EXPECT_EQ(m_Upgrades, 1);
    EXPECT_FALSE(IsOpen("RewardHeChengUpWindows"));
    EXPECT_EQ(VideoLogs(m_World), (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(HeChengUpTest, NoThanksDeclinesEvenAfterTheVideoAndWaitsLonger)
{
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched);
        if (watched) {
            m_Window = &m_World.Open<game::RewardHeChengUpWindows>("RewardHeChengUpWindows");
            game::HeChengUpArgs args;
            args.currentWeaponID = 3;
            args.nextWeaponID = 5;
            args.action = [this] {
                ++m_Upgrades;
            };
            m_Window->Show(game::UIArg::Any(args));
            m_World.Press(GunWorld::ButtonAt(*m_Window, "btnReward"));
        }
        // "No thanks" shows after 1.5 s.
        m_World.Test().RunFor(1.6);
        ASSERT_TRUE(Shown(*m_Window, "Panel/btnClose"));
        m_World.Press(GunWorld::ButtonAt(*m_Window, "btnClose"));
        EXPECT_EQ(PacingNow(), (Pacing{2, 0, 180.0f}));
        EXPECT_EQ(m_Upgrades, 0);
        EXPECT_FALSE(IsOpen("RewardHeChengUpWindows"));
    }
}

TEST_F(HeChengUpTest, AStartedOrFailedVideoChangesNothing)
{
    m_World.Events().Clear();
    m_Window->OnReward(std::string("reward_luckybox"), 1, false);
    m_Window->OnReward(std::string("reward_luckybox"), 2, false);
    m_Window->OnReward(std::string("reward_luckybox"), 3, false);
    EXPECT_EQ(PacingNow(), (Pacing{9, 4, 1.0f}));
    EXPECT_TRUE(Shown(*m_Window, "Panel/Selected"));
    EXPECT_EQ(VideoLogs(m_World), (std::vector<std::pair<int, int>>{{4, 3}}));
}

} // namespace

namespace {

TEST(LoginGiftWindow, TheLoginGiftPaysAHundredDiamondsOnce)
{
    GunWorld world(10, {0});
    AddProbe("WindowsView");
    auto& window = world.Open<game::RewardWindows>("Window_LoginThree");
    EXPECT_EQ(window.Type(), game::RewardWindowType::LoginReward);
    game::PlayerModel::Instance().SetDiamond(7);
    // The desktop has no social network: the login counts as done at once.
    world.Press(GunWorld::ButtonAt(window, "btnReward"));
    EXPECT_EQ(game::PlayerModel::Instance().Diamond(), 107);
    EXPECT_TRUE(game::UserModel::Instance().FacebookLogined);
    EXPECT_TRUE(game::UserModel::Instance().IsFacebookLoginRewarded());
    EXPECT_FALSE(IsOpen("Window_LoginThree"));
    engine::Ref<engine::GameObject> shown = engine::GameObject::Find("WindowsView");
    ASSERT_TRUE(shown);
    auto* popup = shown->GetComponent<RewardProbe>().TryGet();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_Change.m_ChangeNuml, 100);
    EXPECT_EQ(popup->m_Change.m_surplus, 107);
    EXPECT_EQ(popup->m_Change.m_AssetTypes, game::AssetTypes::Diamond);
    EXPECT_TRUE(world.Events().Payloads<game::VideoLogArgs>(game::EventName::VideoLog).empty());
}

} // namespace

namespace {

// The offline window offering 1,000 coins; its close callback notes the gold it saw.
class OfflineWindowTest : public testing::Test
{
protected:
    void Open()
    {
        AddProbe("IAPView");
        game::PlayerModel::Instance().SetGold(game::Decimal(50));
        m_Window = &m_World.Open<game::Reward_Offline_Windows>("Window_Offline");
        m_Window->m_CloseAction = [this] {
            m_GoldAtClose = game::PlayerModel::Instance().Gold();
        };
        m_Window->Show(game::UIArg::Any(game::Decimal(1000)));
    }
    static game::Decimal Gold() { return game::PlayerModel::Instance().Gold(); }

    GunWorld m_World{10, {0}};
    game::Reward_Offline_Windows* m_Window = nullptr;
    std::optional<game::Decimal> m_GoldAtClose;
};

TEST_F(OfflineWindowTest, ClosingPaysTheOfferOnceAfterTheOpeningSequenceGoesOn)
{
    Open();
    EXPECT_EQ(GunWorld::TextOf(*m_Window, "txtGold"),
              game::ExtendTool::GetFormatCoinDaXie(game::Decimal(1000)));
    EXPECT_EQ(GunWorld::TextOf(*m_Window, "txtRewardNum"),
              game::ExtendTool::GetFormatCoinDaXie(game::Decimal(3000)));
    m_World.Press(GunWorld::ButtonAt(*m_Window, "btnClaim"));
    EXPECT_EQ(m_GoldAtClose, game::Decimal(50));
    EXPECT_EQ(Gold(), game::Decimal(1050));
    m_World.Test().RunFrames(5);
    EXPECT_EQ(Gold(), game::Decimal(1050));
    EXPECT_FALSE(IsOpen("Window_Offline"));
    EXPECT_EQ(VideoLogs(m_World), (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(OfflineWindowTest, AWatchedVideoPaysThreeTimesOnce)
{
    Open();
    m_World.Press(GunWorld::ButtonAt(*m_Window, "btnReward"));
    EXPECT_EQ(Gold(), game::Decimal(3050));
    EXPECT_FALSE(IsOpen("Window_Offline"));
    EXPECT_EQ(VideoLogs(m_World), (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}}));
}

TEST_F(OfflineWindowTest, StartedOrFailedVideosPayNothingAndTheWindowStays)
{
    Open();
    m_World.Events().Clear();
    for (const int type : {1, 2}) {
        m_Window->OnReward(std::string("reward_offlineearning"), type, false);
    }
    m_Window->OnReward(std::string("reward_offlineearning"), 3, false);
    EXPECT_EQ(Gold(), game::Decimal(50));
    EXPECT_EQ(m_Window->Amount(), game::Decimal(1000));
    EXPECT_TRUE(IsOpen("Window_Offline"));
    EXPECT_EQ(VideoLogs(m_World), (std::vector<std::pair<int, int>>{{4, 1}}));
}

TEST_F(OfflineWindowTest, FiveDiamondsTripleTheOfferOrOpenTheDiamondShop)
{
    Open();
    game::PlayerModel::Instance().SetDiamond(4);
    m_World.Press(GunWorld::ButtonAt(*m_Window, "btnDiamond"));
    EXPECT_EQ(GunWorld::Windows().back(), "IAPView");
    auto* shop = dynamic_cast<RewardProbe*>(game::UIMgr::Instance().TopWindow().TryGet());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_Int, 2);
    shop->Close();
    m_World.Test().RunFrames(2);
    game::PlayerModel::Instance().SetDiamond(7);
    m_World.Press(GunWorld::ButtonAt(*m_Window, "btnDiamond"));
    EXPECT_EQ(game::PlayerModel::Instance().Diamond(), 2);
    EXPECT_EQ(Gold(), game::Decimal(3050));
    const auto spent = m_World.Events().Payloads<game::DiamondLogArgs>(game::EventName::DiamondLog);
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0].sourceId, 1);
    EXPECT_EQ(spent[0].diamondNum, 5);
}

} // namespace

namespace {

TEST(StaminaRewardWindow, AWatchedVideoGivesTheAdStaminaOnceAndCloses)
{
    GunWorld world(10, {0});
    game::PlayerModel::Instance().SetStamina(3);
    auto& window = world.Open<game::RewardWindows>("Window_AddStamina");
    EXPECT_EQ(window.Type(), game::RewardWindowType::AddStamina);
    world.Press(GunWorld::ButtonAt(window, "btnReward"));
    EXPECT_EQ(game::PlayerModel::Instance().Stamina(), 3 + game::Const::Default_AdReward_Stamina);
    EXPECT_FALSE(IsOpen("Window_AddStamina"));
}

TEST(GunTrialWindow, ItPausesTheGameAndAWatchedVideoReplaysTheLevelWithTheTrialGun)
{
    GunWorld world(10, {0});
    auto& window = world.Open<game::Reward_TryUse_Windows>("Reward_TryUse_Windows");
    game::TryGunArgs args;
    args.id = 8;
    args.des = "A rifle for this level";
    window.Show(game::UIArg(args));
    EXPECT_EQ(window.TryId(), 8);
    EXPECT_EQ(GunWorld::TextOf(window, "txtWeaponDes"), "A rifle for this level");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Shown(window, "Panel/btnClose"));
    world.Test().RunFor(1.6);
    EXPECT_TRUE(Shown(window, "Panel/btnClose"));
    // Started and failed answers change nothing.
    window.OnReward(std::string("reward_guntrial"), 1, false);
    window.OnReward(std::string("reward_guntrial"), 2, false);
    EXPECT_FALSE(game::GameManager::Instance().isTry);
    world.Press(GunWorld::ButtonAt(window, "btnReward"));
    world.Test().RunFrames(3);
    EXPECT_TRUE(game::GameManager::Instance().isTry);
    EXPECT_EQ(game::GameManager::Instance().showTryWeaponCD, 300.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(VideoLogs(world), (std::vector<std::pair<int, int>>{{1, 9}, {4, 9}, {2, 9}, {3, 9}}));
}

} // namespace

namespace {

TEST(CoinRewardWindow, AWatchedVideoPaysTheShownCoinsOnce)
{
    GunWorld world(10, {0});
    game::PlayerModel::Instance().SetGold(game::Decimal(10));
    auto& window = world.Open<game::Reward_Decimal_Windows>("Reward_Decimal_Windows");
    window.Show(game::UIArg::Any(game::Decimal(2500)));
    EXPECT_EQ(GunWorld::TextOf(window, "txtNum"), game::ExtendTool::GetFormatCoin(game::Decimal(2500), 1));
    window.OnReward(std::string(), 1, false);
    window.OnReward(std::string(), 2, false);
    EXPECT_EQ(game::PlayerModel::Instance().Gold(), game::Decimal(10));
    world.Press(GunWorld::ButtonAt(window, "btnReward"));
    world.Test().RunFrames(3);
    EXPECT_EQ(game::PlayerModel::Instance().Gold(), game::Decimal(2510));
    EXPECT_FALSE(IsOpen("Reward_Decimal_Windows"));
}

} // namespace

namespace {

// The phone's path: the scripted device bridge answers the video as started, failed, then watched (twice).
TEST(RewardWindowsOnThePhone, OnlyTheWatchedAnswerGrantsAndOnlyOnce)
{
    GunWorld world(10, {0});
    auto bridge = std::make_unique<game::ScriptedBridge>();
    game::ScriptedBridge& device = *bridge;
    device.SetIsWindows(false);
    auto previous = game::SDKBridge::Install(std::move(bridge));
    game::PlayerModel::Instance().SetBox_Num(1);
    auto& window = world.Open<game::RewardWindows>("Window_Supply");
    world.Events().Watch<game::GetGetGiftBoxArgs>("GetGetGiftBox");
    const int boxes = Boxes();
    world.Press(GunWorld::ButtonAt(window, "btnReward"));
    device.VideoStarted();
    device.VideoFailed();
    world.Test().RunFrames(2);
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_TRUE(IsOpen("Window_Supply"));
    world.Press(GunWorld::ButtonAt(window, "btnReward"));
    device.VideoRewarded();
    world.Test().RunFrames(3);
    device.VideoRewarded();
    world.Test().RunFrames(3);
    EXPECT_EQ(Boxes(), boxes + game::Const::Default_GiftBoxNum);
    EXPECT_EQ(world.Events().Count("GetGetGiftBox"), 1u);
    EXPECT_FALSE(IsOpen("Window_Supply"));
    EXPECT_EQ(VideoLogs(world), (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {4, 2}, {2, 2}, {3, 2}}));
    game::SDKBridge::Install(std::move(previous));
}

} // namespace
