#include "engine/render/3d/Frustum.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum::Frustum(const glm::mat4& viewProjection)
{
    const glm::mat4 rows = glm::transpose(viewProjection);
    // Left, right, bottom, top, near, far: w + x, w - x, w + y, w - y, w + z, w - z.
    for (int axis = 0; axis < 3; ++axis) {
        m_Planes[axis * 2] = rows[3] + rows[axis];
        m_Planes[axis * 2 + 1] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : m_Planes) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) {
            plane /= length;
        }
    }
}

bool Frustum::Intersects(const BoundingSphere& sphere) const
{
    for (const glm::vec4& plane : m_Planes) {
        if (glm::dot(glm::vec3(plane), sphere.Center) + plane.w < -sphere.Radius) {
            return false;
        }
    }
    return true;
}

BoundingSphere TransformBounds(const BoundingSphere& local, const glm::mat4& model)
{
    // A unit vector grows at most by the root of the largest eigenvalue of M^T M, and that eigenvalue is at
    // most the largest sum of absolute values in a row of M^T M. A turned child of a stretched parent grows
    // most along none of M's columns, so the longest column is not enough. The bound is exact for a scale
    // followed by a turn, the usual case.
    const glm::mat3 linear(model);
    const glm::mat3 gram = glm::transpose(linear) * linear;
    float largest = 0.0f;
    for (int row = 0; row < 3; ++row) {
        largest = std::max(largest, std::abs(gram[0][row]) + std::abs(gram[1][row]) + std::abs(gram[2][row]));
    }
    return {glm::vec3(model * glm::vec4(local.Center, 1.0f)), local.Radius * std::sqrt(largest)};
}

} // namespace engine
