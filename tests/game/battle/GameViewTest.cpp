#include "game/battle/GameView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/PostEffects.h"
#include "engine/system/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleFeedback.h"
#include "game/battle/BattleManager.h"
#include "game/battle/DieOfCamerAni.h"
#include "game/battle/HPChangeItem.h"
#include "game/battle/LocationComponent.h"
#include "game/battle/LocationIndicator.h"
#include "game/battle/ShowDamageAni.h"
#include "game/core/BattleArgs.h"
#include "game/core/Dispatcher.h"
#include "game/core/EconomyArgs.h"
#include "game/core/EventArgs.h"
#include "game/main/SceneTestSupport.h"
#include "game/model/LevelModel.h"
#include "game/session/GameManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The battle scene with its HUD open (the battle's set-up opens it when it starts).
class HudWorld
{
public:
    // `beforeBattle` runs on the fresh models before the battle scene loads (to choose its level).
    explicit HudWorld(const std::function<void()>& beforeBattle = {})
    {
        if (beforeBattle) {
            beforeBattle();
        }
        m_World.Load("BattleScene");
        m_World.Test().RunFrames(2);
        m_View = engine::Object::FindObjectOfType<game::GameView>();
        EXPECT_TRUE(m_View) << "the battle did not open its HUD";
        // The level's script stops here: no enemy of its own comes to shoot or be shot.
        engine::GameObject::Find("BattleManager")->SetActive(false);
    }

    scene_test::SceneWorld& World() { return m_World; }
    testing_support::TestRuntime& Test() { return m_World.Test(); }
    game::GameView& View() { return *m_View; }

    static std::string TextOf(const std::string& path)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find(path);
        engine::Ref<engine::Text> text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static bool Shown(const std::string& path)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find(path);
        return object && object->ActiveInHierarchy();
    }
    static engine::Camera& ViewCamera()
    {
        return *game::BattleManager::GetInstance()->GetPlayerWeaponCamera();
    }

    // An enemy stand-in at `position`: announced to the HUD when it starts, as a spawned enemy is.
    engine::GameObject& Enemy(const glm::vec3& position)
    {
        engine::GameObject& enemy = engine::GameObject::Create("TestEnemy");
        enemy.transform().SetPosition(position);
        enemy.AddComponent<game::LocationComponent>();
        Test().RunFrames(2);
        return enemy;
    }

private:
    scene_test::SceneWorld m_World;
    engine::Ref<game::GameView> m_View;
};

void Hit(engine::GameObject* enemy, int before, int after, bool head = false)
{
    game::DamageArgs da;
    da.isPlayer = enemy == nullptr;
    da.HP = 100;
    da.damageBeforeHP = before;
    da.damageLaterHP = after;
    da.isHeadShot = head;
    da.damageGo = enemy ? engine::Ref<engine::GameObject>(*enemy) : nullptr;
    game::Dispatcher::Instance().Notify("HPChange", da);
}

int ActiveInPool(const char* name)
{
    int active = 0;
    for (const auto& object : engine::Object::FindObjectsOfType<engine::Transform>()) {
        if (object->gameObject().Name() == name && object->gameObject().ActiveInHierarchy()) {
            ++active;
        }
    }
    return active;
}

} // namespace

TEST(GameView, BulletsAndEnemiesLeftFollowTheEvents)
{
    HudWorld world;
    const std::int32_t magazine = game::GameManager::Instance().GetCurrentWeaponMagazine();
    EXPECT_EQ(HudWorld::TextOf("txtMaxBullet"), "/" + std::to_string(magazine));
    EXPECT_EQ(game::GameManager::Instance().m_GameView.TryGet(), &world.View());

    game::Dispatcher::Param left(7);
    game::Dispatcher::Instance().Notify("UpdateEnemyNum", left);
    EXPECT_EQ(HudWorld::TextOf("txtEnemiesAlive"), "7");

    int reloads = 0;
    game::Dispatcher::Instance().AddObserver(game::ObserverOwner(&reloads), "PlayerReloadGun",
                                             [&](game::EventPayload*) { ++reloads; });
    game::ValueArgs bullets;
    bullets.value = magazine;
    game::Dispatcher::Instance().Notify("player_bullet", bullets);
    world.World().Press("btnReloading");
    EXPECT_EQ(reloads, 0) << "a full magazine is not reloaded";
    bullets.value = magazine - 1;
    game::Dispatcher::Instance().Notify("player_bullet", bullets);
    EXPECT_EQ(HudWorld::TextOf("txtCurrentBullet"), std::to_string(magazine - 1));
    world.World().Press("btnReloading");
    EXPECT_EQ(reloads, 1);
}

TEST(GameView, ThePlayersHealthShowsOnlyWhatTheHitsSay)
{
    struct Case
    {
        const char* what;
        int before, after;
        const char* text;
        float fill;
        const char* sprite;
        bool overlay;
    };
    const Case cases[] = {
        {"12 taking 20", 12, -8, "-8", 0.0f, "bar_fill_red", true},
        {"boosted 150 taking 10", 150, 140, "140", 1.0f, "bar_fill", false},
        {"just under 90", 100, 89, "89", 0.89f, "bar_fill_yellow", false},
        {"just over 30", 40, 31, "31", 0.31f, "bar_fill_red", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudWorld world;
        Hit(nullptr, c.before, c.after);
        EXPECT_EQ(HudWorld::TextOf("txtHP"), c.text);
        engine::Ref<engine::Image> bar = engine::GameObject::Find("imgHP")->GetComponent<engine::Image>();
        EXPECT_NEAR(bar->FillAmount(), c.fill, 1e-4f);
        EXPECT_EQ(bar->sprite()->Name(), c.sprite);
        EXPECT_EQ(HudWorld::Shown("imgDamage"), c.overlay);
        EXPECT_TRUE(HudWorld::Shown("Game/Damage")) << "the hit-direction marker shows";
        world.Test().RunFor(1.0);
        EXPECT_FALSE(HudWorld::Shown("Game/Damage"));
    }
}

TEST(GameView, AnEnemyOutOfSightGetsAnArrowThatGoesWhenItIsSeen)
{
    HudWorld world;
    engine::Camera& camera = HudWorld::ViewCamera();
    // On the ground behind the player: the tracked point a unit above its feet is below the eye.
    glm::vec3 behind = camera.transform().Position() - 12.0f * camera.transform().Forward();
    behind.y = camera.transform().Position().y - 1.7f;
    engine::GameObject& enemy = world.Enemy(behind);
    engine::Ref<game::LocationComponent> location = enemy.GetComponent<game::LocationComponent>();
    ASSERT_TRUE(location->LocationIndicator());
    engine::GameObject& arrow = *location->LocationIndicator();
    EXPECT_TRUE(arrow.ActiveInHierarchy());
    world.Test().RunFrames(1);
    // Straight behind: at the bottom edge, pointing down.
    const engine::Transform& turning = *arrow.transform().Find("Rot");
    const float centreY = static_cast<float>(engine::Screen::Height()) / 2.0f;
    EXPECT_LT(turning.Position().y, centreY * 0.5f);
    EXPECT_NEAR(std::abs(std::remainder(turning.EulerAngles().z, 360.0f)), 180.0f, 2.0f);

    location->OnBecameVisible();
    EXPECT_FALSE(arrow.ActiveSelf());
    location->OnBecameInvisible();
    EXPECT_TRUE(arrow.ActiveSelf());
    // The arrow goes with its enemy.
    engine::Object::Destroy(enemy);
    world.Test().RunFrames(2);
    EXPECT_TRUE(world.View().Arrows().empty() || !world.View().Arrows().front());
}

// Wherever the enemy is, its arrow's picture stays whole on the screen (the template's edge offset leaves
// room for the arrow beside the icon).
TEST(GameView, AnArrowStaysWholeOnTheScreen)
{
    HudWorld world;
    const engine::Transform& eye = HudWorld::ViewCamera().transform();
    const glm::vec3 ground(0.0f, -1.7f, 0.0f);
    const struct
    {
        const char* what;
        glm::vec3 at;
    } cases[] = {
        {"behind", eye.Position() - 12.0f * eye.Forward() + ground},
        {"far left", eye.Position() - 30.0f * eye.Right() + eye.Forward() + ground},
        {"far right", eye.Position() + 30.0f * eye.Right() + eye.Forward() + ground},
        {"behind and left", eye.Position() - 12.0f * eye.Forward() - 12.0f * eye.Right() + ground},
    };
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& enemy = world.Enemy(c.at);
        world.Test().RunFrames(1);
        engine::GameObject& arrow = *enemy.GetComponent<game::LocationComponent>()->LocationIndicator();
        for (const char* part : {"Rot/Arrow", "Icon"}) {
            SCOPED_TRACE(part);
            const auto* rect = dynamic_cast<const engine::RectTransform*>(&*arrow.transform().Find(part));
            ASSERT_NE(rect, nullptr);
            for (const glm::vec3& corner : rect->GetWorldCorners()) {
                EXPECT_GE(corner.x, 0.0f);
                EXPECT_LE(corner.x, width);
                EXPECT_GE(corner.y, 0.0f);
                EXPECT_LE(corner.y, height);
            }
        }
        engine::Object::Destroy(enemy);
        world.Test().RunFrames(2);
    }
}

TEST(LocationIndicator, ArrowsSitOnTheEdgeTowardTheEnemy)
{
    using game::LocationIndicator;
    const glm::vec2 centre(540.0f, 960.0f);
    struct Case
    {
        const char* what;
        glm::vec3 screen;
        glm::vec2 position;
        float angle;
    };
    const Case cases[] = {
        {"far to the right at screen height", {5000, 960, 10}, {540, 0}, -90.0f},
        {"far to the left", {-5000, 960, 10}, {-540, 0}, 90.0f},
        {"above", {540, 5000, 10}, {0, 960}, 0.0f},
        {"straight behind, a little above the centre", {540, 980, -10}, {0, -960}, -180.0f},
        {"up and right, hitting the side", {1540, 1460, 10}, {540, 270}, -63.43f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LocationIndicator::Placement placed = LocationIndicator::Place(c.screen, centre, 1.0f);
        EXPECT_NEAR(placed.position.x, c.position.x, 0.5f);
        EXPECT_NEAR(placed.position.y, c.position.y, 0.5f);
        EXPECT_NEAR(placed.angleDegrees, c.angle, 0.1f);
    }
    // The offset pulls the edge in.
    EXPECT_NEAR(LocationIndicator::Place({5000, 960, 10}, centre, 0.8f).position.x, 432.0f, 0.5f);
}

TEST(GameView, DamageNumbersAndHealthBarsComeFromTheirPoolsAndGoBack)
{
    HudWorld world;
    engine::GameObject& enemy = world.Enemy({0.0f, 0.0f, 30.0f});
    Hit(&enemy, 100, 60);
    world.Test().RunFrames(1);
    EXPECT_EQ(ActiveInPool("ShowDamage"), 1);
    EXPECT_EQ(ActiveInPool("HPItem"), 1);
    Hit(&enemy, 60, 20);
    world.Test().RunFrames(1);
    EXPECT_EQ(ActiveInPool("ShowDamage"), 2);
    EXPECT_EQ(ActiveInPool("HPItem"), 1) << "one bar per enemy";
    // A number lives 1.3 s; a bar goes 0.5 s after the kill.
    Hit(&enemy, 20, -5);
    world.Test().RunFor(0.7);
    EXPECT_EQ(ActiveInPool("HPItem"), 0);
    world.Test().RunFor(1.0);
    EXPECT_EQ(ActiveInPool("ShowDamage"), 0);
    // They are handed out again rather than made anew.
    const auto made =
        engine::Object::FindObjectsOfType<game::ShowDamageAni>(engine::Inactive::Include).size();
    engine::GameObject& second = world.Enemy({2.0f, 0.0f, 30.0f});
    Hit(&second, 100, 50);
    world.Test().RunFrames(1);
    EXPECT_EQ(engine::Object::FindObjectsOfType<game::ShowDamageAni>(engine::Inactive::Include).size(), made);
}

TEST(GameView, KillPicturesFollowTheStreak)
{
    HudWorld world;
    struct Kill
    {
        float at; // seconds after the first
        bool head;
        const char* word;
    };
    const Kill kills[] = {
        {0, false, "KILL"},         {3, false, "KILL"},        {6, true, "DOUBLE KILL!"},
        {9, false, "TRIPLE KILL!"}, {12, false, "MEGA KILL!"}, {14, true, "HEADSHOT!"},
        {20, false, "KILL"},
    };
    world.Test().RunFor(6.0); // clear of any earlier kill
    const float start = engine::Time::GameTime();
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.at);
        world.Test().RunFor(start + kill.at - engine::Time::GameTime());
        engine::GameObject& enemy = engine::GameObject::Create("Victim");
        Hit(&enemy, 10, 0, kill.head);
        EXPECT_TRUE(HudWorld::Shown("imgOnShot"));
        EXPECT_EQ(HudWorld::TextOf("txtOnShot"), kill.word);
    }
    world.Test().RunFor(2.0);
    EXPECT_FALSE(HudWorld::Shown("imgOnShot")) << "the kill picture goes after a moment";
}

// The first level's guide shows on its first play, under the HUD's other parts, until the first kill; the
// snowy map's levels add the snow effect to the view camera.
TEST(GameView, TheFirstLevelsGuideAndTheSnowyMapsSnow)
{
    struct Case
    {
        std::int32_t level;
        bool completeBefore;
        bool guide;
        bool snow;
    };
    for (const Case c : {Case{10001, false, true, false}, Case{10001, true, false, false},
                         Case{10007, false, false, true}, Case{10002, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.completeBefore ? " replayed" : " first play"));
        HudWorld world([&c] {
            game::LevelModel& levels = game::LevelModel::Instance();
            ASSERT_TRUE(levels.SetLevelByID(c.level));
            levels.CurrentLevel().SetComplete(c.completeBefore);
        });
        const auto guideShown = [&world] {
            engine::Transform& hud = world.View().transform();
            return hud.ChildCount() > 0 && hud.GetChild(0).gameObject().Name().starts_with("GuideJunei");
        };
        EXPECT_EQ(guideShown(), c.guide);
        const engine::Ref<engine::PostEffects> effects =
            HudWorld::ViewCamera().gameObject().GetComponent<engine::PostEffects>();
        EXPECT_EQ(effects && effects->Snow(), c.snow);
        if (c.guide) {
            engine::GameObject& enemy = world.Enemy(glm::vec3(0.0f, 0.0f, 10.0f));
            Hit(&enemy, 30, 0);
            world.Test().RunFrames(2);
            EXPECT_FALSE(guideShown()) << "the first kill takes the guide away";
        }
    }
}

TEST(GameView, AWinHidesTheHudALossAlsoFadesToGrey)
{
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        HudWorld world;
        game::OverArgs result;
        result.isWin = win;
        game::Dispatcher::Instance().Notify("GameOverShowView", result);
        world.Test().RunFrames(1);
        EXPECT_FALSE(world.View().gameObject().ActiveSelf());
        EXPECT_FALSE(game::GameManager::Instance().m_GameView);
        engine::Camera& second = *game::BattleManager::GetInstance()->GetMainCamera();
        engine::Ref<game::DieOfCamerAni> fade = second.gameObject().GetComponent<game::DieOfCamerAni>();
        EXPECT_EQ(static_cast<bool>(fade), !win);
        if (!win) {
            engine::Ref<engine::PostEffects> effects =
                second.gameObject().GetComponent<engine::PostEffects>();
            ASSERT_TRUE(effects);
            world.Test().RunFor(0.5);
            EXPECT_NEAR(effects->Saturation(), 0.5f, 0.05f);
            world.Test().RunFor(0.6);
            EXPECT_EQ(effects->Saturation(), 0.0f);
            EXPECT_FALSE(fade->Fading());
        }
    }
}

TEST(GameView, KillStreakVoicesComeWithTheThirdFourthAndFifthKillOfAChain)
{
    HudWorld world;
    engine::Ref<game::BattleFeedback> feedback = engine::Object::FindObjectOfType<game::BattleFeedback>();
    ASSERT_TRUE(feedback);
    struct Kill
    {
        float at;
        bool head;
        std::string voice;
    };
    const Kill kills[] = {
        {100, false, ""},         {103, false, ""},           {106, false, "vo_kill2"},
        {109, false, "vo_kill3"}, {112, false, "vo_kill4"},   {115, true, "vo_headshot"},
        {125, false, ""},         {127, true, "vo_headshot"}, {129, true, "vo_kill2"},
    };
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.at);
        EXPECT_EQ(feedback->CountKill(kill.head, kill.at), kill.voice);
    }
}

TEST(GameView, TheBattleStandsStillUnderItsSettingsWindow)
{
    HudWorld world;
    world.World().Press("btnSet");
    engine::Ref<engine::GameObject> settings = engine::GameObject::Find("GameSetView");
    ASSERT_TRUE(settings);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const float before = world.View().PlayTime();
    world.Test().RunFor(1.0);
    EXPECT_EQ(world.View().PlayTime(), before);
    engine::Object::Destroy(*settings);
    world.Test().RunFrames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    world.Test().RunFor(0.5);
    EXPECT_GT(world.View().PlayTime(), before);
}
