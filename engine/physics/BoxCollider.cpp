#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <limits>

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& b)
{
    b.Inherit<Collider>().Field("m_Size", &BoxCollider::m_Size);
}

// In the object's own space the box is axis-aligned: the ray is brought there (the distance along it stays
// the same under the affine map) and cut against the three pairs of faces.
bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    const glm::mat4& toWorld = transform().LocalToWorldMatrix();
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) {
        return false;
    }
    glm::mat4 toLocal = glm::inverse(toWorld);
    glm::vec3 origin(toLocal * glm::vec4(ray.Origin, 1.0f));
    glm::vec3 direction(toLocal * glm::vec4(ray.Direction, 0.0f));
    glm::vec3 low = Center() - glm::abs(m_Size) * 0.5f;
    glm::vec3 high = Center() + glm::abs(m_Size) * 0.5f;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        float near = (low[axis] - origin[axis]) / direction[axis];
        float far = (high[axis] - origin[axis]) / direction[axis];
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    // Starting inside (enter < 0 <= exit) does not count, nor a box behind the origin or past the reach.
    if (enterAxis < 0 || enter > exit || enter < 0.0f || enter > maxDistance) {
        return false;
    }
    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    hit.Point = ray.GetPoint(enter);
    hit.Normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    hit.Distance = enter;
    hit.Collider = Ref<Collider>(const_cast<BoxCollider*>(this));
    return true;
}

float BoxCollider::LocalBound() const
{
    return 0.5f * glm::length(m_Size);
}

} // namespace engine
