#include "engine/render/3d/Frustum.h"

#include <algorithm>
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
    const float stretch = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                    glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(local.Center, 1.0f)), local.Radius * stretch};
}

} // namespace engine
