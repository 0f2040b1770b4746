#pragma once

#include "engine/render/3d/PrimitiveGeometry.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The six planes of a camera's view volume, taken from its view-projection matrix (clip z from -w to w), for
// telling whether a mesh can be seen.
class Frustum
{
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool Intersects(const BoundingSphere& sphere) const;

private:
    // Each plane as (normal, distance), the normal pointing into the volume and of unit length.
    std::array<glm::vec4, 6> m_Planes{};
};

// The world-space sphere around `local` (a mesh's own bounds) under `model`, grown by the most the model
// can stretch any direction.
BoundingSphere TransformBounds(const BoundingSphere& local, const glm::mat4& model);

} // namespace engine
