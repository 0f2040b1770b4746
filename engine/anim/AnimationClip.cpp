/*
 * Describes the clip types' fields to the reflection layer, works out how long a clip runs and
 * puts its events in time order.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/reflect/FieldTraits.h"

#include <algorithm>

namespace engine {

void ClipCurve::Reflect(StructBuilder<ClipCurve>& b)
{
    b.Field("path", &ClipCurve::Path)
        .Field("property", &ClipCurve::Property)
        .Field("curve", &ClipCurve::Curve);
}

void AnimationEvent::Reflect(StructBuilder<AnimationEvent>& b)
{
    b.Field("time", &AnimationEvent::Time)
        .Field("function", &AnimationEvent::Function)
        .Field("stringParameter", &AnimationEvent::StringParameter)
        .Field("floatParameter", &AnimationEvent::FloatParameter)
        .Field("intParameter", &AnimationEvent::IntParameter);
}

float AnimationClip::Duration() const
{
    // A Length above 0 wins even over longer curves. Otherwise the latest last key decides: curves
    // ending at 1.5 and 2 give 2, and a clip without curves gives 0.
    if (Length > 0.0f) {
        return Length;
    }
    float longest = 0.0f;
    for (const ClipCurve& curve : Curves) {
        longest = std::max(longest, curve.Curve.LastTime());
    }
    return longest;
}

void AnimationClip::Reflect(StructBuilder<AnimationClip>& b)
{
    b.Field("name", &AnimationClip::Name)
        .Field("length", &AnimationClip::Length)
        .Field("loop", &AnimationClip::Loop)
        .Field("curves", &AnimationClip::Curves)
        .Field("events", &AnimationClip::Events);
}

void AnimationClip::OnFieldsRead()
{
    // ForEachEventPassed walks the events as stored, so this order is the firing order; the stable
    // sort keeps events that share a time as they were given.
    std::stable_sort(Events.begin(), Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
}

} // namespace engine
