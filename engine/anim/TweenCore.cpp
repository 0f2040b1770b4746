#include "engine/anim/TweenCore.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReferenceError.h"

#include <cmath>
#include <limits>

namespace engine::detail {

float EaseSetting::Apply(float t) const
{
    if (Function) {
        return (*Function)(t);
    }
    if (Curve) {
        return Curve->EvaluateAsEase(t);
    }
    return EaseValue(Kind, t, Shape);
}

TweenCore::TweenCore(TweenManager& manager, double duration)
    : m_Manager(manager), m_Duration(duration > 0.0 ? duration : 0.0)
{
    m_Ease.Kind = TweenManager::DefaultEase();
}

void TweenCore::SetLoops(int loops, LoopType type)
{
    if (m_StartupDone) {
        Log::Warning("SetLoops on a tween that has started does nothing: set loops when making the tween");
        return;
    }
    m_Loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
    m_LoopType = type;
}

bool TweenCore::MakeFrom(bool)
{
    return false;
}

void TweenCore::SetCallback(Callback which, TweenCallback callback)
{
    const int index = static_cast<int>(which);
    if (m_Firing & (1u << index)) {
        m_Replaced |= static_cast<std::uint8_t>(1u << index);
    }
    m_Callbacks[index] = std::move(callback);
}

void TweenCore::Fire(Callback which)
{
    const int index = static_cast<int>(which);
    const auto bit = static_cast<std::uint8_t>(1u << index);
    if (!m_Callbacks[index] || (m_Firing & bit)) {
        return;
    }
    // The callable runs from here, so that it may replace or clear itself while it runs; it goes back unless
    // it did.
    TweenCallback callback = std::move(m_Callbacks[index]);
    m_Firing |= bit;
    m_Replaced &= static_cast<std::uint8_t>(~bit);
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Error(std::string("a tween callback failed: ") + error.what());
    } catch (...) {
        Log::Error("a tween callback failed with an unknown exception");
    }
    m_Firing &= static_cast<std::uint8_t>(~bit);
    if (!(m_Replaced & bit)) {
        m_Callbacks[index] = std::move(callback);
    }
}

template <class Step> bool TweenCore::Guard(Step&& step)
{
    // A setter may hold its target raw, so nothing runs once the target is gone (inside a sequence, on a
    // Complete or a rewind as much as on the tween's own frame).
    if (m_HasTarget && !m_Target.IsValid()) {
        Kill();
        return false;
    }
    try {
        step();
        return !m_Killed;
    } catch (const MissingReferenceError&) {
        // What the tween moves is gone: it ends without a word.
    } catch (const std::exception& error) {
        Log::Error(std::string("a tween failed and was killed: ") + error.what());
    } catch (...) {
        Log::Error("a tween failed with an unknown exception and was killed");
    }
    Kill();
    return false;
}

void TweenCore::Kill()
{
    m_Manager.Kill(*this);
}

double TweenCore::TotalDuration() const
{
    return m_Loops < 0 ? std::numeric_limits<double>::infinity() : m_Duration * m_Loops;
}

void TweenCore::Advance(double deltaTime)
{
    if (m_Killed || !m_Playing || m_Complete) {
        return;
    }
    if (m_HasTarget && !m_Target.IsValid()) {
        Kill();
        return;
    }
    if (m_DelayElapsed < m_Delay) {
        m_DelayElapsed += deltaTime;
        if (m_DelayElapsed < m_Delay) {
            return;
        }
        deltaTime = m_DelayElapsed - m_Delay;
        m_DelayElapsed = m_Delay;
    }
    Forward(deltaTime, true);
    if (m_Complete && m_AutoKill && !m_Nested) {
        Kill();
    }
}

void TweenCore::Complete()
{
    if (m_Killed || m_Loops < 0) {
        return;
    }
    m_DelayElapsed = m_Delay;
    Forward(TotalDuration() - Elapsed(), true);
    if (m_Complete && m_AutoKill && !m_Nested) {
        Kill();
    }
}

void TweenCore::Restart(bool includeDelay)
{
    if (m_Killed) {
        return;
    }
    if (m_StartupDone) {
        Backward(Elapsed());
    }
    m_Loop = 0;
    m_CompletedLoops = 0;
    m_Position = 0.0;
    m_Complete = false;
    m_DelayElapsed = includeDelay ? 0.0 : m_Delay;
    m_Playing = true;
}

void TweenCore::Rewind()
{
    Restart(true);
    m_Playing = false;
}

void TweenCore::GotoElapsed(double elapsed, bool callbacks)
{
    double current = Elapsed();
    if (!m_StartupDone || elapsed > current) {
        Forward(elapsed - current, callbacks);
    } else if (elapsed < current) {
        Backward(current - elapsed);
    }
}

bool TweenCore::Begin(bool callbacks)
{
    if (!m_StartupDone) {
        if (!Guard([this] { Startup(); })) {
            return false;
        }
        m_StartupDone = true;
    }
    if (callbacks && !m_PlayedOnce) {
        m_PlayedOnce = true;
        Fire(Callback::Start);
    }
    return !m_Killed;
}

void TweenCore::Forward(double delta, bool callbacks)
{
    if (m_Complete || m_Killed || !Begin(callbacks)) {
        return;
    }
    int steps = 0;
    bool done = false;
    if (!Guard([&] { steps = Run(delta > 0.0 ? delta : 0.0, callbacks, done); })) {
        return;
    }
    if (done) {
        m_Complete = true;
    }
    if (!callbacks) {
        return;
    }
    Fire(Callback::Update);
    for (int i = 0; i < steps && !m_Killed; ++i) {
        Fire(Callback::StepComplete);
    }
    if (done && !m_Killed) {
        Fire(Callback::Complete);
    }
}

// Moves forwards loop by loop, so that a sequence sees each loop's end; returns the loops completed.
int TweenCore::Run(double delta, bool callbacks, bool& done)
{
    if (m_Duration <= 0.0) {
        // Without a duration each pass completes every loop, or one loop of an endless tween.
        int steps = m_Loops < 0 ? 1 : m_Loops - m_CompletedLoops;
        m_Loop = m_Loops < 0 ? m_Loop : m_Loops - 1;
        RenderAt(m_Loop, m_Duration, 1.0, callbacks);
        m_CompletedLoops += steps;
        done = m_Loops >= 0;
        if (!done) {
            ++m_Loop;
        }
        return steps;
    }
    int steps = 0;
    while (!m_Killed) {
        double remaining = m_Duration - m_Position;
        if (delta < remaining) {
            m_Position += delta;
            RenderAt(m_Loop, m_Position, m_Position / m_Duration, callbacks);
            break;
        }
        delta -= remaining;
        m_Position = m_Duration;
        RenderAt(m_Loop, m_Duration, 1.0, callbacks);
        ++m_CompletedLoops;
        ++steps;
        if (m_Loops >= 0 && m_CompletedLoops >= m_Loops) {
            done = true;
            break;
        }
        ++m_Loop;
        m_Position = 0.0;
        if (m_LoopType == LoopType::Restart) {
            OnLoopRestart();
        }
    }
    return steps;
}

void TweenCore::Backward(double delta)
{
    if (m_Killed || !m_StartupDone || (delta <= 0.0 && !m_Complete)) {
        return;
    }
    if (m_Complete) {
        m_Complete = false;
        m_CompletedLoops = m_Loop;
    }
    Guard([&] {
        if (m_Duration <= 0.0) {
            m_Loop = 0;
            m_CompletedLoops = 0;
            RenderAt(0, 0.0, 0.0, false);
            return;
        }
        while (!m_Killed) {
            if (delta <= m_Position) {
                m_Position -= delta;
                RenderAt(m_Loop, m_Position, m_Position / m_Duration, false);
                return;
            }
            delta -= m_Position;
            m_Position = 0.0;
            if (m_Loop == 0) {
                RenderAt(0, 0.0, 0.0, false);
                return;
            }
            --m_Loop;
            m_CompletedLoops = m_Loop;
            m_Position = m_Duration;
        }
    });
}

void TweenCore::RenderAt(int loop, double position, double progress, bool callbacks)
{
    if (m_LoopType == LoopType::Yoyo && loop % 2 == 1) {
        position = m_Duration - position;
        progress = 1.0 - progress;
    }
    Render(loop, position, static_cast<float>(progress), callbacks);
}

} // namespace engine::detail
