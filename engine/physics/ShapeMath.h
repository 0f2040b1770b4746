#pragma once

#include "engine/core/Ray.h"

#include <cmath>
#include <glm/glm.hpp>

namespace engine::detail {

// The distance along `ray` to where it enters a ball, or a negative number when it misses the ball, the
// ball lies behind it, or it starts inside.
inline float EnterBall(const Ray& ray, const glm::vec3& centre, float radius)
{
    glm::vec3 offset = ray.Origin - centre;
    float along = glm::dot(offset, ray.Direction);
    float outside = glm::dot(offset, offset) - radius * radius;
    if (outside <= 0.0f) {
        return -1.0f;
    }
    float discriminant = along * along - outside;
    if (discriminant < 0.0f) {
        return -1.0f;
    }
    return -along - std::sqrt(discriminant);
}

} // namespace engine::detail
