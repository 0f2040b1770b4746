#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// How a rotation tween of Euler angles turns: the shorter way on each axis, or through the full difference
// of the angles (0 to 720 spins twice).
enum class RotateMode
{
    Fast,
    FastBeyond360
};

// Tweens of a Transform. Each has the transform as its target: it ends silently when the transform goes
// and DOKill(transform) stops it. Start values are read when the tween starts, after its delay.
Tween DOMove(Transform& transform, const glm::vec3& to, float duration);
Tween DOMoveX(Transform& transform, float to, float duration);
Tween DOMoveY(Transform& transform, float to, float duration);
Tween DOMoveZ(Transform& transform, float to, float duration);
Tween DOLocalMove(Transform& transform, const glm::vec3& to, float duration);
Tween DOLocalMoveX(Transform& transform, float to, float duration);
Tween DOLocalMoveY(Transform& transform, float to, float duration);
Tween DOLocalMoveZ(Transform& transform, float to, float duration);
// The same as DOMove(...).SetRelative(): by an amount.
Tween DOMoveBy(Transform& transform, const glm::vec3& by, float duration);
Tween DOLocalMoveBy(Transform& transform, const glm::vec3& by, float duration);

// The local scale.
Tween DOScale(Transform& transform, const glm::vec3& to, float duration);
Tween DOScale(Transform& transform, float to, float duration);
Tween DOScaleX(Transform& transform, float to, float duration);
Tween DOScaleY(Transform& transform, float to, float duration);
Tween DOScaleZ(Transform& transform, float to, float duration);
Tween DOScaleBy(Transform& transform, const glm::vec3& by, float duration);

// Euler angles in degrees (about z, then x, then y), of the world or the local rotation.
Tween DORotate(Transform& transform, const glm::vec3& to, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, const glm::vec3& to, float duration,
                    RotateMode mode = RotateMode::Fast);
// Turns the local rotation by these angles (beyond 360 if asked).
Tween DOLocalRotateBy(Transform& transform, const glm::vec3& by, float duration);
// Along the shorter arc between two rotations.
Tween DORotateQuaternion(Transform& transform, const glm::quat& to, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, const glm::quat& to, float duration);

// Punches and shakes of the local position, the local Euler angles and the local scale, back to where they
// started (see DOTween::Punch and DOTween::Shake).
Tween DOPunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchRotation(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOShakePosition(Transform& transform, float duration, const glm::vec3& strength = glm::vec3(1.0f),
                      int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, const glm::vec3& strength = glm::vec3(90.0f),
                      int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, const glm::vec3& strength = glm::vec3(1.0f),
                   int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// The tweens whose target is this object (see DOTween); each returns how many it acted on.
int DOKill(const Object& target, bool complete = false);
int DOComplete(const Object& target);
int DOPause(const Object& target);
int DOPlay(const Object& target);
int DORestart(const Object& target);

} // namespace engine
