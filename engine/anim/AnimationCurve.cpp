/*
 * Evaluates a curve from keys sorted by time. Evaluate first folds the time into the keys' range
 * as the wrap modes ask, answers from the first or last key when the time is at or beyond it, and
 * otherwise finds the two keys around it and lets Segment join them. The slopes Segment needs come
 * from the keys' tangents or, for Smooth, from the neighbouring keys. The binary searches rely on
 * sorted keys, which the constructor and AddKey both maintain.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/reflect/FieldTraits.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Keyframe::Reflect(StructBuilder<Keyframe>& b)
{
    b.Field("time", &Keyframe::Time)
        .Field("value", &Keyframe::Value)
        .Field("inTangent", &Keyframe::InTangent)
        .Field("outTangent", &Keyframe::OutTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveTangents tangents)
    : m_Keys(std::move(keys)), m_Tangents(tangents)
{
    OnFieldsRead();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    return AnimationCurve(std::vector<Keyframe>{Keyframe(t0, v0), Keyframe(t1, v1)}, CurveTangents::Linear);
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    // The tangents default to 0, which makes both ends flat: from (0, 0) to (1, 1) the value at
    // 0.25 is about 0.156, not 0.25.
    return AnimationCurve(std::vector<Keyframe>{Keyframe(t0, v0), Keyframe(t1, v1)});
}

void AnimationCurve::Reflect(StructBuilder<AnimationCurve>& b)
{
    const std::initializer_list<std::pair<const char*, CurveWrap>> wraps = {
        {"Clamp", CurveWrap::Clamp}, {"Loop", CurveWrap::Loop}, {"PingPong", CurveWrap::PingPong}};
    b.Field("keys", &AnimationCurve::m_Keys)
        .Field("tangents", &AnimationCurve::m_Tangents,
               {{"Free", CurveTangents::Free},
                {"Linear", CurveTangents::Linear},
                {"Smooth", CurveTangents::Smooth},
                {"Constant", CurveTangents::Constant}})
        .Field("preWrap", &AnimationCurve::m_PreWrap, wraps)
        .Field("postWrap", &AnimationCurve::m_PostWrap, wraps);
}

void AnimationCurve::OnFieldsRead()
{
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    auto at = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.Time,
                               [](const Keyframe& each, float time) { return each.Time < time; });
    // Only an exactly equal time replaces a key. Inserting shifts the later keys up, so indices
    // returned earlier may no longer fit.
    if (at != m_Keys.end() && at->Time == key.Time) {
        *at = key;
    } else {
        at = m_Keys.insert(at, key);
    }
    return static_cast<int>(at - m_Keys.begin());
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_Keys.empty()) {
        return 0.0f;
    }
    time = WrapTime(time);
    if (time <= m_Keys.front().Time) {
        return m_Keys.front().Value;
    }
    if (time >= m_Keys.back().Time) {
        return m_Keys.back().Value;
    }
    // Finds the first key strictly after the time. The checks above rule out both ends, so a key
    // exists on each side, and their times differ, which keeps Segment's division by the span
    // valid.
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                 [](float value, const Keyframe& each) { return value < each.Time; });
    return Segment(static_cast<size_t>(next - m_Keys.begin()) - 1, time);
}

float AnimationCurve::EvaluateAsEase(float t) const
{
    return m_Keys.empty() ? t : Evaluate(t * LastTime());
}

float AnimationCurve::WrapTime(float time) const
{
    float first = m_Keys.front().Time;
    float last = m_Keys.back().Time;
    float span = last - first;
    CurveWrap wrap = time < first ? m_PreWrap : time > last ? m_PostWrap : CurveWrap::Clamp;
    if (wrap == CurveWrap::Clamp || span <= 0.0f) {
        return time;
    }
    // The remainder takes the sign of the time, so times before the first key need one span added.
    // With keys from 1 to 3, time 0 gives -1, then 1, and so reads the curve at 2.
    float offset = std::fmod(time - first, span);
    if (offset < 0.0f) {
        offset += span;
    }
    if (wrap == CurveWrap::PingPong) {
        float round = std::floor((time - first) / span);
        // Odd laps run backwards. With keys from 1 to 3, time 3.5 is in lap 1 with offset 0.5,
        // which becomes 1.5 and reads the curve at 2.5.
        if (static_cast<long long>(round) % 2 != 0) {
            offset = span - offset;
        }
    }
    return first + offset;
}

float AnimationCurve::Segment(size_t index, float time) const
{
    const Keyframe& a = m_Keys[index];
    const Keyframe& b = m_Keys[index + 1];
    float span = b.Time - a.Time;
    float s = (time - a.Time) / span;
    if (m_Tangents == CurveTangents::Constant) {
        return a.Value;
    }
    if (m_Tangents == CurveTangents::Linear) {
        return a.Value + (b.Value - a.Value) * s;
    }
    float out = OutSlope(index);
    float in = InSlope(index + 1);
    // An infinite slope on either side turns the segment into a step; the polynomial below could
    // not give a finite value from it.
    if (std::isinf(out) || std::isinf(in)) {
        return a.Value;
    }
    float s2 = s * s;
    float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.Value + (s3 - 2.0f * s2 + s) * span * out +
           (-2.0f * s3 + 3.0f * s2) * b.Value + (s3 - s2) * span * in;
}

float AnimationCurve::OutSlope(size_t index) const
{
    return m_Tangents == CurveTangents::Smooth ? SmoothSlope(index) : m_Keys[index].OutTangent;
}

float AnimationCurve::InSlope(size_t index) const
{
    return m_Tangents == CurveTangents::Smooth ? SmoothSlope(index) : m_Keys[index].InTangent;
}

float AnimationCurve::SmoothSlope(size_t index) const
{
    if (index == 0 || index + 1 >= m_Keys.size()) {
        return 0.0f;
    }
    const Keyframe& before = m_Keys[index - 1];
    const Keyframe& key = m_Keys[index];
    const Keyframe& after = m_Keys[index + 1];
    // A key level with a neighbour counts as a peak too, so the curve does not overshoot it.
    // Values 0, 1, 3 at times 0, 1, 2 give slope 1.5 in the middle; 0, 3, 1 give 0.
    bool peak = (key.Value >= before.Value && key.Value >= after.Value) ||
                (key.Value <= before.Value && key.Value <= after.Value);
    return peak ? 0.0f : (after.Value - before.Value) / (after.Time - before.Time);
}

} // namespace engine
