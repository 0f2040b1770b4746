#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace engine {

// How a tween repeats: from the start each time, back and forth, or each loop going on from where the last
// one ended.
enum class LoopType
{
    Restart,
    Yoyo,
    Incremental
};

// Held inside the tween: the lambdas games pass (a handle or two, a std::function) cost no allocation.
using TweenCallback = InlineFunction<void()>;
// What a tween can be found by besides its target: nothing, a number or a text.
using TweenId = std::variant<std::monostate, std::int64_t, std::string>;

namespace detail {

class TweenManager;

// The easing of one tween: a named ease with its shape, a curve, or a function of the progress.
struct EaseSetting
{
    Ease Kind = Ease::OutQuad;
    EaseShape Shape;
    std::shared_ptr<const AnimationCurve> Curve;
    std::shared_ptr<const std::function<float(float)>> Function;

    float Apply(float t) const;
};

// The state and timing shared by every tween: delay, loops, easing, callbacks, target, and the time
// bookkeeping that moves it forwards (firing callbacks) or backwards (for sequences and rewinds). Subclasses
// read their start values in Startup and show a point of one loop in Render. Owned by the TweenManager;
// game code holds `Tween` handles.
class TweenCore
{
public:
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings, honoured until the tween starts (the ease, callbacks and pause state at any time).
    void SetDelay(double seconds) { m_Delay = seconds > 0.0 ? seconds : 0.0; }
    void SetLoops(int loops, LoopType type);
    void SetEase(EaseSetting ease) { m_Ease = std::move(ease); }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }
    void SetRelative(bool relative) { m_Relative = relative; }
    void SetAutoKill(bool autoKill) { m_AutoKill = autoKill; }
    void SetId(TweenId id) { m_Id = std::move(id); }
    void SetTarget(Ref<Object> target)
    {
        m_Target = target;
        m_HasTarget = target.IsValid();
    }
    // Turns a tween towards a value into one from it (`relative`: from the current value plus it), and shows
    // that value now. False when the tween does not support it or has started.
    virtual bool MakeFrom(bool relative);

    enum class Callback
    {
        Start,
        Update,
        StepComplete,
        Complete,
        Kill
    };
    void SetCallback(Callback which, TweenCallback callback);

    // Control.
    void Advance(double deltaTime);
    void Complete();
    void Restart(bool includeDelay);
    void Rewind();
    void SetPlaying(bool playing) { m_Playing = playing; }
    // Moves to `elapsed` seconds from the start (loops included); callbacks fire only going forwards.
    void GotoElapsed(double elapsed, bool callbacks);

    // State.
    bool IsPlaying() const { return m_Playing && !m_Complete; }
    bool IsComplete() const { return m_Complete; }
    bool IsKilled() const { return m_Killed; }
    bool HasStarted() const { return m_StartupDone; }
    bool IgnoresTimeScale() const { return m_IgnoreTimeScale; }
    bool IsNested() const { return m_Nested; }
    double Delay() const { return m_Delay; }
    double LoopDuration() const { return m_Duration; }
    int Loops() const { return m_Loops; }
    // Infinity for endless loops.
    double TotalDuration() const;
    double Elapsed() const { return m_Loop * m_Duration + m_Position; }
    // The time into the current loop.
    double LoopPosition() const { return m_Position; }
    int CompletedLoops() const { return m_CompletedLoops; }
    const TweenId& Id() const { return m_Id; }
    bool HasTarget() const { return m_HasTarget; }
    const Ref<Object>& Target() const { return m_Target; }
    std::uint32_t Slot() const { return m_Slot; }
    std::uint64_t Serial() const { return m_Serial; }

protected:
    TweenCore(TweenManager& manager, double duration);

    // Reads the start values when the tween first plays; may throw MissingReferenceError for a dead target.
    virtual void Startup() {}
    // Shows loop `loop` at `position` seconds into it, `progress` (0..1) of the way; a backward Yoyo loop
    // comes mirrored.
    virtual void Render(int loop, double position, float progress, bool callbacks) = 0;
    // A new Restart loop begins.
    virtual void OnLoopRestart() {}
    virtual void OnKilled() {}

    void Fire(Callback which);
    float Eased(float t) const { return m_Ease.Apply(t); }
    bool IsLinear() const { return !m_Ease.Curve && !m_Ease.Function && m_Ease.Kind == Ease::Linear; }
    LoopType GetLoopType() const { return m_LoopType; }
    bool IsRelative() const { return m_Relative; }
    TweenManager& Manager() const { return m_Manager; }
    void ChangeDuration(double duration) { m_Duration = duration; }
    void MarkNested() { m_Nested = true; }
    void ClearDelay() { m_Delay = 0.0; }

private:
    friend class TweenManager;
    friend class SequenceCore;

    // Runs `step`; a dead target stops the tween silently, any other error is logged and stops it too.
    template <class Step> bool Guard(Step&& step);
    bool Begin(bool callbacks);
    void Forward(double delta, bool callbacks);
    int Run(double delta, bool callbacks, bool& done);
    void Backward(double delta);
    void RenderAt(int loop, double position, double progress, bool callbacks);
    void Kill();

    TweenManager& m_Manager;
    std::uint32_t m_Slot = 0;
    std::uint64_t m_Serial = 0;

    double m_Duration = 0.0;
    double m_Delay = 0.0;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    EaseSetting m_Ease;
    bool m_IgnoreTimeScale = false;
    bool m_Relative = false;
    bool m_AutoKill = true;
    TweenId m_Id;
    Ref<Object> m_Target;
    bool m_HasTarget = false;
    TweenCallback m_Callbacks[5];
    // Bits by Callback: the callbacks being called, and those of them given a new callable (or none)
    // meanwhile.
    std::uint8_t m_Firing = 0;
    std::uint8_t m_Replaced = 0;

    bool m_Playing = true;
    bool m_StartupDone = false;
    bool m_PlayedOnce = false;
    bool m_Complete = false;
    bool m_Killed = false;
    bool m_Nested = false;
    double m_DelayElapsed = 0.0;
    int m_Loop = 0;
    int m_CompletedLoops = 0;
    double m_Position = 0.0;
};

} // namespace detail

} // namespace engine
