#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"

#include <glm/glm.hpp>

namespace engine {

// A shape on an object that ray casts can meet, placed by the object's world transform (scale included)
// around `Center` (in the object's own space). Only enabled colliders on active objects take part; a
// trigger takes part when the cast asks for triggers.
class Collider : public Component
{
public:
    ~Collider() override;

    const glm::vec3& Center() const { return m_Center; }
    void SetCenter(const glm::vec3& center) { m_Center = center; }
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }

    // The first point where `ray` enters this shape within `maxDistance`. A ray that starts inside the
    // shape does not meet it. Fills `hit` only when it returns true.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // False when the ray passes clear of a ball around the shape within `maxDistance`: a cheap test that
    // spares most colliders the exact one.
    bool MayMeet(const Ray& ray, float maxDistance) const;

    static void Reflect(TypeBuilder<Collider>& b);

protected:
    Collider() = default;

    // The radius of a ball around the centre, in the object's own space, that holds the whole shape.
    virtual float LocalBound() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;

    glm::vec3 m_Center{0.0f};
    bool m_IsTrigger = false;
    int m_Registered = -1;
};

} // namespace engine
