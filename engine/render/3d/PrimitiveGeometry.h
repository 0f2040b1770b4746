#pragma once

#include "engine/render/CameraPass.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

// One corner of a mesh: position, unit normal and texture coordinate (v up).
struct MeshVertex
{
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    glm::vec2 Uv{0.0f};
};

// A triangle mesh. Each triangle's corners run so that cross(b - a, c - a) points out of the surface.
struct MeshGeometry
{
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint16_t> Indices;
};

// A sphere around a mesh's origin-space contents, for culling.
struct BoundingSphere
{
    glm::vec3 Center{0.0f};
    float Radius = 0.0f;
};

// The built-in low-poly meshes, in the sizes prefabs expect: a unit box and a sphere of diameter 1 centred on
// the origin; a cylinder and a capsule 2 high (y from -1 to 1) and 1 across; a plane 10 x 10 on the x-z plane
// facing +y; a quad 1 x 1 on the x-y plane facing -z (towards a camera that looks along +z).
class PrimitiveGeometry
{
public:
    PrimitiveGeometry() = delete;

    // Empty for PrimitiveMesh::None and ids that are not primitives.
    static MeshGeometry Build(PrimitiveMesh mesh);
    // Encloses the mesh; a mesh that draws nothing (None, unknown ids) is given the unit box's sphere.
    static BoundingSphere Bounds(MeshId mesh);
    // Half the size of the box around the mesh along each axis, centred on the origin; the unit box's for
    // meshes that draw nothing.
    static glm::vec3 Extents(MeshId mesh);
};

} // namespace engine
