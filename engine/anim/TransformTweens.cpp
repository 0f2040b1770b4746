#include "engine/anim/TransformTweens.h"

#include "engine/anim/TargetTween.h"
#include "engine/core/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// One axis of a vector property.
template <class Get, class Set>
Tween Axis(Transform& transform, Get get, Set set, int axis, float to, float duration)
{
    return TweenOf<float>(
        transform, [get, axis](Transform& t) { return get(t)[axis]; },
        [get, set, axis](Transform& t, float value) {
            glm::vec3 v = get(t);
            v[axis] = value;
            set(t, v);
        },
        to, duration);
}

glm::vec3 WorldPosition(Transform& t)
{
    return t.Position();
}
void SetWorldPosition(Transform& t, const glm::vec3& v)
{
    t.SetPosition(v);
}
glm::vec3 LocalPosition(Transform& t)
{
    return t.LocalPosition();
}
void SetLocalPosition(Transform& t, const glm::vec3& v)
{
    t.SetLocalPosition(v);
}
glm::vec3 LocalScale(Transform& t)
{
    return t.LocalScale();
}
void SetLocalScale(Transform& t, const glm::vec3& v)
{
    t.SetLocalScale(v);
}

float ShortestDelta(float delta)
{
    delta = std::fmod(delta, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    return delta;
}

void TurnTheShortWay(const glm::vec3& start, glm::vec3& end)
{
    for (int i = 0; i < 3; ++i) {
        end[i] = start[i] + ShortestDelta(end[i] - start[i]);
    }
}

Tween Euler(Transform& transform, const glm::vec3& to, float duration, RotateMode mode, bool local)
{
    Tween tween = local
                      ? TweenOf<glm::vec3>(
                            transform, [](Transform& t) { return t.LocalEulerAngles(); },
                            [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); }, to, duration)
                      : TweenOf<glm::vec3>(
                            transform, [](Transform& t) { return t.EulerAngles(); },
                            [](Transform& t, const glm::vec3& v) { t.SetEulerAngles(v); }, to, duration);
    if (mode == RotateMode::Fast) {
        if (auto* core = dynamic_cast<detail::ValueTween<glm::vec3>*>(tween.Core())) {
            core->SetAdjust(&TurnTheShortWay);
        }
    }
    return tween;
}

} // namespace

Tween DOMove(Transform& transform, const glm::vec3& to, float duration)
{
    return TweenOf<glm::vec3>(transform, WorldPosition, SetWorldPosition, to, duration);
}

Tween DOMoveX(Transform& transform, float to, float duration)
{
    return Axis(transform, WorldPosition, SetWorldPosition, 0, to, duration);
}

Tween DOMoveY(Transform& transform, float to, float duration)
{
    return Axis(transform, WorldPosition, SetWorldPosition, 1, to, duration);
}

Tween DOMoveZ(Transform& transform, float to, float duration)
{
    return Axis(transform, WorldPosition, SetWorldPosition, 2, to, duration);
}

Tween DOLocalMove(Transform& transform, const glm::vec3& to, float duration)
{
    return TweenOf<glm::vec3>(transform, LocalPosition, SetLocalPosition, to, duration);
}

Tween DOLocalMoveX(Transform& transform, float to, float duration)
{
    return Axis(transform, LocalPosition, SetLocalPosition, 0, to, duration);
}

Tween DOLocalMoveY(Transform& transform, float to, float duration)
{
    return Axis(transform, LocalPosition, SetLocalPosition, 1, to, duration);
}

Tween DOLocalMoveZ(Transform& transform, float to, float duration)
{
    return Axis(transform, LocalPosition, SetLocalPosition, 2, to, duration);
}

Tween DOMoveBy(Transform& transform, const glm::vec3& by, float duration)
{
    return DOMove(transform, by, duration).SetRelative();
}

Tween DOLocalMoveBy(Transform& transform, const glm::vec3& by, float duration)
{
    return DOLocalMove(transform, by, duration).SetRelative();
}

Tween DOScale(Transform& transform, const glm::vec3& to, float duration)
{
    return TweenOf<glm::vec3>(transform, LocalScale, SetLocalScale, to, duration);
}

Tween DOScale(Transform& transform, float to, float duration)
{
    return DOScale(transform, glm::vec3(to), duration);
}

Tween DOScaleX(Transform& transform, float to, float duration)
{
    return Axis(transform, LocalScale, SetLocalScale, 0, to, duration);
}

Tween DOScaleY(Transform& transform, float to, float duration)
{
    return Axis(transform, LocalScale, SetLocalScale, 1, to, duration);
}

Tween DOScaleZ(Transform& transform, float to, float duration)
{
    return Axis(transform, LocalScale, SetLocalScale, 2, to, duration);
}

Tween DOScaleBy(Transform& transform, const glm::vec3& by, float duration)
{
    return DOScale(transform, by, duration).SetRelative();
}

Tween DORotate(Transform& transform, const glm::vec3& to, float duration, RotateMode mode)
{
    return Euler(transform, to, duration, mode, false);
}

Tween DOLocalRotate(Transform& transform, const glm::vec3& to, float duration, RotateMode mode)
{
    return Euler(transform, to, duration, mode, true);
}

Tween DOLocalRotateBy(Transform& transform, const glm::vec3& by, float duration)
{
    return Euler(transform, by, duration, RotateMode::FastBeyond360, true).SetRelative();
}

Tween DORotateQuaternion(Transform& transform, const glm::quat& to, float duration)
{
    return TweenOf<glm::quat>(
        transform, [](Transform& t) { return t.Rotation(); },
        [](Transform& t, const glm::quat& q) { t.SetRotation(q); }, to, duration);
}

Tween DOLocalRotateQuaternion(Transform& transform, const glm::quat& to, float duration)
{
    return TweenOf<glm::quat>(
        transform, [](Transform& t) { return t.LocalRotation(); },
        [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); }, to, duration);
}

namespace {

struct VectorAccess
{
    glm::vec3 (*Get)(Transform&);
    void (*Set)(Transform&, const glm::vec3&);
};

constexpr VectorAccess kPosition{LocalPosition, SetLocalPosition};
constexpr VectorAccess kScale{LocalScale, SetLocalScale};
constexpr VectorAccess kEuler{[](Transform& t) { return t.LocalEulerAngles(); },
                              [](Transform& t, const glm::vec3& v) {
                                  t.SetLocalEulerAngles(v);
                              }};

std::function<glm::vec3()> Getter(Transform& transform, VectorAccess access)
{
    Ref<Transform> ref(transform);
    return [ref, access] {
        return access.Get(*ref);
    };
}

std::function<void(glm::vec3)> Setter(Transform& transform, VectorAccess access)
{
    Ref<Transform> ref(transform);
    return [ref, access](glm::vec3 value) {
        access.Set(*ref, value);
    };
}

Tween Punch(Transform& transform, VectorAccess access, const glm::vec3& punch, float duration, int vibrato,
            float elasticity)
{
    return DOTween::Punch(Getter(transform, access), Setter(transform, access), punch, duration, vibrato,
                          elasticity)
        .SetTarget(Ref<Object>(Ref<Transform>(transform)));
}

Tween Shake(Transform& transform, VectorAccess access, float duration, const glm::vec3& strength, int vibrato,
            float randomness, bool fadeOut)
{
    return DOTween::Shake(Getter(transform, access), Setter(transform, access), duration, strength, vibrato,
                          randomness, fadeOut)
        .SetTarget(Ref<Object>(Ref<Transform>(transform)));
}

} // namespace

Tween DOPunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                      float elasticity)
{
    return Punch(transform, kPosition, punch, duration, vibrato, elasticity);
}

Tween DOPunchRotation(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                      float elasticity)
{
    return Punch(transform, kEuler, punch, duration, vibrato, elasticity);
}

Tween DOPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                   float elasticity)
{
    return Punch(transform, kScale, punch, duration, vibrato, elasticity);
}

Tween DOShakePosition(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                      float randomness, bool fadeOut)
{
    return Shake(transform, kPosition, duration, strength, vibrato, randomness, fadeOut);
}

Tween DOShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                      float randomness, bool fadeOut)
{
    return Shake(transform, kEuler, duration, strength, vibrato, randomness, fadeOut);
}

Tween DOShakeScale(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                   float randomness, bool fadeOut)
{
    return Shake(transform, kScale, duration, strength, vibrato, randomness, fadeOut);
}

int DOKill(const Object& target, bool complete)
{
    return DOTween::Kill(target, complete);
}

int DOComplete(const Object& target)
{
    return DOTween::Complete(target);
}

int DOPause(const Object& target)
{
    return DOTween::Pause(target);
}

int DOPlay(const Object& target)
{
    return DOTween::Play(target);
}

int DORestart(const Object& target)
{
    return DOTween::Restart(target);
}

} // namespace engine
