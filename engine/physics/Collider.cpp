#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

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
