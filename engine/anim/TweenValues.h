#pragma once

#include "engine/anim/TweenCore.h"
#include "engine/core/Color.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine::detail {

// How a tween combines values of one type: numbers, vectors and colours component by component (an ease
// may overshoot, so nothing is clamped); rotations turn along the shorter arc and add by composition.
template <class T> struct TweenMath
{
    static T Add(const T& a, const T& b) { return a + b; }
    static T Between(const T& from, const T& to, float t) { return from + (to - from) * t; }
    // The start of loop `loop` of an Incremental tween from `start` to `end`.
    static T Shifted(const T& start, const T& end, int loop)
    {
        return start + (end - start) * static_cast<float>(loop);
    }
};

template <> struct TweenMath<Color>
{
    static glm::vec4 V(const Color& c) { return {c.R, c.G, c.B, c.A}; }
    static Color C(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    static Color Add(const Color& a, const Color& b) { return C(V(a) + V(b)); }
    static Color Between(const Color& from, const Color& to, float t)
    {
        return C(V(from) + (V(to) - V(from)) * t);
    }
    static Color Shifted(const Color& start, const Color& end, int loop)
    {
        return C(V(start) + (V(end) - V(start)) * static_cast<float>(loop));
    }
};

template <> struct TweenMath<glm::quat>
{
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
    static glm::quat Between(const glm::quat& from, const glm::quat& to, float t)
    {
        glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
        return glm::normalize(glm::slerp(from, target, t));
    }
    static glm::quat Shifted(const glm::quat& start, const glm::quat& end, int loop)
    {
        glm::quat step = end * glm::inverse(start);
        glm::quat shifted = start;
        for (int i = 0; i < loop; ++i) {
            shifted = step * shifted;
        }
        return shifted;
    }
};

// A tween of one value: from the value at its start (or a value given with From) to an end value, or by an
// amount with SetRelative. Subclasses read and write the value.
template <class T> class ValueTween : public TweenCore
{
public:
    // Called once the start and end are known, to change the end (Euler angles turning the short way).
    using Adjust = void (*)(const T& start, T& end);

    void SetAdjust(Adjust adjust) { m_Adjust = adjust; }

    bool MakeFrom(bool relative) override
    {
        if (HasStarted() || m_FromSet) {
            return false;
        }
        T current = Read();
        m_Start = relative ? TweenMath<T>::Add(current, m_Setting) : m_Setting;
        m_End = current;
        m_FromSet = true;
        Write(m_Start);
        return true;
    }

protected:
    ValueTween(TweenManager& manager, const T& endValue, double duration)
        : TweenCore(manager, duration), m_Setting(endValue)
    {
    }

    virtual T Read() = 0;
    virtual void Write(const T& value) = 0;

    void Startup() override
    {
        if (!m_FromSet) {
            m_Start = Read();
            m_End = IsRelative() ? TweenMath<T>::Add(m_Start, m_Setting) : m_Setting;
        }
        if (m_Adjust) {
            m_Adjust(m_Start, m_End);
        }
    }

    void Render(int loop, double, float progress, bool) override
    {
        float eased = Eased(progress);
        if (GetLoopType() == LoopType::Incremental && loop > 0) {
            T from = TweenMath<T>::Shifted(m_Start, m_End, loop);
            T to = TweenMath<T>::Shifted(m_Start, m_End, loop + 1);
            Write(TweenMath<T>::Between(from, to, eased));
        } else {
            Write(TweenMath<T>::Between(m_Start, m_End, eased));
        }
    }

private:
    T m_Setting;
    T m_Start{};
    T m_End{};
    bool m_FromSet = false;
    Adjust m_Adjust = nullptr;
};

// A value tween through a getter and a setter of any callable types, held as they are (no std::function
// around them, so making one allocates nothing beyond what the callables hold).
template <class T, class Get, class Set> class AccessorTween final : public ValueTween<T>
{
public:
    AccessorTween(TweenManager& manager, Get getter, Set setter, const T& endValue, double duration)
        : ValueTween<T>(manager, endValue, duration), m_Getter(std::move(getter)), m_Setter(std::move(setter))
    {
    }

protected:
    T Read() override { return static_cast<T>(m_Getter()); }
    void Write(const T& value) override { m_Setter(value); }

private:
    Get m_Getter;
    Set m_Setter;
};

// A number that lives in the tween itself, handed to a callable at each change (DOVirtual::Float).
class FloatTween final : public ValueTween<float>
{
public:
    FloatTween(TweenManager& manager, float from, float to, std::function<void(float)> onUpdate,
               double duration)
        : ValueTween<float>(manager, to, duration), m_Value(from), m_OnUpdate(std::move(onUpdate))
    {
    }

protected:
    float Read() override { return m_Value; }
    void Write(const float& value) override
    {
        m_Value = value;
        if (m_OnUpdate) {
            m_OnUpdate(value);
        }
    }

private:
    float m_Value;
    std::function<void(float)> m_OnUpdate;
};

// A tween that leads a vector through offsets from its start value, each reached at a fraction of the time,
// ending back at the start: the shape of punches and shakes. `MakeOffsets` runs when the tween starts
// (shakes draw their random offsets then).
class OffsetPathTween final : public TweenCore
{
public:
    using Getter = std::function<glm::vec3()>;
    using Setter = std::function<void(glm::vec3)>;
    struct Waypoint
    {
        glm::vec3 Offset{0.0f};
        // The fraction of the duration at which the offset is reached.
        float At = 0.0f;
    };
    using MakeOffsets = std::function<std::vector<Waypoint>()>;

    OffsetPathTween(TweenManager& manager, Getter getter, Setter setter, MakeOffsets makeOffsets,
                    double duration)
        : TweenCore(manager, duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)),
          m_MakeOffsets(std::move(makeOffsets))
    {
    }

protected:
    void Startup() override
    {
        m_Base = m_Getter();
        m_Waypoints = m_MakeOffsets();
    }

    void Render(int, double, float progress, bool) override
    {
        float t = Eased(progress);
        glm::vec3 from(0.0f);
        float fromAt = 0.0f;
        for (const Waypoint& point : m_Waypoints) {
            if (t <= point.At) {
                float span = point.At - fromAt;
                float s = span > 0.0f ? (t - fromAt) / span : 1.0f;
                m_Setter(m_Base + from + (point.Offset - from) * s);
                return;
            }
            from = point.Offset;
            fromAt = point.At;
        }
        m_Setter(m_Base);
    }

private:
    Getter m_Getter;
    Setter m_Setter;
    MakeOffsets m_MakeOffsets;
    glm::vec3 m_Base{0.0f};
    std::vector<Waypoint> m_Waypoints;
};

// A tween that only takes time: delayed calls are one, with their call as the step callback.
class IntervalTween final : public TweenCore
{
public:
    IntervalTween(TweenManager& manager, double duration) : TweenCore(manager, duration) {}

protected:
    void Render(int, double, float, bool) override {}
};

} // namespace engine::detail
