#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/reflect/StructBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

// One animated value of a clip: an object found by a path of child names below the animated object ("" for
// the object itself) and one of its properties: "localPosition.x" (.y, .z), "localEulerAngles.x",
// "localScale.x", "active" (on above 0.5), a colour channel of a component, "color.r" (.g, .b, .a), or a
// number a component registered with AnimatedProperties ("fillAmount").
struct ClipCurve
{
    std::string Path;
    std::string Property;
    AnimationCurve Curve;

    static void Reflect(StructBuilder<ClipCurve>& b);
};

// A named call at a time of a clip, with the values it carries; delivered to the components of the animated
// object that registered the function (see AnimationEvents) and to the player's event list.
struct AnimationEvent
{
    float Time = 0.0f;
    std::string Function;
    std::string StringParameter;
    float FloatParameter = 0.0f;
    int IntParameter = 0;

    static void Reflect(StructBuilder<AnimationEvent>& b);
};

// Keyframed curves of an object and its children over time, with events. A clip that loops starts over at
// its end; one that does not holds its last pose.
struct AnimationClip
{
    std::string Name;
    // 0: as long as its longest curve.
    float Length = 0.0f;
    bool Loop = false;
    std::vector<ClipCurve> Curves;
    std::vector<AnimationEvent> Events;

    float Duration() const;
    static void Reflect(StructBuilder<AnimationClip>& b);
    // Events in time order.
    void OnFieldsRead();
};

namespace detail {

// Calls `fire` for each event of `clip` whose time lies in (from, to] of the clip's running time (which
// counts on across loops), in order. `from` below 0 takes in events at 0.
template <class Fire> void ForEachEventPassed(const AnimationClip& clip, double from, double to, Fire&& fire)
{
    if (clip.Events.empty() || to <= from) {
        return;
    }
    const double length = clip.Duration();
    if (!clip.Loop || length <= 0.0) {
        for (const AnimationEvent& event : clip.Events) {
            if (event.Time > from && event.Time <= to) {
                fire(event);
            }
        }
        return;
    }
    // At most a few laps of a looping clip in one step.
    double first = std::max(0.0, std::floor(std::max(from, 0.0) / length));
    double last = std::min(first + 8.0, std::floor(to / length));
    for (double lap = first; lap <= last; ++lap) {
        for (const AnimationEvent& event : clip.Events) {
            double at = lap * length + event.Time;
            if (at > from && at <= to) {
                fire(event);
            }
        }
    }
}

} // namespace detail

} // namespace engine
