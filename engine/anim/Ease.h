#pragma once

namespace engine {

// The shapes a tween can follow from its start (0) to its end (1). Each family comes in In (slow start), Out
// (slow end) and InOut (both).
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

// The parameters of the Back and Elastic families: Back's overshoot, Elastic's amplitude and period (a
// period of 0 takes 0.3, or 0.45 for InOutElastic).
struct EaseShape
{
    static constexpr float kDefaultOvershoot = 1.70158f;

    float Overshoot = kDefaultOvershoot;
    float Amplitude = 1.0f;
    float Period = 0.0f;
};

// The eased progress at `t` (0..1): 0 at 0 and 1 at 1 for every ease; Back and Elastic leave 0..1 on the way.
float EaseValue(Ease ease, float t, const EaseShape& shape = {});

} // namespace engine
