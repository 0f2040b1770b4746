#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace engine {

Collider::~Collider()
{
    if (m_Registered >= 0) {
        Physics::Remove(*this);
    }
}

void Collider::Reflect(TypeBuilder<Collider>& b)
{
    b.Field("m_Center", &Collider::m_Center).Field("m_IsTrigger", &Collider::m_IsTrigger);
}

bool Collider::MayMeet(const Ray& ray, float maxDistance) const
{
    const glm::mat4& toWorld = transform().LocalToWorldMatrix();
    glm::vec3 centre(toWorld * glm::vec4(m_Center, 1.0f));
    float stretch = std::max({glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                              glm::length(glm::vec3(toWorld[2]))});
    float radius = LocalBound() * stretch;
    glm::vec3 offset = centre - ray.Origin;
    float along = glm::dot(offset, ray.Direction);
    if (along < -radius || along - radius > maxDistance) {
        return false;
    }
    return glm::dot(offset, offset) - along * along <= radius * radius;
}

void Collider::OnEnable()
{
    Physics::Add(*this);
}

void Collider::OnDisable()
{
    Physics::Remove(*this);
}

GameObject& RaycastHit::gameObject() const
{
    return Collider->gameObject();
}

Transform& RaycastHit::transform() const
{
    return Collider->transform();
}

} // namespace engine
