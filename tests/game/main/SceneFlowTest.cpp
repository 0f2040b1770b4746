#include "SceneTestSupport.h"
#include "engine/core/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLocator.h"
#include "game/battle/OverView.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/main/GlobalInit.h"
#include "game/main/LoginScene.h"
#include "game/model/LevelModel.h"
#include "game/model/Logw.h"
#include "game/model/PlayerModel.h"
#include "game/model/UserModel.h"
#include "game/model/UtilTools.h"
#include "game/session/GameManager.h"
#include "game/ui/UIMgr.h"

#include <gmock/gmock.h>

using game::LevelArgs;
using game::PlayerModel;
using game::UIMgr;
using game::UserModel;
using player_testing::EventLog;
using scene_test::SceneWorld;
using testing::Contains;
using testing::ElementsAre;

namespace {

std::vector<std::string> OpenWindows()
{
    return UIMgr::HasInstance() ? UIMgr::Instance().WindowNames() : std::vector<std::string>();
}

std::string TextOf(const std::string& path)
{
    engine::Ref<engine::GameObject> object = engine::GameObject::Find(path);
    return object ? object->GetComponent<engine::Text>()->text() : "<no " + path + ">";
}

} // namespace

TEST(SceneLogin, EveryLoginAnswerEntersTheMainMenuAndOnlyASuccessRecordsTheSocialLogin)
{
    SceneWorld world;
    world.Load("LoginScene");
    EXPECT_TRUE(game::Const::isInit);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::kNeverSleep);

    // The desktop facade answers the social login with false at once.
    world.Press("loginBtn");
    EXPECT_EQ(SceneWorld::ActiveScene(), "MainMenu");
    UserModel& user = UserModel::Instance();
    EXPECT_FALSE(user.FacebookLogined);
    EXPECT_FALSE(user.IsFacebookLoginRewarded());
    EXPECT_TRUE(user.HasEnteredGame());
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserModelHasEnteredGame"), "true");

    game::LoginScene::OnLoginResult(true);
    EXPECT_TRUE(user.FacebookLogined);
    EXPECT_TRUE(user.IsFacebookLoginRewarded());
}

TEST(SceneMainMenu, EnteredWithoutTheLoginSceneItStillReadsTheDefaultsAndOpensTheTopBarAndBoard)
{
    SceneWorld world;
    ASSERT_FALSE(game::Const::isInit);
    world.Load("MainMenu");

    EXPECT_TRUE(game::Const::isInit);
    // The shipped table differs from the built-in values here; the recovery limit is never read.
    EXPECT_EQ(game::Const::Default_RecoverTime, 30);
    EXPECT_EQ(game::Const::Default_AdReward_Stamina, 5);
    EXPECT_EQ(game::Const::Default_RevertStamina, 10);
    EXPECT_THAT(OpenWindows(), ElementsAre("PermanentView", "IdleWeaponView"));
    EXPECT_TRUE(game::GameManager::Instance().m_CanReport);
    EXPECT_FALSE(UserModel::Instance().NewInstal());
    EXPECT_EQ(TextOf("Bar/Coins/txtGold"), "1.0k");
    EXPECT_EQ(TextOf("Bar/btnStamina/txtStamina"), "100");
}

TEST(SceneMainMenu, TheTopBarCountersFitTheirPillsClearOfTheNextIcon)
{
    SceneWorld world;
    world.Load("MainMenu");
    engine::Ref<engine::GameObject> bar = engine::GameObject::Find("PermanentView");
    ASSERT_TRUE(bar);
    const game::UIBase& topBar = *bar->GetComponent<game::UIBase>();
    struct Counter
    {
        const char* text;
        // A long value the counter shows in play.
        const char* value;
        const char* pill;
        const char* nextIcon;
    };
    const std::vector<Counter> counters = {
        {"Bar/Coins/txtGold", "999.9aa", "Bar/Coins", "Bar/btnDiamond/Icon"},
        {"Bar/btnDiamond/txtDiamond", "99999", "Bar/btnDiamond", "Bar/btnStamina/Icon"},
        {"Bar/btnStamina/txtStamina", "999", "Bar/btnStamina", nullptr},
        {"Bar/btnStamina/txtStaminaTime", "00:00", "Bar/btnStamina", nullptr}};
    for (const Counter& c : counters) {
        engine::GameObject& object = topBar.FindChildRequired(c.text);
        object.SetActive(true);
        object.GetComponent<engine::Text>()->SetText(c.value);
    }
    world.Test().Frame();

    // The x extent of an object's rect on the canvas.
    auto span = [&topBar](const char* path) {
        const auto corners =
            static_cast<engine::RectTransform&>(topBar.FindChildRequired(path).transform()).GetWorldCorners();
        return std::pair<float, float>(corners[0].x, corners[2].x);
    };
    for (const Counter& c : counters) {
        SCOPED_TRACE(c.text);
        engine::GameObject& object = topBar.FindChildRequired(c.text);
        const auto [left, right] = span(c.text);
        const float scale = object.transform().LossyScale().x;
        EXPECT_LE(object.GetComponent<engine::Text>()->PreferredSize().x * scale, right - left);
        const auto [pillLeft, pillRight] = span(c.pill);
        EXPECT_GE(left, pillLeft);
        EXPECT_LE(right, pillRight);
        if (c.nextIcon) {
            EXPECT_LT(pillRight, span(c.nextIcon).first);
        }
    }
}

// The top bar stands over the menu's windows: its counters stay in sight and its buttons take taps while a
// window is open.
TEST(SceneMainMenu, TheTopBarStaysOverAnOpenWindowAndTakesItsTaps)
{
    SceneWorld world;
    world.Load("MainMenu");
    game::UIMgr::Instance().LoadUIByName("TaskView", game::UIMgr::Instance().UIActive().TryGet());
    world.Test().RunFor(1.0);
    engine::Ref<engine::GameObject> stamina = engine::GameObject::Find("btnStamina");
    ASSERT_TRUE(stamina);
    const auto at = engine::UiLocator::Locate(*stamina);
    ASSERT_TRUE(at);
    for (const engine::PointerAction action : {engine::PointerAction::Down, engine::PointerAction::Up}) {
        engine::PointerEvent event;
        event.Action = action;
        event.WindowPosition = engine::Input::ScreenToWindow(*at);
        engine::Input::Queue(event);
        world.Test().Frame();
    }
    world.Test().RunFor(1.0);
    EXPECT_THAT(OpenWindows(), Contains("StaminaView"));
}

TEST(SceneMainMenu, TheWindowsTitlesKeepClearOfTheTopBar)
{
    SceneWorld world;
    world.Load("MainMenu");
    engine::Ref<engine::GameObject> bar = engine::GameObject::Find("PermanentView");
    ASSERT_TRUE(bar);
    // Canvas y grows upwards: the bar's lowest edge.
    auto bottom = [](const engine::Transform& transform) {
        return static_cast<const engine::RectTransform&>(transform).GetWorldCorners()[0].y;
    };
    auto top = [](const engine::Transform& transform) {
        return static_cast<const engine::RectTransform&>(transform).GetWorldCorners()[2].y;
    };
    const float barBottom = bottom(bar->GetComponent<game::UIBase>()->FindChildRequired("Bar").transform());
    for (const char* name : {"ShopView", "WeaponView", "NewWeaponWindow", "IAPView", "ZhuanPanView",
                             "SafeBoxView", "StaminaView", "TaskView", "Window_AddSpeed", "SetView"}) {
        SCOPED_TRACE(name);
        engine::Ref<game::UIBase> window =
            game::UIMgr::Instance().LoadUIByName(name, game::UIMgr::Instance().UIActive().TryGet());
        ASSERT_TRUE(window);
        world.Test().Frame();
        engine::Ref<engine::Transform> title = window->transform().Find("Panel/Title");
        if (!title) {
            title = window->transform().Find("View/Title");
        }
        ASSERT_TRUE(title);
        EXPECT_LE(top(*title), barBottom);
        engine::Object::Destroy(window->gameObject());
        world.Test().Frame();
    }
}

TEST(SceneMainMenu, WithoutStaminaTheCountdownTakesTheCountsPlaceFromTheStart)
{
    SceneWorld world;
    engine::PlayerPrefs::SetInt("m_Stamina", 0);
    world.Load("MainMenu");
    const game::UIBase& topBar = *engine::GameObject::Find("PermanentView")->GetComponent<game::UIBase>();
    for (double seconds : {0.0, 1.5}) {
        SCOPED_TRACE(seconds);
        world.Test().RunFor(seconds);
        EXPECT_FALSE(topBar.FindChildRequired("Bar/btnStamina/txtStamina").ActiveSelf());
        EXPECT_TRUE(topBar.FindChildRequired("Bar/btnStamina/txtStaminaTime").ActiveSelf());
    }
}

TEST(ScenePlayButton, GoesToBattleOnlyWithNetworkAndStamina)
{
    struct Case
    {
        const char* name;
        bool offline;
        std::int32_t stamina;
        std::int32_t staminaAfter;
        const char* toast;
        std::size_t notNet;
        bool loading;
    };
    for (const Case& c :
         {Case{"ready", false, 100, 95, nullptr, 0, true}, Case{"offline", true, 100, 100, nullptr, 1, false},
          Case{"tired", false, 4, 4, "More energy required!", 0, false}}) {
        SCOPED_TRACE(c.name);
        SceneWorld world;
        engine::PlayerPrefs::SetInt("m_Stamina", c.stamina);
        world.Load("MainMenu");
        EventLog events;
        events.Watch(game::EventName::UI_NotNet);
        engine::Reachability::SetOffline(c.offline);

        world.Press("btnGame");
        EXPECT_EQ(PlayerModel::Instance().Stamina(), c.staminaAfter);
        EXPECT_EQ(events.Count(game::EventName::UI_NotNet), c.notNet);
        EXPECT_EQ(game::SDKMgr::ShownToasts(),
                  c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        const std::vector<std::string> windows = OpenWindows();
        EXPECT_EQ(std::count(windows.begin(), windows.end(), "Loading"), c.loading ? 1 : 0);
    }
}

TEST(SceneLoading, TheBarClimbsAtMostTwoPointsAFrameAndTheSceneSwitchesOnlyAfterItShowsAHundred)
{
    SceneWorld world;
    world.Load("MainMenu");
    // What each drawn frame shows, and in which scene.
    struct Drawn
    {
        std::string percent;
        float fill = 0.0f;
        std::string scene;
    };
    std::vector<Drawn> drawn;
    world.Test()->PhaseHooks(engine::FramePhase::Render).Add([&drawn] {
        if (engine::Ref<engine::GameObject> window = engine::GameObject::Find("Loading")) {
            auto fill = window->GetComponent<game::Loading>()->FindInChild<engine::Image>("Bar/Fill");
            drawn.push_back({TextOf("Loading/Percent"), fill->FillAmount(), SceneWorld::ActiveScene()});
        }
    });
    engine::GameObject::Find("btnGame")->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(world.Test().RunUntil([] { return SceneWorld::ActiveScene() == "BattleScene"; }, 300));

    ASSERT_GE(drawn.size(), 51u);
    EXPECT_EQ(drawn.front().percent, "0%");
    EXPECT_EQ(drawn.back().percent, "100%");
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].scene, "MainMenu") << "frame " << i;
        EXPECT_EQ(drawn[i].percent == "100%", i + 1 == drawn.size()) << "frame " << i;
        if (i > 0) {
            EXPECT_LE(drawn[i].fill - drawn[i - 1].fill, 0.02f + 1e-6f) << "frame " << i;
        }
    }
}

TEST(SceneLoading, TheMarkerRunsAlongTheBarFromItsLeftEndInEveryDrawnFrame)
{
    SceneWorld world;
    world.Load("MainMenu");
    struct Drawn
    {
        glm::vec2 marker{0.0f};
        float fill = 0.0f;
        float width = 0.0f;
    };
    std::vector<Drawn> drawn;
    world.Test()->PhaseHooks(engine::FramePhase::Render).Add([&drawn] {
        if (engine::Ref<engine::GameObject> window = engine::GameObject::Find("Loading")) {
            auto& loading = *window->GetComponent<game::Loading>();
            auto& marker = loading.FindInChildRequired<engine::RectTransform>("Bar/Marker");
            auto& bar = loading.FindInChildRequired<engine::RectTransform>("Bar");
            drawn.push_back({marker.AnchoredPosition(),
                             loading.FindInChildRequired<engine::Image>("Bar/Fill").FillAmount(),
                             bar.rect().Width});
        }
    });
    engine::GameObject::Find("btnGame")->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(world.Test().RunUntil([] { return SceneWorld::ActiveScene() == "BattleScene"; }, 300));

    ASSERT_FALSE(drawn.empty());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        EXPECT_NEAR(d.marker.x, -d.width / 2.0f + d.width * d.fill, 1e-3f) << "frame " << i;
        EXPECT_EQ(d.marker.y, 0.0f) << "frame " << i;
    }
}

TEST(SceneLoading, ASceneThatCannotBeBuiltClosesTheWindowAndLeavesThePlayerWhereTheyWere)
{
    SceneWorld world;
    world.Load("MainMenu");
    engine::LogCapture log;
    engine::Ref<game::UIBase> loading =
        UIMgr::Instance().LoadUIByName("Loading", UIMgr::Instance().UIActive().TryGet());
    ASSERT_TRUE(loading);
    loading->Show(game::UIArg(std::string("NoSuchScene")));
    world.Test().RunFrames(5);

    EXPECT_FALSE(loading);
    EXPECT_EQ(SceneWorld::ActiveScene(), "MainMenu");
    EXPECT_THAT(OpenWindows(), ElementsAre("PermanentView", "IdleWeaponView"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchScene"));
}

TEST(SceneLoading, EachOpeningShowsTheNextBackgroundAndWrapsAfterTheLast)
{
    SceneWorld world;
    world.Load("MainMenu");
    std::vector<std::string> pictures;
    for (int opening = 0; opening < 5; ++opening) {
        engine::Ref<game::UIBase> loading =
            UIMgr::Instance().LoadUIByName("Loading", UIMgr::Instance().UIActive().TryGet());
        ASSERT_TRUE(loading);
        world.Test().Frame();
        pictures.push_back(loading->FindInChild<engine::Image>("Art/imgBg")->sprite()->Name());
        loading->Close();
        world.Test().Frame();
    }
    EXPECT_THAT(pictures, ElementsAre("gun_rifle", "safebox", "wheel", "gift", "gun_rifle"));
    EXPECT_EQ(game::Loading::Index(), 1);
}

TEST(SceneBattle, ReportsTheLevelStartAndItsEndAsWonOrLostAndTheResultLeadsBackToTheMenu)
{
    struct Case
    {
        const char* what;
        bool win;
        std::int32_t levelType;
        std::int32_t levelAfter;
        const char* panel;
        const char* back;
        const char* testButton;
    };
    for (const Case& c : {Case{"won", true, 2, 10002, "go_Win", "btnWinBack_NoBox", "btnWin"},
                          Case{"lost", false, 3, 10001, "go_Lose", "btnBack", "btnDef"}}) {
        SCOPED_TRACE(c.what);
        SceneWorld world;
        EventLog events;
        events.Watch<LevelArgs>(game::EventName::PlayLevel);
        const std::int64_t start = game::UtilTools::GetTimestamp();
        world.Load("BattleScene");
        ASSERT_EQ(events.Count(game::EventName::PlayLevel), 1u);
        const LevelArgs begun = events.Payloads<LevelArgs>(game::EventName::PlayLevel)[0];
        EXPECT_EQ(begun.levelid, 10001);
        EXPECT_EQ(begun.levelType, 1);
        EXPECT_EQ(begun.startTime, start);
        EXPECT_EQ(begun.endTime, 0);
        EXPECT_EQ(begun.uesTime, 0);
        EXPECT_EQ(UserModel::Instance().GameTimes, 1);

        world.Test().RunFor(3.0);
        // The battle's own end is the timeline's (its tests play it); here the scene's hidden development
        // button ends it at once.
        engine::Ref<engine::Transform> testButton =
            engine::GameObject::Find("Canvas")->transform().Find(std::string(c.testButton));
        ASSERT_TRUE(testButton) << c.testButton;
        EXPECT_FALSE(testButton->gameObject().ActiveSelf()) << "a player never sees it";
        testButton->gameObject().SetActive(true);
        world.Press(c.testButton);
        ASSERT_EQ(events.Count(game::EventName::PlayLevel), 2u);
        const LevelArgs ended = events.Payloads<LevelArgs>(game::EventName::PlayLevel)[1];
        EXPECT_EQ(ended.levelid, 10001);
        EXPECT_EQ(ended.levelType, c.levelType);
        EXPECT_EQ(ended.startTime, begun.startTime);
        EXPECT_GE(ended.endTime, begun.startTime + 3);
        EXPECT_EQ(ended.uesTime, 3);
        EXPECT_EQ(game::LevelModel::Instance().CurrentLevel().ID(), c.levelAfter);
        // The HUD hides under the result screen and goes with the scene.
        EXPECT_THAT(OpenWindows(), ElementsAre("GameView", "OverView"));
        // A loss shows its panel after the 3 s broken-screen animation.
        world.Test().RunFor(c.win ? 0.0 : 3.1);
        engine::Ref<engine::GameObject> panel = engine::GameObject::Find(c.panel);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->ActiveInHierarchy());
        EXPECT_EQ(panel->transform().Root().gameObject().Name(), "Over_Canvas");

        world.Press(c.back);
        EXPECT_EQ(SceneWorld::ActiveScene(), "MainMenu");
    }
}

TEST(SceneStartup, GlobalInitOutlivesTheFirstSceneAndF1TogglesTheOnScreenLogEverywhere)
{
    SceneWorld world;
    world.Load("Startup");
    EXPECT_EQ(SceneWorld::ActiveScene(), "LoginScene");
    ASSERT_NE(game::GlobalInit::Instance(), nullptr);
    ASSERT_TRUE(game::Logw::HasInstance());

    auto pressF1 = [&world] {
        engine::Input::Queue(engine::KeyEvent{engine::KeyAction::Down, engine::KeyCode::F1});
        world.Test().Frame();
        engine::Input::Queue(engine::KeyEvent{engine::KeyAction::Up, engine::KeyCode::F1});
        world.Test().Frame();
    };
    pressF1();
    EXPECT_TRUE(game::Logw::Instance().isEnable);
    game::Logw::Log("hello");
    world.Test().Frame();
    engine::Ref<engine::GameObject> overlay = engine::GameObject::Find("LogwCanvas");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(TextOf("LogwCanvas/LinesArea/Lines"), "hello");

    world.Press("loginBtn");
    EXPECT_EQ(SceneWorld::ActiveScene(), "MainMenu");
    EXPECT_TRUE(overlay);
    pressF1();
    EXPECT_FALSE(game::Logw::Instance().isEnable);
    EXPECT_FALSE(overlay->ActiveSelf());
}
