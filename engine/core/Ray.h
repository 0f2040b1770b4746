#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A half-line in world space: from `Origin` along the unit vector `Direction`.
struct Ray
{
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // `direction` is normalised; a zero direction is kept as +z.
    Ray(glm::vec3 origin, glm::vec3 direction) : Origin(origin)
    {
        const float length = glm::length(direction);
        if (length > 0.0f) {
            Direction = direction / length;
        }
    }

    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace engine
