#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Animator;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class HealthComponent;

// How every actor moves: walks to a point at a fixed speed, turns smoothly toward where it walks, squats,
// jumps and snaps to face a target. The player's drag yaw is kept apart so a walk can undo it. A dead actor
// freezes.
class MoveComponentPlus final : public engine::Component
{
public:
    static constexpr float kSquatDepth = -0.25f;
    static constexpr float kDragYawLimit = 120.0f;

    MoveComponentPlus() = default;

    static void Reflect(engine::TypeBuilder<MoveComponentPlus>& builder);

    // Starts a walk to `target` and returns its length in seconds, or jumps there at once (0.0001 s).
    float MoveTo(const glm::vec3& target, bool rightNow, bool isNeedFaceTo);
    void Face2Target(const glm::vec3& pos, bool rightNow, bool isNeedReset);
    // Turns by rotation.y degrees when rightNow and it is not 0.
    void Rotation(const glm::vec3& rotation, bool rightNow);
    void _RotateLeftRight(float angle);
    // The player's drag turn: at most 120 degrees either side of the last walk's heading, none while walking.
    void ControlleRotateLeftRight(float angle);
    void _ResetRotateLeftRight();
    void Couch(bool isNeedCouch);
    void Jump() { m_isNeedJump = true; }

    bool GetHaveMoveToTarget() const { return !m_isNeedMove && !m_isNeedJump && !m_isNeedCouch; }
    bool IsMoving() const { return !GetHaveMoveToTarget(); }
    bool IsWalking() const { return m_isNeedMove; }
    bool IsCouch() const { return m_isCouch; }
    bool IsRotating() const { return m_isNeedRotate; }
    float TotalRotateTime() const { return m_totalRotateTime; }
    float ControlleLeftRightAngle() const { return m_controlleLeftRightAngle; }
    float CouchY() const { return m_couchY; }
    float MoveSpeed() const { return m_moveSpeed; }
    void SetMoveSpeed(float speed) { m_moveSpeed = speed; }
    const glm::vec3& LogicalPosition() const { return m_move; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsDead() const;
    bool IsPlayer() const;
    void StepWalk(float dt);
    void StepJump(float dt);
    void StepCouch(float dt);
    void StepRotate(float dt);
    void WriteWalkAnimation();
    void Place();

    float m_moveSpeed = 1.0f;
    float m_jumpSpeed = 1.0f;
    float m_couchSpeed = 1.0f;
    float m_tempCouchSpeed = 1.0f;
    float m_gravity = 9.8f;
    glm::vec3 m_move{0.0f};
    float m_jumpY = 0.0f;
    float m_couchY = 0.0f;
    float m_curRotateTime = 0.0f;
    float m_totalRotateTime = 0.0f;
    glm::quat m_srcRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat m_targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_isNeedMove = false;
    bool m_isNeedJump = false;
    bool m_isNeedCouch = false;
    bool m_isNeedRotate = false;
    bool m_isCouch = false;
    engine::Ref<HealthComponent> m_healthComponent;
    engine::Ref<engine::Animator> m_animator;
    glm::vec3 m_moveTarget{0.0f};
    float m_couchTarget = 0.0f;
    float m_controlleLeftRightAngle = 0.0f;
    // Seconds since the jump in progress began: the arc is v t - g t^2 / 2 until it falls back to 0.
    float m_jumpTime = 0.0f;
};

} // namespace game
