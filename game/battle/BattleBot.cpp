/*
 * Plays the battle by queueing pointer events as a finger would. Install hooks Step into the
 * runtime's layout phase; each Step looks for the nearest living enemy in the line of fire, puts
 * the finger down if it is up, and otherwise drags it to turn the camera toward that enemy.
 * Without a target, a camera or a running battle the finger is lifted. The finger's state and last
 * position carry over between steps, so each event continues from the one before.
 */
#include "game/battle/BattleBot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/3d/Camera.h"
#include "engine/system/Screen.h"
#include "game/battle/BattleManager.h"
#include "game/battle/BattleTags.h"
#include "game/battle/HealthComponent.h"
#include "game/battle/PlayerControllerComponent.h"
#include "game/battle/ShootComponent.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace game {

namespace {

std::unique_ptr<BattleBot> s_bot;
// Id of the hook in the layout phase; -1 means that none is installed.
int s_hook = -1;
// The finger stays in the middle part of the screen; near the edge it is lifted and put down again.
constexpr float kEdgeShare = 0.2f;
constexpr float kDegreesPerDragStep = 0.5f;
constexpr float kSightRange = 100.0f;

// The angle comes from the cross and dot products of the horizontal parts: from +z to +x gives
// atan2(1, 0), or 90 degrees. Neither vector may be vertical, as a zero-length part can't be
// normalized.
float SignedYaw(const glm::vec3& from, const glm::vec3& to)
{
    const glm::vec2 a = glm::normalize(glm::vec2(from.x, from.z));
    const glm::vec2 b = glm::normalize(glm::vec2(to.x, to.z));
    // Positive turns right (from +z toward +x), as a drag to the right does.
    return glm::degrees(std::atan2(a.y * b.x - a.x * b.y, glm::dot(a, b)));
}

float Pitch(const glm::vec3& direction)
{
    return glm::degrees(std::atan2(direction.y, glm::length(glm::vec2(direction.x, direction.z))));
}

} // namespace

void BattleBot::Install(engine::Runtime& runtime)
{
    // Removing an earlier bot first keeps at most one hook, so a second Install doesn't step the
    // bot twice per frame.
    Uninstall(runtime);
    s_bot = std::make_unique<BattleBot>();
    s_hook = runtime.PhaseHooks(engine::FramePhase::Layout).Add([] { s_bot->Step(); });
}

void BattleBot::Uninstall(engine::Runtime& runtime)
{
    // The hook goes before the bot, because its lambda dereferences s_bot. The runtime must be the
    // one given to Install, since the id belongs to its hook list.
    if (s_hook >= 0) {
        runtime.PhaseHooks(engine::FramePhase::Layout).Remove(s_hook);
    }
    s_hook = -1;
    s_bot.reset();
}

glm::vec2 BattleBot::TurnToward(const engine::Camera& camera, const glm::vec3& point)
{
    const engine::Transform& view = camera.transform();
    const glm::vec3 direction = point - view.Position();
    const glm::vec3 forward = view.Forward();
    // A point straight above or below the eye has no yaw, so no turn is asked for.
    if (glm::length(glm::vec2(direction.x, direction.z)) < 1e-4f) {
        return glm::vec2(0.0f);
    }
    return {SignedYaw(forward, direction), Pitch(direction) - Pitch(forward)};
}

std::optional<glm::vec3> BattleBot::NearestTargetInSight(const BattleManager& battle,
                                                         const engine::Camera& camera)
{
    const engine::Ref<engine::GameObject> layer = battle.EnemyLayer();
    if (!layer) {
        return std::nullopt;
    }
    const glm::vec3 eye = camera.transform().Position();
    std::optional<glm::vec3> best;
    float bestDistance = 0.0f;
    engine::Transform& enemies = layer->transform();
    for (int i = 0; i < enemies.ChildCount(); ++i) {
        engine::GameObject& enemy = enemies.GetChild(i).gameObject();
        const engine::Ref<HealthComponent> health = enemy.GetComponent<HealthComponent>();
        if (!enemy.ActiveInHierarchy() || !health || health->IsDead()) {
            continue;
        }
        const glm::vec3 point = enemy.transform().Position() + glm::vec3(0.0f, kAimHeight, 0.0f);
        const float distance = glm::length(point - eye);
        engine::RaycastHit hit;
        // The ray uses the battle's shot layers, so what it meets first decides whether the enemy
        // counts as in sight.
        if (!engine::Physics::Raycast(eye, point - eye, hit, kSightRange, battle.ShotLayerMask())) {
            continue;
        }
        // The collider may sit on a child of the enemy, so the health is looked up through the
        // parents and compared by identity. A wall or another enemy in front fails the comparison.
        if (hit.gameObject().GetComponentInParent<HealthComponent>().TryGet() != health.TryGet()) {
            continue;
        }
        if (!best || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

void BattleBot::Step()
{
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    const bool over = !battle || (BattleManager::LastFigures() && BattleManager::LastFigures()->outcome);
    const engine::Ref<engine::GameObject> player = battle ? battle->GetPlayer() : nullptr;
    const engine::Ref<PlayerControllerComponent> controller =
        player ? player->GetComponent<PlayerControllerComponent>() : nullptr;
    const engine::Ref<engine::Camera> camera = controller ? controller->GetCamera() : nullptr;
    // A missing battle sets over, and a missing player or controller leaves camera null, so both
    // can be dereferenced after this check.
    if (over || !camera) {
        Release();
        return;
    }
    const std::optional<glm::vec3> target = NearestTargetInSight(*battle, *camera);
    if (!target) {
        Release();
        return;
    }
    // Pressing takes up the whole step; dragging starts with the next one at the earliest.
    if (!m_down) {
        Press();
        return;
    }
    glm::vec2 turn = TurnToward(*camera, *target);
    // Yaw and pitch are limited separately, so a large turn is spread over several frames and one
    // axis may arrive before the other.
    turn = glm::clamp(turn, glm::vec2(-kMaxTurnPerFrame), glm::vec2(kMaxTurnPerFrame));
    const float divisor = PlayerControllerComponent::DragDivisor();
    // Converts degrees to pixels: a turn of 3 degrees with a divisor of 2 gives 3 / 0.5 * 2 = 12
    // pixels.
    MoveBy(turn / kDegreesPerDragStep * divisor);
}

void BattleBot::Press()
{
    // Counts down only here, so after a release one call to Press passes without a touch before
    // the finger goes down again.
    if (m_cooldownFrames > 0) {
        --m_cooldownFrames;
        return;
    }
    m_window =
        glm::vec2(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())) *
        0.5f;
    engine::PointerEvent down;
    down.Action = engine::PointerAction::Down;
    down.WindowPosition = m_window;
    engine::Input::Queue(down);
    m_down = true;
}

void BattleBot::Release()
{
    if (!m_down) {
        return;
    }
    engine::PointerEvent up;
    up.Action = engine::PointerAction::Up;
    up.WindowPosition = m_window;
    engine::Input::Queue(up);
    m_down = false;
    m_cooldownFrames = 1;
}

void BattleBot::MoveBy(const glm::vec2& screenDelta)
{
    // Window pixels grow downwards, screen pixels upwards.
    const glm::vec2 next = m_window + glm::vec2(screenDelta.x, -screenDelta.y);
    const glm::vec2 size(static_cast<float>(engine::Screen::Width()),
                         static_cast<float>(engine::Screen::Height()));
    // The finger may move within the middle 60 percent of each axis, for example x 200 to 800 on a
    // width of 1000. A step beyond that is dropped: the finger lifts where it last was, and a
    // later Press starts again from the centre.
    if (next.x < size.x * kEdgeShare || next.x > size.x * (1.0f - kEdgeShare) ||
        next.y < size.y * kEdgeShare || next.y > size.y * (1.0f - kEdgeShare)) {
        Release();
        return;
    }
    m_window = next;
    engine::PointerEvent move;
    move.Action = engine::PointerAction::Move;
    move.WindowPosition = m_window;
    engine::Input::Queue(move);
}

} // namespace game
