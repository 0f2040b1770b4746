/*
 * Drives a running battle as a player would and checks how touches turn into looking, firing and
 * recoil, and how the reload button, enemy arrivals and gun placement behave. Input takes two
 * routes: Drag sends a touch move straight through the dispatcher, while Pointer queues a raw
 * event that the next frame turns into touch events. A BattleWorld must be loaded before its
 * player is asked for, and logs that should catch events raised during loading have to watch
 * before Load. CameraPitch and Yaw read results from the transforms, not from the controller's own
 * totals.
 */
#include "BattleTestSupport.h"
#include "engine/core/Input.h"
#include "engine/core/Quaternion.h"
#include "engine/render/3d/MeshRenderer.h"
#include "game/battle/CmdComponent.h"
#include "game/battle/LocationComponent.h"
#include "game/battle/MoveComponentPlus.h"
#include "game/core/BattleArgs.h"
#include "game/core/EventArgs.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/model/WeaponModel.h"
#include "game/session/GameManager.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using battle_test::BattleWorld;
using battle_test::Duel;

namespace {

// Degrees above the horizon: the forward vector has unit length, so its y is the sine of the
// pitch, and a positive result means looking up.
float CameraPitch(const engine::Ref<engine::GameObject>& player)
{
    const glm::vec3 f =
        player->GetComponent<game::PlayerControllerComponent>()->GetCamera()->transform().Forward();
    return glm::degrees(std::asin(f.y));
}

// Heading in degrees, 0 along +Z and growing toward +X. It reads the player's own transform, since
// a sideways drag turns the body while CameraPitch reads the camera.
float Yaw(const engine::Ref<engine::GameObject>& player)
{
    const glm::vec3 f = player->transform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// The handlers run inside Notify, so a test can check angles on the next line without running a
// frame. Drag(0, 0) stands for a finger held still, which still counts as a move.
void Drag(float dx, float dy)
{
    game::TouchArgs args;
    args.deltaMove = glm::vec3(dx, dy, 0);
    game::Dispatcher::Instance().Notify("TouchMove", args);
}

} // namespace

TEST(PlayerController, DragsTurnTheViewWithinThePitchLimitAndNotSidewaysDuringAWalk)
{
    BattleWorld battle({{"1_1", {0, 0, 0}}, {"2_1", {0, 0, 0}}, {"2_2", {0, 0, 20}}},
                       {{1, 1, "player", 1}, {2, 1, "player", 2}});
    battle.Load();
    battle.Test().RunFor(0.5);
    engine::Ref<engine::GameObject> player = BattleWorld::Player();
    auto& controller = *player->GetComponent<game::PlayerControllerComponent>();
    ASSERT_TRUE(player->GetComponent<game::CmdComponent>()->IsPlaying()) << "the walk of path 2";
    BattleWorld::Battle()->SetSensitive(50); // 5.2 pixels a degree step of 0.5
    // At this sensitivity a degree costs 10.4 pixels, so the drag below asks for 52 / 10.4 = 5
    // degrees sideways and 20.8 / 10.4 = 2 degrees up. Only the second may take effect while the
    // walk plays.
    const float yaw = Yaw(player);
    Drag(52, 20.8f);
    EXPECT_NEAR(controller.TotalVerticalAngle(), 2.0f, 1e-4f);
    EXPECT_NEAR(CameraPitch(player), 2.0f, 0.05f) << "dragging up looks up";
    EXPECT_NEAR(Yaw(player), yaw, 1e-3f) << "no turning sideways during a walk";

    battle.Test().RunFor(6.0);
    ASSERT_FALSE(player->GetComponent<game::CmdComponent>()->IsPlaying());
    Drag(52, 0);
    // Exactly 5 degrees from the starting heading: the sideways part of the drag made during the
    // walk was dropped, not saved up, or this would read 10.
    EXPECT_NEAR(Yaw(player), yaw + 5.0f, 0.01f);
    // 45 degrees on top of the 2 from the walk gives 47. One more degree would land on 48, and the
    // total has to stay at 47 instead of moving to the limit.
    Drag(0, 10.4f * 45);
    EXPECT_NEAR(controller.TotalVerticalAngle(), 47.0f, 1e-3f);
    Drag(0, 10.4f);
    EXPECT_NEAR(controller.TotalVerticalAngle(), 47.0f, 1e-3f) << "a step past 48 degrees is dropped whole";
    // The dropped step leaves nothing behind, so one degree down counts from 47 and gives 46 at
    // once.
    Drag(0, -10.4f);
    EXPECT_NEAR(controller.TotalVerticalAngle(), 46.0f, 1e-3f);
}

TEST(PlayerController, AFingerHeldOnAnEnemyKeepsFiringAndRecoilStaysWithinItsLimit)
{
    Duel duel({0, 0, 8});
    duel.State(duel.enemy).InitData(100000, 10);
    duel.State(duel.player).InitData(100, 100000);
    auto& controller = *duel.player->GetComponent<game::PlayerControllerComponent>();
    player_testing::EventLog events;
    events.Watch<game::DamageArgs>("HPChange");
    duel.AimAt(1.0f);
    Drag(0, 0);
    // The extra 0.05 s puts the end clearly after the pull at 2.0 s and well before the next at
    // 2.4 s, so frame rounding cannot change the count.
    duel.battle.Test().RunFor(2.05);
    // A Glock pulls every 0.4 s: at 0, 0.4, ... 2.0.
    EXPECT_EQ(events.Payloads<game::DamageArgs>("HPChange").size(), 6u);
    EXPECT_GT(controller.TotalAngle(), 0.0f);
    // A kick is still added while the total is not past 10 degrees, so the highest it can reach is
    // 10 plus one last kick of 0.3.
    EXPECT_LE(controller.TotalAngle(), 10.3f + 1e-4f);

    // Calling the kick directly skips the gun's cooldown. Sixty calls are more than enough to
    // reach the limit, so the later ones show that the total no longer grows.
    for (int i = 0; i < 60; ++i) {
        controller.CameraUp();
    }
    EXPECT_NEAR(controller.TotalAngle(), 10.2f, 0.11f) << "the kick stops once past 10 degrees";
    EXPECT_LE(controller.TotalAngle(), 10.3f + 1e-4f);
    controller.AllowCameraBack(true);
    // At 35 degrees a second the largest total, 10.3, needs about 0.29 s to come back. The 0.35 s
    // run leaves a margin and also shows that the return stops at zero instead of swinging below
    // it.
    duel.battle.Test().RunFor(0.35);
    EXPECT_NEAR(controller.TotalAngle(), 0.0f, 1e-4f) << "35 degrees a second back after a burst";
}

TEST(PlayerController, AFingerHeldOnAWallFiresOnceAndStops)
{
    Duel duel({6, 0, 8});
    auto& controller = *duel.player->GetComponent<game::PlayerControllerComponent>();
    // Yaw -90 looks along -X, while the enemy stands on the +X side, so the crosshair cannot rest
    // on it.
    duel.player->GetComponent<game::PlayerControllerComponent>()->GetCamera()->transform().SetRotation(
        engine::Quaternion::Euler(0, -90, 0));
    const float cooldownBefore = duel.gun->CurFireCd();
    Drag(0, 0);
    EXPECT_GT(duel.gun->CurFireCd(), cooldownBefore) << "the pull went through";
    duel.battle.Test().RunFor(1.0);
    // With pulls every 0.4 s as in the test above, a gun that kept firing would have pulled at 0.8
    // s and still have about 0.2 s of cooldown left here.
    EXPECT_LE(duel.gun->CurFireCd(), 0.0f) << "no pull after the first: the crosshair is on no enemy";
    EXPECT_FLOAT_EQ(controller.TotalAngle(), 0.0f) << "a shot that meets no enemy kicks nothing";
    EXPECT_EQ(duel.State(duel.player).GetBulletNum(), duel.State(duel.player).TotalBulletNum());
}

namespace {

// Takes screen coordinates and converts them, as the queue expects window ones. Nothing happens
// until a frame is run, so a call must be followed by Frame for its effect to be seen.
void Pointer(engine::PointerAction action, glm::vec2 screen)
{
    engine::PointerEvent event;
    event.Action = action;
    event.WindowPosition = engine::Input::ScreenToWindow(screen);
    engine::Input::Queue(event);
}

} // namespace

TEST(ScreenTouch, APressDragAndReleaseBecomeTouchEventsUnlessTheResultScreenTakesThem)
{
    BattleWorld battle({{"1_1", {0, 0, 0}}, {"2_1", {30, 0, 60}}}, {{1, 1, "player", 1}, {1, 1, "1001", 2}});
    player_testing::EventLog events;
    events.Watch<game::TouchArgs>("TouchBegin");
    events.Watch<game::TouchArgs>("TouchMove");
    events.Watch("TouchEnd");
    battle.Load();
    Pointer(engine::PointerAction::Down, {500, 900});
    battle.Test().Frame();
    Pointer(engine::PointerAction::Move, {530, 880});
    battle.Test().Frame();
    // No event is queued for this frame, yet the finger is still down, so a move with a zero delta
    // is expected. That repeated move is what keeps a held finger firing.
    battle.Test().Frame();
    Pointer(engine::PointerAction::Up, {530, 880});
    battle.Test().Frame();
    // Four frames give five events: the press frame sends both a begin and a move, and the release
    // frame sends an end without a move.
    EXPECT_EQ(events.Names(),
              (std::vector<std::string>{"TouchBegin", "TouchMove", "TouchMove", "TouchMove", "TouchEnd"}));
    const auto moves = events.Payloads<game::TouchArgs>("TouchMove");
    EXPECT_EQ(glm::vec2(moves[0].deltaMove), glm::vec2(0, 0)) << "the press frame";
    // The delta is the difference between the two pointer positions: 530 - 500 = 30 and 880 - 900
    // = -20.
    EXPECT_EQ(glm::vec2(moves[1].deltaMove), glm::vec2(30, -20));
    EXPECT_EQ(glm::vec2(moves[2].deltaMove), glm::vec2(0, 0)) << "a finger held still";

    game::GameManager::Instance().GameOver(false);
    battle.Test().RunFrames(3);
    // Counted after the result screen has had three frames to come up, so events from the change
    // itself do not disturb the comparison. TouchEnd is watched too, so a leaked release would
    // show as well.
    const std::size_t before = events.Names().size();
    Pointer(engine::PointerAction::Down, {540, 960});
    battle.Test().Frame();
    Pointer(engine::PointerAction::Up, {540, 960});
    battle.Test().Frame();
    EXPECT_EQ(events.Names().size(), before) << "presses on the result screen stay with it";
}

TEST(BattleUILogic, TheReloadButtonReloadsThePlayersGun)
{
    BattleWorld battle({{"1_1", {0, 0, 0}}}, {{1, 1, "player", 1}});
    battle.Load();
    auto& state = *BattleWorld::Player()->GetComponent<game::EntityStateComponent>();
    // Leaves the magazine partly used, so the full count after 2.4 s can only come from a finished
    // reload.
    state.SetBulletNum(3);
    battle.World().Press("RoloadButton");
    EXPECT_TRUE(BattleWorld::Player()->GetComponent<game::ShootComponent>()->_IsGunReLoading());
    battle.Test().RunFor(2.4);
    EXPECT_EQ(state.GetBulletNum(), state.TotalBulletNum());

    // The battle's end takes the button away, so it does not show through the result screen.
    game::GameManager::Instance().GameOver(false);
    battle.Test().RunFrames(2);
    EXPECT_FALSE(engine::GameObject::Find("RoloadButton")) << "hidden with the battle's end";
}

TEST(LocationComponent, EveryEnemyIsAnnouncedToTheHudWhenItEnters)
{
    BattleWorld battle({{"1_1", {0, 0, 0}}, {"2_1", {2, 0, 10}}, {"3_1", {-2, 0, 10}}},
                       {{1, 1, "player", 1}, {1, 1, "1001", 2}, {1, 1, "1002", 3}});
    player_testing::EventLog events;
    // The announcements are made while the level loads, so watching after Load would miss them.
    events.Watch<game::EnemySpawnArgs>("EnemySpawnedToUpdateUI");
    battle.Load();
    const auto spawned = events.Payloads<game::EnemySpawnArgs>("EnemySpawnedToUpdateUI");
    // Three spawns but two announcements, as the player is not an enemy. The assertion stops the
    // test here, because the loop below would pass on an empty list.
    ASSERT_EQ(spawned.size(), 2u);
    for (const auto& args : spawned) {
        EXPECT_TRUE(args.m_Enemy);
        EXPECT_TRUE(args.m_LocationComponent);
        // Matching instance ids prove that the location component sits on the announced enemy
        // itself and not on another one.
        EXPECT_EQ(args.m_LocationComponent->gameObject().InstanceID(), args.m_Enemy->InstanceID());
    }
}

namespace {

// The corners of the gun's meshes in the view camera's space, after the level has mounted the gun.
std::vector<glm::vec3> GunCornersInView()
{
    std::vector<glm::vec3> corners;
    const engine::Ref<engine::GameObject> player = BattleWorld::Player();
    const engine::Ref<engine::Camera> camera =
        player ? player->GetComponent<game::PlayerControllerComponent>()->GetCamera() : nullptr;
    const engine::Ref<engine::Transform> gun =
        camera ? camera->transform().Find("Weapon/Gun") : engine::Ref<engine::Transform>();
    if (!gun) {
        // An empty list tells the caller that the player, its camera or the mounted gun was not
        // found.
        return corners;
    }
    for (const auto& mesh : gun->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        // The cylinder primitive is two units tall and one wide, so its box reaches 1.0 along y
        // where the other shapes reach 0.5. A box around a round mesh is slightly too big, which
        // only makes the checks stricter.
        const float half = mesh->Mesh() == engine::PrimitiveMesh::Cylinder ? 1.0f : 0.5f;
        for (float x : {-0.5f, 0.5f}) {
            for (float y : {-half, half}) {
                for (float z : {-0.5f, 0.5f}) {
                    // Goes through world space because the meshes have their own scale and
                    // rotation below the gun. In the result z is the distance in front of the
                    // lens, x is right and y is up.
                    const glm::vec3 world = mesh->transform().TransformPoint({x, y, z});
                    corners.push_back(camera->transform().InverseTransformPoint(world));
                }
            }
        }
    }
    return corners;
}

} // namespace

// Every kind of gun sits whole in front of the lens at the lower right: nothing of it reaches the camera
// (where a stock would fill the screen) and its muzzle end points up toward the crosshair from below it.
TEST(PlayerController, EachGunModelSitsInFrontOfTheLensAtTheLowerRight)
{
    const std::vector<std::pair<int, const char*>> guns = {{1, "Gun_01"},  {5, "Gun_03"},  {9, "Gun_05"},
                                                           {15, "Gun_08"}, {17, "Gun_09"}, {27, "Gun_14"},
                                                           {29, "Gun_15"}, {33, "Gun_17"}, {39, "Gun_20"}};
    for (const auto& [id, model] : guns) {
        SCOPED_TRACE(model);
        BattleWorld world({{"1_1", {0, 0, 0}}}, {{1, 1, "1", 1}});
        // Has to come before Load, since loading the level mounts the gun that is current at that
        // moment.
        game::WeaponModel::Instance().SetCurrentWeaponByID(id);
        world.Load();
        const std::vector<glm::vec3> corners = GunCornersInView();
        ASSERT_FALSE(corners.empty());
        const auto nearest = std::min_element(corners.begin(), corners.end(),
                                              [](glm::vec3 a, glm::vec3 b) { return a.z < b.z; });
        const auto muzzle = std::max_element(corners.begin(), corners.end(),
                                             [](glm::vec3 a, glm::vec3 b) { return a.z < b.z; });
        EXPECT_GT(nearest->z, 0.15f);
        // Seen through a 60 degree lens: right of the centre, below it, and not off the lower edge.
        const float up = muzzle->y / (muzzle->z * std::tan(glm::radians(30.0f)));
        EXPECT_GT(muzzle->x, 0.0f);
        EXPECT_LT(up, 0.0f);
        EXPECT_GT(up, -0.6f);
    }
}
