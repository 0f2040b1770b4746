#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// The object axis a capsule lies along.
enum class CapsuleDirection
{
    X = 0,
    Y = 1,
    Z = 2
};

// A capsule around the collider's centre: a cylinder of `Radius` along one axis of the object with a
// half-ball on each end, `Height` long from end to end (a height below twice the radius is a ball). The
// height scales with the object's scale along that axis, the radius with the larger of the other two.
class CapsuleCollider final : public Collider
{
public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float Height() const { return m_Height; }
    void SetHeight(float height) { m_Height = height; }
    CapsuleDirection Direction() const { return m_Direction; }
    void SetDirection(CapsuleDirection direction) { m_Direction = direction; }

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& b);

protected:
    float LocalBound() const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    CapsuleDirection m_Direction = CapsuleDirection::Y;
};

} // namespace engine
