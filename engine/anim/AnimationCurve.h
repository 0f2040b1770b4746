#pragma once

#include "engine/reflect/StructBuilder.h"

#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve: the value at a time and the slopes (value per second) on each side of it.
struct Keyframe
{
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;

    Keyframe() = default;
    Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
        : Time(time), Value(value), InTangent(inTangent), OutTangent(outTangent)
    {
    }

    bool operator==(const Keyframe&) const = default;

    static void Reflect(StructBuilder<Keyframe>& b);
};

// What a curve does before its first key and after its last.
enum class CurveWrap
{
    Clamp,   // keeps the end key's value
    Loop,    // starts over from the first key
    PingPong // runs back and forth
};

// Where the slopes between keys come from: the keys' own tangents (Free; keys written with none are flat),
// straight lines (Linear), smooth slopes through the neighbours that stay flat at peaks and at the ends
// (Smooth), or steps that hold each key's value until the next (Constant).
enum class CurveTangents
{
    Free,
    Linear,
    Smooth,
    Constant
};

// A value over time given by keyframes, joined by cubic Hermite segments: between keys a and b, with
// d = b.Time - a.Time and s the fraction of the way, the value is h00(s) a.Value + h10(s) d a.OutTangent +
// h01(s) b.Value + h11(s) d b.InTangent. Keys are kept sorted by time. Tweens use a curve as an easing too.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveTangents tangents = CurveTangents::Free);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line and a flat-ended S-curve from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    // The curve as an easing: `t` (0..1) maps onto 0..the last key's time; a curve without keys is linear.
    float EvaluateAsEase(float t) const;

    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    int Length() const { return static_cast<int>(m_Keys.size()); }
    // Inserts in time order (a key at the time of another replaces it); returns its index.
    int AddKey(const Keyframe& key);
    // The last key's time (0 without keys).
    float LastTime() const { return m_Keys.empty() ? 0.0f : m_Keys.back().Time; }

    CurveTangents Tangents() const { return m_Tangents; }
    void SetTangents(CurveTangents tangents) { m_Tangents = tangents; }
    CurveWrap PreWrap() const { return m_PreWrap; }
    void SetPreWrap(CurveWrap wrap) { m_PreWrap = wrap; }
    CurveWrap PostWrap() const { return m_PostWrap; }
    void SetPostWrap(CurveWrap wrap) { m_PostWrap = wrap; }

    bool operator==(const AnimationCurve&) const = default;

    static void Reflect(StructBuilder<AnimationCurve>& b);
    void OnFieldsRead();

private:
    float WrapTime(float time) const;
    float Segment(size_t index, float time) const;
    float OutSlope(size_t index) const;
    float InSlope(size_t index) const;
    float SmoothSlope(size_t index) const;

    std::vector<Keyframe> m_Keys;
    CurveTangents m_Tangents = CurveTangents::Free;
    CurveWrap m_PreWrap = CurveWrap::Clamp;
    CurveWrap m_PostWrap = CurveWrap::Clamp;
};

} // namespace engine
