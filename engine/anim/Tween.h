#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/TweenCore.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/TweenValues.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {

// What every tween handle can ask and do. A handle is a small value naming one tween of the current
// runtime; once the tween is gone (killed, or completed with auto-kill) every call does nothing and the
// queries answer as for a finished tween.
class TweenHandle
{
public:
    // The tween still exists (it has not been killed).
    bool IsActive() const { return Core() != nullptr; }
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop's length, or all loops' (infinity for endless ones); the delay is not counted.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    void Pause();
    void Play();
    void TogglePause();
    // Back to the start (showing the start value) and playing; the delay runs again unless told not to.
    void Restart(bool includeDelay = true);
    // Back to the start, paused.
    void Rewind();
    // To the end at once, with the completion callbacks; nothing for endless loops.
    void Complete();
    // Stops the tween for good, completing it first when asked (with OnComplete); OnKill fires either way.
    void Kill(bool complete = false);

    bool operator==(const TweenHandle& other) const = default;

    // The engine's own view of the tween; nullptr once it is gone.
    TweenCore* Core() const;

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenCore& core) : m_Slot(core.Slot()), m_Serial(core.Serial()) {}

    void ApplyEase(EaseSetting ease);
    void ApplyEase(Ease ease, EaseShape shape);
    void ApplyEase(const AnimationCurve& curve);
    void ApplyDelay(float seconds);
    void ApplyLoops(int loops, LoopType type);
    void ApplyUpdate(bool ignoreTimeScale);
    void ApplyRelative(bool relative);
    void ApplyAutoKill(bool autoKill);
    void ApplyId(TweenId id);
    void ApplyTarget(Ref<Object> target);
    void ApplyFrom(bool relative);
    void ApplyCallback(TweenCore::Callback which, TweenCallback callback);

private:
    std::uint32_t m_Slot = 0;
    std::uint64_t m_Serial = 0;
};

// The settings every handle kind offers, each returning the handle for chaining.
template <class Self> class TweenSettings : public TweenHandle
{
protected:
    TweenSettings() = default;
    explicit TweenSettings(TweenCore& core) : TweenHandle(core) {}
    explicit TweenSettings(const TweenHandle& other) : TweenHandle(other) {}

public:
    // The default ease is OutQuad for tweens (DOTween::SetDefaultEase changes it) and Linear for sequences.
    Self& SetEase(Ease ease)
    {
        return Chain([&] { ApplyEase(ease, EaseShape{}); });
    }
    // With Back's overshoot, or Elastic's amplitude and period.
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f)
    {
        EaseShape shape;
        shape.Overshoot = overshootOrAmplitude;
        shape.Amplitude = overshootOrAmplitude;
        shape.Period = period;
        return Chain([&] { ApplyEase(ease, shape); });
    }
    // The curve's value over 0..its last key's time, the tween's progress mapped onto that span.
    Self& SetEase(const AnimationCurve& curve)
    {
        return Chain([&] { ApplyEase(curve); });
    }
    Self& SetEase(std::function<float(float)> function)
    {
        EaseSetting ease;
        ease.Function = std::make_shared<const std::function<float(float)>>(std::move(function));
        return Chain([&] { ApplyEase(std::move(ease)); });
    }
    Self& SetDelay(float seconds)
    {
        return Chain([&] { ApplyDelay(seconds); });
    }
    // `loops` plays in all (-1: forever); Yoyo runs every second loop backwards, Incremental goes on from
    // each loop's end.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        return Chain([&] { ApplyLoops(loops, type); });
    }
    // With true the tween runs on real (unscaled) time and goes on while the time scale is 0.
    Self& SetUpdate(bool ignoreTimeScale)
    {
        return Chain([&] { ApplyUpdate(ignoreTimeScale); });
    }
    // The end value is an amount added to the start value.
    Self& SetRelative(bool relative = true)
    {
        return Chain([&] { ApplyRelative(relative); });
    }
    // With false a completed tween stays (to be restarted) until killed.
    Self& SetAutoKill(bool autoKill = true)
    {
        return Chain([&] { ApplyAutoKill(autoKill); });
    }
    Self& SetId(std::int64_t id)
    {
        return Chain([&] { ApplyId(id); });
    }
    Self& SetId(std::string id)
    {
        return Chain([&] { ApplyId(std::move(id)); });
    }
    // The object the tween belongs to: it is found by it (DOTween::Kill) and ends silently once it is gone.
    Self& SetTarget(Ref<Object> target)
    {
        return Chain([&] { ApplyTarget(target); });
    }
    Self& SetTarget(Object& target) { return SetTarget(Ref<Object>(target)); }
    // Goes from the given value to the current one instead (`relative`: from the current value plus the
    // given one); the target jumps to the start value at once.
    Self& From(bool relative = false)
    {
        return Chain([&] { ApplyFrom(relative); });
    }

    // When the tween first plays (after its delay); after each frame's change; at the end of each loop; at
    // the end; when it is killed.
    Self& OnStart(TweenCallback callback) { return On(TweenCore::Callback::Start, std::move(callback)); }
    Self& OnUpdate(TweenCallback callback) { return On(TweenCore::Callback::Update, std::move(callback)); }
    Self& OnStepComplete(TweenCallback callback)
    {
        return On(TweenCore::Callback::StepComplete, std::move(callback));
    }
    Self& OnComplete(TweenCallback callback)
    {
        return On(TweenCore::Callback::Complete, std::move(callback));
    }
    Self& OnKill(TweenCallback callback) { return On(TweenCore::Callback::Kill, std::move(callback)); }

private:
    template <class Apply> Self& Chain(Apply&& apply)
    {
        apply();
        return static_cast<Self&>(*this);
    }
    Self& On(TweenCore::Callback which, TweenCallback callback)
    {
        return Chain([&] { ApplyCallback(which, std::move(callback)); });
    }
};

} // namespace detail

// A handle to a running tween (or a sequence seen as one); see detail::TweenHandle and TweenSettings.
class Tween : public detail::TweenSettings<Tween>
{
public:
    Tween() = default;
    explicit Tween(detail::TweenCore& core) : TweenSettings(core) {}
    // The same tween as another handle names (a sequence, for instance).
    explicit Tween(const detail::TweenHandle& handle) : TweenSettings(handle) {}
};

// A handle to a sequence: tweens and callbacks placed on a timeline, played as one tween. Build it before it
// first plays (the frame after it is made); later additions are refused with a warning.
class Sequence : public detail::TweenSettings<Sequence>
{
public:
    Sequence() = default;
    explicit Sequence(detail::TweenCore& core) : TweenSettings(core) {}

    // After everything so far.
    Sequence& Append(const detail::TweenHandle& tween);
    // At the start of the last tween appended or inserted.
    Sequence& Join(const detail::TweenHandle& tween);
    Sequence& Insert(float at, const detail::TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float at, TweenCallback callback);

    operator Tween() const { return Tween(static_cast<const detail::TweenHandle&>(*this)); }
};

// Making tweens of any value, and acting on many tweens at once.
class DOTween
{
public:
    // A tween of a value reached through a getter and a setter: float, glm::vec2/3/4, Color or glm::quat.
    // Set a target (SetTarget) so it ends when the object it changes goes. The callables are kept as they
    // are given: lambdas cost no allocation of their own.
    template <class T, class Get, class Set>
    requires std::is_convertible_v<std::invoke_result_t<Get&>, T> && std::is_invocable_v<Set&, const T&>
    static Tween To(Get getter, Set setter, const T& endValue, float duration)
    {
        auto& core = detail::TweenManager::Current().Make<detail::AccessorTween<T, Get, Set>>(
            std::move(getter), std::move(setter), endValue, duration);
        return Tween(core);
    }
    // Only the alpha of a colour.
    template <class Get, class Set>
    requires std::is_convertible_v<std::invoke_result_t<Get&>, Color> && std::is_invocable_v<Set&, Color>
    static Tween ToAlpha(Get getter, Set setter, float endAlpha, float duration)
    {
        return To<float>(
            [getter]() mutable { return static_cast<Color>(getter()).A; },
            [getter, setter](float alpha) mutable { setter(static_cast<Color>(getter()).WithAlpha(alpha)); },
            endAlpha, duration);
    }
    // A punch: the value swings out along `direction` and back, `vibrato` times a second, each swing back
    // `elasticity` (0..1) as far as the swing out, fading to the start value at the end.
    static Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       const glm::vec3& direction, float duration, int vibrato = 10, float elasticity = 1.0f);
    // A shake: random offsets up to `strength` on each axis, `vibrato` a second, each turned up to
    // `randomness` degrees away from the reverse of the one before; fading out unless told not to. The
    // offsets come from the engine's random source when the shake starts.
    static Tween Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       float duration, const glm::vec3& strength, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);
    static engine::Sequence Sequence();

    // Each returns how many tweens it acted on. Tweens inside sequences move with their sequence and are
    // not counted; a target is compared by identity.
    static int Kill(const Object& target, bool complete = false);
    static int KillById(const TweenId& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object& target);
    static int CompleteById(const TweenId& id);
    static int Pause(const Object& target);
    static int Play(const Object& target);
    static int Restart(const Object& target, bool includeDelay = true);
    // A live tween of this target is playing.
    static bool IsTweening(const Object& target);
    static int TotalPlayingTweens();

    static Ease DefaultEase() { return detail::TweenManager::DefaultEase(); }
    static void SetDefaultEase(Ease ease) { detail::TweenManager::SetDefaultEase(ease); }
};

// Tweens that change no object of their own.
class DOVirtual
{
public:
    // Calls `callback` after `delay` seconds, of real time unless told otherwise. With SetLoops it calls it
    // again after each further delay.
    static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
    // Runs a number from `from` to `to`, handing each frame's value to `onUpdate`.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
};

} // namespace engine
