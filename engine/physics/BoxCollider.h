#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `Size` (in the object's own space) around the collider's centre, turned and scaled with the
// object.
class BoxCollider final : public Collider
{
public:
    const glm::vec3& Size() const { return m_Size; }
    void SetSize(const glm::vec3& size) { m_Size = size; }

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    static void Reflect(TypeBuilder<BoxCollider>& b);

protected:
    float LocalBound() const override;

private:
    glm::vec3 m_Size{1.0f};
};

} // namespace engine
