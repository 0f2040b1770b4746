#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The nearest point of the segment from `a` to `b` to `point`.
glm::vec3 NearestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& point)
{
    glm::vec3 ab = b - a;
    float length2 = glm::dot(ab, ab);
    float t = length2 > 0.0f ? std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

// Where the ray enters the side of the cylinder between `a` and `b`, or a negative number.
float EnterSide(const Ray& ray, const glm::vec3& a, const glm::vec3& b, float radius)
{
    glm::vec3 axis = b - a;
    float length2 = glm::dot(axis, axis);
    if (length2 <= 0.0f) {
        return -1.0f;
    }
    glm::vec3 offset = ray.Origin - a;
    float axisDir = glm::dot(axis, ray.Direction);
    float axisOffset = glm::dot(axis, offset);
    float qa = length2 - axisDir * axisDir;
    if (qa < 1e-9f * length2) {
        return -1.0f; // along the axis: only the ends can be met
    }
    float qb = length2 * glm::dot(offset, ray.Direction) - axisOffset * axisDir;
    float qc = length2 * glm::dot(offset, offset) - axisOffset * axisOffset - radius * radius * length2;
    float discriminant = qb * qb - qa * qc;
    if (discriminant < 0.0f) {
        return -1.0f;
    }
    float t = (-qb - std::sqrt(discriminant)) / qa;
    float along = axisOffset + t * axisDir;
    return along > 0.0f && along < length2 ? t : -1.0f;
}

} // namespace

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& b)
{
    b.Inherit<Collider>()
        .Field("m_Radius", &CapsuleCollider::m_Radius)
        .Field("m_Height", &CapsuleCollider::m_Height)
        .Field("m_Direction", &CapsuleCollider::m_Direction,
               {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
}

// The capsule is the union of its side and its two end balls: from outside, the ray enters it where it
// first enters one of them.
bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    const int axisIndex = static_cast<int>(m_Direction);
    glm::vec3 scale = glm::abs(transform().LossyScale());
    float axisScale = scale[axisIndex];
    float radiusScale = std::max(scale[(axisIndex + 1) % 3], scale[(axisIndex + 2) % 3]);
    float radius = std::abs(m_Radius) * radiusScale;
    if (radius <= 0.0f) {
        return false;
    }
    float half = std::max(0.0f, std::abs(m_Height) * axisScale * 0.5f - radius);
    glm::vec3 localAxis(0.0f);
    localAxis[axisIndex] = 1.0f;
    glm::vec3 axis = transform().TransformDirection(localAxis);
    glm::vec3 centre = transform().TransformPoint(Center());
    glm::vec3 a = centre - axis * half;
    glm::vec3 b = centre + axis * half;

    glm::vec3 inside = ray.Origin - NearestOnSegment(a, b, ray.Origin);
    if (glm::dot(inside, inside) <= radius * radius) {
        return false;
    }
    float enter = -1.0f;
    for (float t : {EnterSide(ray, a, b, radius), detail::EnterBall(ray, a, radius),
                    detail::EnterBall(ray, b, radius)}) {
        if (t >= 0.0f && (enter < 0.0f || t < enter)) {
            enter = t;
        }
    }
    if (enter < 0.0f || enter > maxDistance) {
        return false;
    }
    hit.Point = ray.GetPoint(enter);
    hit.Normal = glm::normalize(hit.Point - NearestOnSegment(a, b, hit.Point));
    hit.Distance = enter;
    hit.Collider = Ref<Collider>(const_cast<CapsuleCollider*>(this));
    return true;
}

float CapsuleCollider::LocalBound() const
{
    return std::max(std::abs(m_Radius), 0.5f * std::abs(m_Height));
}

} // namespace engine
