#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `Radius` around the collider's centre; the radius grows with the largest axis of the object's
// world scale, so the ball stays round.
class SphereCollider final : public Collider
{
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<SphereCollider>& b);

protected:
    float LocalBound() const override;

private:
    float m_Radius = 0.5f;
};

} // namespace engine
