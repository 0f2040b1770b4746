#include "game/battle/MoveComponentPlus.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/battle/BattleManager.h"
#include "game/battle/BattleTags.h"
#include "game/battle/HealthComponent.h"
#include "game/model/SoundManager.h"

#include <cmath>

namespace game {

namespace {

constexpr float kArrived = 0.001f;
constexpr int kStepSoundFrames = 25;
constexpr float kTurnDegreesPerSecond = 300.0f;

// The rotation that turns the unit vector `from` into the unit vector `to` the short way; a half turn
// about the vertical when they point opposite ways.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to)
{
    const glm::vec3 axis = glm::cross(from, to);
    const float dot = glm::clamp(glm::dot(from, to), -1.0f, 1.0f);
    if (glm::length(axis) < 1e-6f) {
        return dot > 0.0f ? engine::Quaternion::Identity()
                          : engine::Quaternion::AngleAxis(180.0f, glm::vec3(0, 1, 0));
    }
    return glm::angleAxis(std::acos(dot), glm::normalize(axis));
}

} // namespace

void MoveComponentPlus::Reflect(engine::TypeBuilder<MoveComponentPlus>& builder)
{
    builder.Field("m_moveSpeed", &MoveComponentPlus::m_moveSpeed)
        .Field("m_jumpSpeed", &MoveComponentPlus::m_jumpSpeed)
        .Field("m_couchSpeed", &MoveComponentPlus::m_couchSpeed)
        .Field("m_gravity", &MoveComponentPlus::m_gravity);
}

void MoveComponentPlus::Awake()
{
    m_move = transform().Position();
    m_moveTarget = m_move;
    m_healthComponent = GetComponent<HealthComponent>();
    m_animator = GetComponentInChildren<engine::Animator>();
}

bool MoveComponentPlus::IsDead() const
{
    return m_healthComponent && m_healthComponent->IsDead();
}

bool MoveComponentPlus::IsPlayer() const
{
    return gameObject().CompareTag(kTagPlayer);
}

void MoveComponentPlus::Update()
{
    if (IsDead()) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    StepWalk(dt);
    StepJump(dt);
    StepCouch(dt);
    Place();
    StepRotate(dt);
}

void MoveComponentPlus::StepWalk(float dt)
{
    if (!m_isNeedMove) {
        return;
    }
    const glm::vec3 toTarget = m_moveTarget - m_move;
    const float remaining = glm::length(toTarget);
    const float step = m_moveSpeed * dt;
    m_move = step >= remaining ? m_moveTarget : m_move + toTarget / remaining * step;
    if (glm::length(m_moveTarget - m_move) <= kArrived) {
        m_isNeedMove = false;
    }
    const bool stepFrame = engine::Time::FrameCount() % kStepSoundFrames == 0;
    if (gameObject().CompareTag(kTagEnemy)) {
        WriteWalkAnimation();
        const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
        if (stepFrame && battle && battle->IsNear2Player(&gameObject(), kNearDistance)) {
            SoundManager::Instance().PlayAudio("vo_step");
        }
    } else if (IsPlayer() && stepFrame) {
        SoundManager::Instance().PlayAudio("vo_step");
    }
}

void MoveComponentPlus::WriteWalkAnimation()
{
    if (!m_animator) {
        return;
    }
    const glm::vec3 f = transform().Forward();
    const glm::vec3 toTarget = m_moveTarget - transform().Position();
    if (glm::length(toTarget) < 1e-6f) {
        return;
    }
    const glm::vec3 d = glm::normalize(toTarget);
    m_animator->SetFloat("SpeedY", std::abs(glm::dot(f, d)));
    const glm::vec3 side = d - f;
    const float sideLength = glm::length(side);
    m_animator->SetFloat("SpeedX", sideLength < 1e-6f ? 0.0f : std::abs(glm::dot(f, side / sideLength)));
}

void MoveComponentPlus::StepJump(float dt)
{
    if (!m_isNeedJump) {
        return;
    }
    m_jumpTime += dt;
    if (m_jumpSpeed - m_gravity * m_jumpTime <= -m_jumpSpeed) {
        m_isNeedJump = false;
        m_jumpY = 0.0f;
        m_jumpTime = 0.0f;
        return;
    }
    m_jumpY = m_jumpSpeed * m_jumpTime - m_gravity * m_jumpTime * m_jumpTime / 2.0f;
}

void MoveComponentPlus::StepCouch(float dt)
{
    if (!m_isNeedCouch) {
        return;
    }
    const float step = m_tempCouchSpeed * dt;
    const float gap = m_couchTarget - m_couchY;
    m_couchY += std::abs(gap) <= step ? gap : (gap > 0.0f ? step : -step);
    if (std::abs(m_couchTarget - m_couchY) < kArrived) {
        m_couchY = m_couchTarget;
        m_isNeedCouch = false;
        m_isCouch = !m_isCouch;
    }
}

void MoveComponentPlus::Place()
{
    transform().SetPosition(m_move + glm::vec3(0.0f, m_jumpY + m_couchY, 0.0f));
}

void MoveComponentPlus::StepRotate(float dt)
{
    if (!m_isNeedRotate) {
        return;
    }
    m_curRotateTime += dt;
    float t = m_totalRotateTime > 0.0f ? m_curRotateTime / m_totalRotateTime : 1.0f;
    if (t >= 1.0f) {
        t = 1.0f;
        m_isNeedRotate = false;
    }
    transform().SetRotation(m_srcRotation * glm::slerp(engine::Quaternion::Identity(), m_targetRotation, t));
}

float MoveComponentPlus::MoveTo(const glm::vec3& target, bool rightNow, bool isNeedFaceTo)
{
    if (isNeedFaceTo) {
        Face2Target(target, rightNow, IsPlayer());
    } else if (IsPlayer()) {
        _ResetRotateLeftRight();
    }
    m_moveTarget = target;
    if (rightNow) {
        m_move = target;
        Place();
        return 0.0001f;
    }
    m_isNeedMove = true;
    return glm::length(target - m_move) / m_moveSpeed;
}

void MoveComponentPlus::Face2Target(const glm::vec3& pos, bool rightNow, bool isNeedReset)
{
    if (isNeedReset) {
        m_controlleLeftRightAngle = 0.0f;
    }
    engine::Transform& self = transform();
    if (rightNow) {
        self.LookAt(pos);
        _RotateLeftRight(m_controlleLeftRightAngle);
        return;
    }
    m_srcRotation = self.Rotation();
    m_curRotateTime = 0.0f;
    const glm::vec3 f = glm::normalize(self.Forward());
    const glm::vec3 level(pos.x - self.Position().x, 0.0f, pos.z - self.Position().z);
    if (glm::length(level) < 1e-6f) {
        return;
    }
    const glm::vec3 d = glm::normalize(level);
    const bool opposite = f.x == d.x && f.y == d.y && f.z == -d.z;
    m_targetRotation =
        opposite ? engine::Quaternion::AngleAxis(180.0f, glm::vec3(0, 1, 0)) : FromToRotation(f, d);
    m_isNeedRotate = true;
    m_totalRotateTime = engine::Quaternion::EulerAngles(m_targetRotation).y / kTurnDegreesPerSecond;
}

void MoveComponentPlus::Rotation(const glm::vec3& rotation, bool rightNow)
{
    if (rightNow && rotation.y != 0.0f) {
        _RotateLeftRight(rotation.y);
    }
}

void MoveComponentPlus::_RotateLeftRight(float angle)
{
    transform().Rotate(glm::vec3(0, 1, 0), angle, engine::Space::Self);
}

void MoveComponentPlus::ControlleRotateLeftRight(float angle)
{
    const float limit = m_isNeedMove ? 0.0f : kDragYawLimit;
    float applied = angle;
    if (m_controlleLeftRightAngle + angle < -limit) {
        applied = -limit - m_controlleLeftRightAngle;
    } else if (m_controlleLeftRightAngle + angle > limit) {
        applied = limit - m_controlleLeftRightAngle;
    }
    m_controlleLeftRightAngle += applied;
    _RotateLeftRight(applied);
}

void MoveComponentPlus::_ResetRotateLeftRight()
{
    if (std::abs(m_controlleLeftRightAngle) >= 0.0001f) {
        _RotateLeftRight(-m_controlleLeftRightAngle);
        m_controlleLeftRightAngle = 0.0f;
    }
}

void MoveComponentPlus::Couch(bool isNeedCouch)
{
    if (isNeedCouch == m_isCouch) {
        return;
    }
    m_isNeedCouch = true;
    if (m_isCouch) {
        m_couchTarget = 0.0f;
        m_tempCouchSpeed = m_couchSpeed * 2.0f;
    } else {
        m_couchTarget = kSquatDepth;
        m_tempCouchSpeed = m_couchSpeed;
    }
}

} // namespace game
