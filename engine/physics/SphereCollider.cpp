#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& b)
{
    b.Inherit<Collider>().Field("m_Radius", &SphereCollider::m_Radius);
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    glm::vec3 scale = glm::abs(transform().LossyScale());
    float radius = std::abs(m_Radius) * std::max({scale.x, scale.y, scale.z});
    glm::vec3 centre = transform().TransformPoint(Center());
    float enter = detail::EnterBall(ray, centre, radius);
    if (enter < 0.0f || enter > maxDistance || radius <= 0.0f) {
        return false;
    }
    hit.Point = ray.GetPoint(enter);
    hit.Normal = glm::normalize(hit.Point - centre);
    hit.Distance = enter;
    hit.Collider = Ref<Collider>(const_cast<SphereCollider*>(this));
    return true;
}

float SphereCollider::LocalBound() const
{
    return std::abs(m_Radius);
}

} // namespace engine
