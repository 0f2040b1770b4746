#pragma once

#include <limits>

namespace engine {

// Moves `current` towards `target` like a critically damped spring that takes about `smoothTime` seconds,
// never faster than `maxSpeed`; `velocity` carries the speed from call to call. With w = 2 / smoothTime and
// x = w * dt the step is t = (v + w * c) * dt, v = (v - w * t) * e, out = target + (c + t) * e, where
// c = current - target (limited to maxSpeed * smoothTime) and e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3). A step
// that would pass the target stops on it with no speed left.
float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed = std::numeric_limits<float>::infinity(), float deltaTime = 1.0f / 60.0f);

} // namespace engine
