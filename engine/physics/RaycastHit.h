#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Transform;

// Where a ray met a collider: the point, the surface normal there (unit, facing the ray), the distance
// along the ray, and the collider met.
struct RaycastHit
{
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0.0f;
    Ref<engine::Collider> Collider;

    // The collider's object and transform; MissingReferenceError when it has gone since.
    GameObject& gameObject() const;
    Transform& transform() const;
};

} // namespace engine
