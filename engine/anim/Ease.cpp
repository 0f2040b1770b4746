#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float OutBounce(float t)
{
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) {
        return k * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

// The elastic wave's phase shift for an amplitude: below 1 the wave could not reach the end, so it is 1.
float ElasticShift(float& amplitude, float period)
{
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / (2.0f * kPi) * std::asin(1.0f / amplitude);
}

float InElastic(float t, EaseShape shape)
{
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float period = shape.Period > 0.0f ? shape.Period : 0.3f;
    float amplitude = shape.Amplitude;
    float shift = ElasticShift(amplitude, period);
    t -= 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period));
}

float OutElastic(float t, EaseShape shape)
{
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float period = shape.Period > 0.0f ? shape.Period : 0.3f;
    float amplitude = shape.Amplitude;
    float shift = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

float InOutElastic(float t, EaseShape shape)
{
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    float period = shape.Period > 0.0f ? shape.Period : 0.45f;
    float amplitude = shape.Amplitude;
    float shift = ElasticShift(amplitude, period);
    t = 2.0f * t - 1.0f;
    float wave = amplitude * std::sin((t - shift) * 2.0f * kPi / period);
    return t < 0.0f ? -0.5f * std::pow(2.0f, 10.0f * t) * wave
                    : 0.5f * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

float InBack(float t, float s)
{
    return t * t * ((s + 1.0f) * t - s);
}

float OutBack(float t, float s)
{
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float InOutBack(float t, float s)
{
    s *= 1.525f;
    t *= 2.0f;
    if (t < 1.0f) {
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
    }
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// t to a small whole power, by multiplying.
float Pow(float t, int power)
{
    float result = t;
    for (int i = 1; i < power; ++i) {
        result *= t;
    }
    return result;
}

// In, Out and InOut of the power families.
float InPower(float t, int power)
{
    return Pow(t, power);
}

float OutPower(float t, int power)
{
    return 1.0f - Pow(1.0f - t, power);
}

float InOutPower(float t, int power)
{
    return t < 0.5f ? 0.5f * Pow(2.0f * t, power) : 1.0f - 0.5f * Pow(2.0f - 2.0f * t, power);
}

float Power(Ease ease, float t)
{
    int family = (static_cast<int>(ease) - static_cast<int>(Ease::InQuad)) / 3;
    int kind = (static_cast<int>(ease) - static_cast<int>(Ease::InQuad)) % 3;
    int power = family + 2;
    return kind == 0 ? InPower(t, power) : kind == 1 ? OutPower(t, power) : InOutPower(t, power);
}

} // namespace

float EaseValue(Ease ease, float t, const EaseShape& shape)
{
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad:
    case Ease::OutQuad:
    case Ease::InOutQuad:
    case Ease::InCubic:
    case Ease::OutCubic:
    case Ease::InOutCubic:
    case Ease::InQuart:
    case Ease::OutQuart:
    case Ease::InOutQuart:
    case Ease::InQuint:
    case Ease::OutQuint:
    case Ease::InOutQuint:
        return Power(ease, t);
    case Ease::InExpo:
        return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) {
            return t <= 0.0f ? 0.0f : 1.0f;
        }
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                        : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc:
        return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
        return t < 0.5f
                   ? 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)))
                   : 0.5f * (std::sqrt(std::max(0.0f, 1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f))) + 1.0f);
    case Ease::InBack:
        return InBack(t, shape.Overshoot);
    case Ease::OutBack:
        return OutBack(t, shape.Overshoot);
    case Ease::InOutBack:
        return InOutBack(t, shape.Overshoot);
    case Ease::InElastic:
        return InElastic(t, shape);
    case Ease::OutElastic:
        return OutElastic(t, shape);
    case Ease::InOutElastic:
        return InOutElastic(t, shape);
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                        : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    return t;
}

} // namespace engine
