#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace engine {
class Camera;
class GameObject;
class Runtime;
} // namespace engine

namespace game {

class BattleManager;

// A play bot for battles: it holds a finger down and drags the view toward the nearest living enemy in
// sight, through the same pointer events a player's finger makes, so the game sees a player. It lifts the
// finger when no enemy is in sight, before the finger would leave the screen, and when the battle is over.
class BattleBot
{
public:
    // Degrees the bot turns the view at most per frame.
    static constexpr float kMaxTurnPerFrame = 4.0f;
    // Height above an enemy's feet the bot aims at.
    static constexpr float kAimHeight = 1.05f;

    // Plays every battle of `runtime` from the next frame on.
    static void Install(engine::Runtime& runtime);
    static void Uninstall(engine::Runtime& runtime);

    // The yaw and pitch (degrees, pitch up positive) that turn a camera toward `point`.
    static glm::vec2 TurnToward(const engine::Camera& camera, const glm::vec3& point);
    // The point of the nearest living enemy the camera sees, if any.
    static std::optional<glm::vec3> NearestTargetInSight(const BattleManager& battle,
                                                         const engine::Camera& camera);

    // One frame of play: queues this frame's pointer events. Public for tests.
    void Step();

private:
    void Press();
    void Release();
    void MoveBy(const glm::vec2& screenDelta);

    bool m_down = false;
    int m_cooldownFrames = 0;
    glm::vec2 m_window{0.0f};
};

} // namespace game
