#include "game/battle/OverView.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/battle/BezierDrawLine.h"
#include "game/core/Dispatcher.h"
#include "game/core/EconomyArgs.h"
#include "game/core/EventArgs.h"
#include "game/main/SceneTestSupport.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/UserModel.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKBridge.h"
#include "game/sdk/ScriptedBridge.h"
#include "game/session/GameManager.h"
#include "game/ui/UIMgr.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for the windows the result screen opens (safebox, stamina, asset change, rating): it records
// which was opened with what.
class RecordedWindow final : public game::UIBase
{
public:
    struct Opening
    {
        std::string name;
        std::int32_t stage = -1;
        std::int32_t diamonds = -1;
    };
    static inline std::vector<Opening> s_Opened;
    static inline std::function<void()> s_LastCloseAction;

    static void Reflect(engine::TypeBuilder<RecordedWindow>& builder) { builder.Inherit<game::UIBase>(); }

    void Show(const game::UIArg& arg) override
    {
        Opening opening{gameObject().Name()};
        if (arg.IsInt()) {
            opening.stage = arg.Int();
        } else if (const auto* change = arg.PayloadAs<game::AssetChangeArgs>()) {
            opening.diamonds = change->m_ChangeNuml;
            s_LastCloseAction = change->closeAction;
        }
        s_Opened.push_back(opening);
    }

protected:
    void OnAwake() override { s_Opened.push_back({gameObject().Name()}); }
};

std::vector<std::string> OpenedNames()
{
    std::vector<std::string> names;
    for (const RecordedWindow::Opening& opening : RecordedWindow::s_Opened) {
        names.push_back(opening.name);
    }
    return names;
}

// The battle scene with stand-ins for the windows of other features, and the result screen opened as the
// battle's end opens it.
class ResultWorld
{
public:
    ResultWorld()
    {
        engine::ComponentRegistry::Register<RecordedWindow>("RecordedWindow");
        for (const char* name : {"SafeBoxView", "StaminaView", "WindowsView", "RateView"}) {
            engine::Resources::AddMemoryFile(std::string("Resources/UI/") + name + ".json",
                                             std::string(R"({"name": ")") + name +
                                                 R"(", "components": [{"type": "RectTransform"}, )"
                                                 R"({"type": "RecordedWindow"}]})");
        }
        RecordedWindow::s_Opened.clear();
        RecordedWindow::s_LastCloseAction = nullptr;
        m_World.Load("BattleScene");
    }
    ~ResultWorld()
    {
        RecordedWindow::s_Opened.clear();
        RecordedWindow::s_LastCloseAction = nullptr;
    }

    scene_test::SceneWorld& World() { return m_World; }
    testing_support::TestRuntime& Test() { return m_World.Test(); }

    // Opens the result screen with `result` (after a frame, as the scene does) and runs `seconds`.
    game::OverView& Open(const game::OverArgs& result, double seconds)
    {
        game::OverArgs copy = result;
        game::Dispatcher::Instance().Notify("GameOverShowView", copy);
        Test().RunFor(seconds);
        engine::Ref<game::OverView> view = engine::Object::FindObjectOfType<game::OverView>();
        EXPECT_TRUE(view);
        return *view;
    }

    static bool Shown(const std::string& path)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find(path);
        return object && object->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& path)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find(path);
        engine::Ref<engine::Text> text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }

private:
    scene_test::SceneWorld m_World;
};

game::OverArgs Win(std::int32_t levelID, std::int32_t before, std::int32_t after)
{
    game::OverArgs result;
    result.isWin = true;
    result.levelID = levelID;
    result.gold = 123;
    result.diamondBefore = before;
    result.diamond = after;
    result.killNum = 7;
    result.timer = 75;
    result.headShot = "42.8%";
    return result;
}

void OpenBox(std::int32_t stage, std::int32_t diamonds)
{
    game::Safebox& box = game::PlayerModel::Instance().Safebox();
    box.SetLocked(false);
    box.SetSafeBoxTYPE(stage);
    box.SetDiamond(diamonds);
}

} // namespace

TEST(OverView, WinPanelsFollowTheLevelTestsAndTheSafebox)
{
    struct Case
    {
        const char* what;
        std::int32_t levelID;
        bool boxOpen;
        bool socialDone;
        // Shown after the sequence: bonus, no-thanks, back of the group.
        bool bonus, noThanks, back;
        const char* icon; // the bonus look's child that shows ("" when no bonus)
        const char* num;
    };
    const Case cases[] = {
        {"even level, open box: video bonus", 10014, true, true, true, true, false, "ad", "5"},
        {"odd level, open box: only the way back", 10013, true, true, false, false, true, "", ""},
        {"fourth level, never logged in: social bonus", 10016, true, false, true, true, false, "pz", "50"},
        {"fourth level, already rewarded: video bonus", 10016, true, true, true, true, false, "ad", "5"},
        {"locked box, even level: group without box", 10004, false, true, true, true, false, "ad", "5"},
        {"locked box, odd level", 10003, false, true, false, false, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultWorld world;
        if (c.boxOpen) {
            OpenBox(2, 200);
        }
        game::UserModel::Instance().SetIsFacebookLoginRewarded(c.socialDone);
        world.Open(Win(c.levelID, 175, 200), 3.6);

        const std::string group = c.boxOpen ? "HasBox" : "NoBox";
        EXPECT_TRUE(ResultWorld::Shown("go_Win/" + group));
        EXPECT_FALSE(ResultWorld::Shown(std::string("go_Win/") + (c.boxOpen ? "NoBox" : "HasBox")));
        EXPECT_EQ(ResultWorld::Shown("go_Win/Panel/Go_Box"), c.boxOpen);
        EXPECT_EQ(ResultWorld::Shown("btnRewardDiamond_" + group), c.bonus);
        EXPECT_EQ(ResultWorld::Shown("btnNoThank_" + group), c.noThanks);
        EXPECT_EQ(ResultWorld::Shown("btnWinBack_" + group), c.back);
        if (c.bonus) {
            const std::string button = "go_Win/" + group + "/btnRewardDiamond_" + group;
            EXPECT_TRUE(ResultWorld::Shown(button + "/" + c.icon));
            EXPECT_FALSE(ResultWorld::Shown(button + "/" + (std::string(c.icon) == "ad" ? "pz" : "ad")));
            EXPECT_EQ(ResultWorld::TextOf(button + "/num"), c.num);
        }
        EXPECT_EQ(ResultWorld::TextOf("go_Win/Panel/Reward/Title"), "You got");
        EXPECT_EQ(ResultWorld::TextOf("go_Win/Panel/Reward/Row/Amount"), "123");
        EXPECT_EQ(ResultWorld::TextOf("go_Win/Panel/Time/Value"), "01:15");
        EXPECT_TRUE(game::GameManager::Instance().m_ShowCoinAni);
    }
}

TEST(OverView, TheBoxCountRunsAfterThreeSecondsAndTheButtonsComeWithIt)
{
    ResultWorld world;
    OpenBox(2, 200);
    world.Open(Win(10014, 175, 200), 0.5);
    EXPECT_EQ(ResultWorld::TextOf("txtBoxDiamondNum"), "175");
    EXPECT_FALSE(ResultWorld::Shown("btnRewardDiamond_HasBox"));
    EXPECT_TRUE(ResultWorld::Shown("go_Win/m_DiamondAni"));
    world.Test().RunFor(2.0);
    EXPECT_EQ(ResultWorld::TextOf("txtBoxDiamondNum"), "175");
    world.Test().RunFor(1.0);
    EXPECT_EQ(ResultWorld::TextOf("txtBoxDiamondNum"), "200");
    EXPECT_TRUE(ResultWorld::Shown("btnRewardDiamond_HasBox"));
    // Every diamond has landed by then and left its flyer.
    EXPECT_FALSE(engine::Object::FindObjectOfType<game::BezierDrawLine>());
}

TEST(OverView, ARepeatedWinPaysNothingAndTheBoxRunsFromZeroToZero)
{
    ResultWorld world;
    OpenBox(2, 200);
    game::OverArgs result = Win(10013, 0, 0);
    result.isPassed = true;
    result.gold = 0;
    world.Open(result, 3.6);
    EXPECT_EQ(ResultWorld::TextOf("go_Win/Panel/Reward/Title"), "You got");
    EXPECT_EQ(ResultWorld::TextOf("go_Win/Panel/Reward/Row/Amount"), "0");
    EXPECT_EQ(ResultWorld::TextOf("txtBoxDiamondNum"), "0");
}

TEST(OverView, SafeboxWindowOpensAtTheRightMoments)
{
    struct Case
    {
        const char* what;
        std::int32_t stage, before, after;
        bool isMax;
        std::vector<std::int32_t> openedWith;
        bool fullMark;
    };
    const Case cases[] = {
        {"first showing: at once with 1", 1, 150, 150, false, {1}, false},
        {"reaching 350: 3 when the last lands", 3, 325, 350, false, {3}, false},
        {"500 to 575: 4 when the last lands", 4, 500, 575, false, {4}, true},
        {"already full: no window, the full mark", 4, 575, 575, true, {}, true},
        {"collecting: no window", 2, 175, 200, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultWorld world;
        OpenBox(c.stage, c.after);
        game::OverArgs result = Win(10013, c.before, c.after);
        result.isMax = c.isMax;
        world.Open(result, 5.5);
        std::vector<std::int32_t> stages;
        for (const RecordedWindow::Opening& opening : RecordedWindow::s_Opened) {
            if (opening.name == "SafeBoxView" && opening.stage >= 0) {
                stages.push_back(opening.stage);
            }
        }
        EXPECT_EQ(stages, c.openedWith);
        EXPECT_EQ(ResultWorld::Shown("m_FullGo"), c.fullMark);
        if (c.stage == 1) {
            EXPECT_EQ(game::PlayerModel::Instance().Safebox().SafeBoxTYPE(), 2);
            // The buttons wait for the safebox window to close.
            EXPECT_FALSE(ResultWorld::Shown("btnWinBack_HasBox"));
            EXPECT_EQ(ResultWorld::TextOf("txtBoxDiamondNum"), "150");
            engine::Object::Destroy(*engine::GameObject::Find("SafeBoxView"));
            world.Test().RunFrames(2);
            EXPECT_TRUE(ResultWorld::Shown("btnWinBack_HasBox"));
        }
    }
}

TEST(OverView, TheLastFlyerToLandIsTheOneWithTheLongestDelay)
{
    ResultWorld world;
    OpenBox(4, 575);
    world.Open(Win(10013, 500, 575), 0.2);
    std::vector<engine::Ref<game::BezierDrawLine>> flyers =
        engine::Object::FindObjectsOfType<game::BezierDrawLine>();
    ASSERT_FALSE(flyers.empty());
    float longest = 0.0f;
    for (const auto& flyer : flyers) {
        longest = std::max(longest, flyer->OverTime());
    }
    // Until the slowest has landed, the window waits.
    bool opened = false;
    for (int frame = 0; frame < 600 && !opened; ++frame) {
        world.Test().RunFrames(1);
        opened = !RecordedWindow::s_Opened.empty();
        if (opened) {
            for (const auto& flyer : flyers) {
                if (flyer && flyer->OverTime() == longest) {
                    ADD_FAILURE() << "the safebox opened before the slowest diamond landed";
                }
            }
        }
    }
    EXPECT_TRUE(opened);
}

TEST(OverView, TheSocialBonusAddsItsDiamondsOnceAndKeepsTheWindow)
{
    for (const std::string group : {"HasBox", "NoBox"}) {
        SCOPED_TRACE(group);
        ResultWorld world;
        if (group == "HasBox") {
            OpenBox(2, 200);
        }
        game::UserModel::Instance().SetIsFacebookLoginRewarded(false);
        world.Open(Win(10016, 175, 200), 3.6);
        const std::int32_t before = game::PlayerModel::Instance().Diamond();
        world.World().Press("btnRewardDiamond_" + group);
        EXPECT_EQ(game::PlayerModel::Instance().Diamond(), before + 50);
        EXPECT_TRUE(game::UserModel::Instance().FacebookLogined);
        EXPECT_TRUE(game::UserModel::Instance().IsFacebookLoginRewarded());
        EXPECT_EQ(scene_test::SceneWorld::ActiveScene(), "BattleScene");
        ASSERT_FALSE(RecordedWindow::s_Opened.empty());
        EXPECT_EQ(RecordedWindow::s_Opened.back().name, "WindowsView");
        EXPECT_EQ(RecordedWindow::s_Opened.back().diamonds, 50);
        // The window closes; the claimed bonus does not come back, and the back button takes the no-thanks's
        // place.
        engine::Object::Destroy(*engine::GameObject::Find("WindowsView"));
        world.Test().RunFrames(2);
        EXPECT_FALSE(ResultWorld::Shown("btnRewardDiamond_" + group));
        EXPECT_FALSE(ResultWorld::Shown("btnNoThank_" + group));
        EXPECT_TRUE(ResultWorld::Shown("btnWinBack_" + group));
        EXPECT_EQ(ResultWorld::Shown("Go_Box"), group == "HasBox");
    }
}

TEST(OverView, TheVideoBonusPaysFiveAndTheAssetWindowLeadsHome)
{
    ResultWorld world;
    world.Open(Win(10006, 0, 0), 0.5);
    std::vector<std::string> logs;
    game::Dispatcher::Instance().AddObserver(
        game::ObserverOwner(&logs), "VideoLog", [&](game::EventPayload* p) {
            auto& log = game::PayloadCast<game::VideoLogArgs>(p);
            logs.push_back(std::to_string(log.showType) + "," + std::to_string(log.obj));
        });
    const std::int32_t before = game::PlayerModel::Instance().Diamond();
    world.World().Press("btnRewardDiamond_NoBox");
    EXPECT_EQ(game::PlayerModel::Instance().Diamond(), before + 5);
    EXPECT_EQ(logs, (std::vector<std::string>{"2,5", "3,5"}));
    ASSERT_TRUE(RecordedWindow::s_LastCloseAction);
    RecordedWindow::s_LastCloseAction();
    world.Test().RunFrames(2);
    EXPECT_EQ(scene_test::SceneWorld::ActiveScene(), "MainMenu");
}

TEST(OverView, TheRatingPromptIsDecidedOnWinsAndOpensOnTheWayBack)
{
    struct Case
    {
        const char* what;
        std::int32_t levelID;
        std::int32_t rateNum;
        int hoursSinceClose;
        bool due;
        std::int32_t rateNumAfter;
    };
    const Case cases[] = {
        {"level 10009 always", 10009, 0, 0, true, 0},
        {"a later level a day after closing", 10011, 1, 24, true, 2},
        {"a later level too soon", 10011, 1, 23, false, 1},
        {"a later level once asked twice", 10011, 2, 48, false, 2},
        {"an earlier level", 10007, 1, 48, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultWorld world;
        game::UserModel& user = game::UserModel::Instance();
        user.SetShowRateNum(c.rateNum);
        user.SetCloseRate(engine::DateTime::Now().AddHours(-c.hoursSinceClose));
        world.Open(Win(c.levelID, 0, 0), 0.5);
        EXPECT_EQ(game::GameManager::Instance().m_ShowAppRate, c.due);
        EXPECT_EQ(user.ShowRateNum(), c.rateNumAfter);
        world.World().Press("btnWinBack_NoBox");
        EXPECT_EQ(OpenedNames() == std::vector<std::string>{"RateView"}, c.due);
        world.Test().RunFrames(2);
        EXPECT_EQ(scene_test::SceneWorld::ActiveScene(), c.due ? "BattleScene" : "MainMenu");
        if (c.due) {
            // The way back goes on when the rating page closes.
            engine::Object::Destroy(*engine::GameObject::Find("RateView"));
            world.Test().RunFrames(3);
            EXPECT_EQ(scene_test::SceneWorld::ActiveScene(), "MainMenu");
            EXPECT_FALSE(game::GameManager::Instance().m_ShowAppRate);
        }
    }
}

TEST(OverView, TheLossShowsItsPanelAfterTheBrokenScreen)
{
    ResultWorld world;
    game::OverArgs result;
    result.killNum = 3;
    result.headShot = "33.3%";
    result.shenyuNum = 4;
    world.Open(result, 0.5);
    EXPECT_TRUE(ResultWorld::Shown("Ani/ui_broken0"));
    EXPECT_FALSE(ResultWorld::Shown("Ani/ui_broken1"));
    EXPECT_FALSE(ResultWorld::Shown("go_Lose"));
    world.Test().RunFor(1.0);
    EXPECT_TRUE(ResultWorld::Shown("Ani/ui_broken1"));
    EXPECT_FALSE(ResultWorld::Shown("go_Lose"));
    world.Test().RunFor(2.0);
    EXPECT_TRUE(ResultWorld::Shown("go_Lose"));
    EXPECT_EQ(ResultWorld::TextOf("go_Lose/Panel/Time/Title"), "Enemiens Left:");
    EXPECT_EQ(ResultWorld::TextOf("go_Lose/Panel/Time/Value"), "4");
    EXPECT_EQ(ResultWorld::TextOf("go_Lose/Panel/Kills/Title"), "Total Kills: ");
}

TEST(OverView, ReplaySpendsOneStaminaOrAsksForMore)
{
    for (const std::int32_t stamina : {0, 3}) {
        SCOPED_TRACE(stamina);
        ResultWorld world;
        game::PlayerModel::Instance().SetStamina(stamina);
        world.Open(game::OverArgs{}, 3.5);
        world.World().Press("btnReplay");
        if (stamina == 0) {
            EXPECT_EQ(game::SDKMgr::ShownToasts(), std::vector<std::string>{"More energy required!"});
            EXPECT_EQ(OpenedNames(), std::vector<std::string>{"StaminaView"});
        } else {
            EXPECT_EQ(game::PlayerModel::Instance().Stamina(), stamina - 1);
            EXPECT_EQ(game::UIMgr::Instance().WindowNames().back(), "Loading");
        }
    }
}

namespace {

// A level with a try gun above the selected one, lost once.
void PrepareTryLevel()
{
    game::LevelModel& levels = game::LevelModel::Instance();
    for (const game::Level& level : levels.LevelList()) {
        if (level.TryUseWeaponID() > game::WeaponModel::Instance().CurrentWeaponID()) {
            ASSERT_TRUE(levels.SetLevelByID(level.ID()));
            break;
        }
    }
    ASSERT_GT(levels.CurrentLevel().TryUseWeaponID(), game::WeaponModel::Instance().CurrentWeaponID());
    levels.CurrentLevel().loseNum = 1;
}

} // namespace

TEST(OverView, TheTryOfferCountsADayAndWaitsOutItsCoolDowns)
{
    struct Case
    {
        const char* what;
        std::int32_t shownToday;
        float lastOfferAgo; // seconds from the last offer's closing to this offer's moment
        float coolDown;
        std::int32_t loseNum;
        bool offered;
    };
    const Case cases[] = {
        {"the first offer of the day", 0, 0.0f, 300.0f, 1, true},
        {"the fifth offer, cooled down", 4, 121.0f, 120.0f, 1, true},
        {"the sixth offer of the day", 5, 1000.0f, 120.0f, 1, false},
        {"a refused offer 100 s ago", 1, 100.0f, 120.0f, 1, false},
        {"an accepted offer 299 s ago", 1, 299.0f, 300.0f, 1, false},
        {"an accepted offer 301 s ago", 1, 301.0f, 300.0f, 1, true},
        {"no loss counted on the level", 0, 0.0f, 0.0f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultWorld world;
        PrepareTryLevel();
        game::LevelModel::Instance().CurrentLevel().loseNum = c.loseNum;
        game::PlayerModel::Instance().SetShowTryWeaponNum(c.shownToday);
        game::GameManager& manager = game::GameManager::Instance();
        // The offer is decided when the loss panel comes, 3 s after the screen opens.
        manager.lastTryWeaponTime = engine::Time::GameTime() + 3.0f - c.lastOfferAgo;
        manager.showTryWeaponCD = c.coolDown;
        game::OverView& view = world.Open(game::OverArgs{}, 3.5);
        EXPECT_EQ(ResultWorld::Shown("go_Lose/TyeUse"), c.offered);
        EXPECT_EQ(ResultWorld::Shown("go_Lose/NoTyeUse"), !c.offered);
        EXPECT_EQ(view.TryOffered(), c.offered);
        EXPECT_EQ(game::PlayerModel::Instance().ShowTryWeaponNum(), c.shownToday + (c.offered ? 1 : 0));
        if (c.offered) {
            const game::Weapon& gun = game::WeaponModel::Instance().GetWeaponById(
                game::LevelModel::Instance().CurrentLevel().TryUseWeaponID());
            EXPECT_EQ(ResultWorld::TextOf("txtWeaponInfo"),
                      "LV." + std::to_string(gun.ID()) + " " + gun.WeaponName());
        }
    }
}

TEST(OverView, LeavingAnOfferRefusedStartsTwoMinutesAcceptingItFive)
{
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        ResultWorld world;
        PrepareTryLevel();
        world.Open(game::OverArgs{}, 3.5);
        ASSERT_TRUE(ResultWorld::Shown("go_Lose/TyeUse"));
        const std::int32_t stamina = game::PlayerModel::Instance().Stamina();
        world.World().Press(accept ? "btnTryUseWeapon" : "btnBack2");
        game::GameManager& manager = game::GameManager::Instance();
        if (accept) {
            EXPECT_TRUE(manager.isTry);
            EXPECT_EQ(game::PlayerModel::Instance().Stamina(), stamina);
            EXPECT_EQ(game::UIMgr::Instance().WindowNames().back(), "Loading");
        }
        const float pressed = engine::Time::GameTime();
        // The screen goes with the scene: home at once, or a new battle after the loading window.
        world.Test().RunFor(6.0);
        EXPECT_FALSE(engine::Object::FindObjectOfType<game::OverView>());
        EXPECT_EQ(scene_test::SceneWorld::ActiveScene(), accept ? "BattleScene" : "MainMenu");
        EXPECT_FLOAT_EQ(manager.showTryWeaponCD, accept ? 300.0f : 120.0f);
        if (!accept) {
            EXPECT_NEAR(manager.lastTryWeaponTime, pressed, 0.5f);
        }
    }
}

TEST(OverView, BackGoesThroughTheInterstitialWhenOneIsDue)
{
    struct Case
    {
        const char* what;
        bool due;
        bool ready;                         // the ad SDK has an interstitial to show
        std::vector<std::int32_t> reported; // "ShowInterstital" showTypes
    };
    const Case cases[] = {
        {"not due: straight home", false, false, {}},
        {"due, none ready: home", true, false, {1}},
        {"due and shown: reported, then home", true, true, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultWorld world;
        auto bridge = std::make_unique<game::ScriptedBridge>();
        game::ScriptedBridge& phone = *bridge;
        std::unique_ptr<game::PlatformBridge> previous = game::SDKBridge::Install(std::move(bridge));
        game::UserModel& user = game::UserModel::Instance();
        user.interstitial_gameover_JuNum_before = 1;
        user.show_interstitial_gameover_num_before = 1;
        user.cd1 = 0;
        user.cd2 = 0;
        // The first game over of all never shows one.
        (void)user.ShowInterstitial_gameover_Ad();
        if (!c.due) {
            user.interstitial_gameover_JuNum_before = 0;
        }
        if (c.ready) {
            phone.InterstitialReady();
        }
        std::vector<std::int32_t> reported;
        game::Dispatcher::Instance().AddObserver(
            game::ObserverOwner(&reported), "ShowInterstital", [&](game::EventPayload* p) {
                reported.push_back(game::PayloadCast<game::ShowInterstitalArgs>(p).showType);
            });
        world.Open(Win(10003, 0, 0), 0.5);
        world.World().Press("btnWinBack_NoBox");
        EXPECT_EQ(phone.Recorded().Interstitials.size(), c.ready ? 1u : 0u);
        bool tracked = false;
        for (const auto& [name, token] : phone.Recorded().Tracked) {
            tracked = tracked || name == "interstitial_gameover";
        }
        EXPECT_EQ(tracked, c.due);
        if (c.ready) {
            EXPECT_EQ(scene_test::SceneWorld::ActiveScene(), "BattleScene");
            phone.InterstitialShown();
        }
        world.Test().RunFrames(2);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(scene_test::SceneWorld::ActiveScene(), "MainMenu");
        game::SDKBridge::Install(std::move(previous));
    }
}

TEST(BezierDrawLine, CurvePointsInterpolateTheControlPoints)
{
    using game::BezierDrawLine;
    EXPECT_EQ(BezierDrawLine::CurvePoint({}, 0.5f), glm::vec3(0.0f));
    EXPECT_EQ(BezierDrawLine::CurvePoint({{3, 4, 0}}, 0.7f), glm::vec3(3, 4, 0));
    EXPECT_EQ(BezierDrawLine::CurvePoint({{0, 0, 0}, {10, 0, 0}}, 0.25f), glm::vec3(2.5f, 0, 0));
    // A quadratic curve passes halfway between the ends and the middle control point at t = 0.5.
    EXPECT_EQ(BezierDrawLine::CurvePoint({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, 0.5f), glm::vec3(10, 5, 0));
    EXPECT_EQ(BezierDrawLine::CurvePoint({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, 0.0f), glm::vec3(0, 0, 0));
}
