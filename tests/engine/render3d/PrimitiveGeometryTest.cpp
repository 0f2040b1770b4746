#include "engine/render/3d/PrimitiveGeometry.h"

#include "engine/render/3d/Frustum.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;

TEST(PrimitiveGeometry, MeshesFaceOutwardsAndFitTheirBounds)
{
    const struct
    {
        PrimitiveMesh Mesh;
        glm::vec3 Size;
    } cases[] = {
        {PrimitiveMesh::Box, {1, 1, 1}},      {PrimitiveMesh::Sphere, {1, 1, 1}},
        {PrimitiveMesh::Cylinder, {1, 2, 1}}, {PrimitiveMesh::Capsule, {1, 2, 1}},
        {PrimitiveMesh::Plane, {10, 0, 10}},  {PrimitiveMesh::Quad, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mesh));
        const MeshGeometry mesh = PrimitiveGeometry::Build(c.Mesh);
        ASSERT_FALSE(mesh.Indices.empty());
        ASSERT_EQ(mesh.Indices.size() % 3, 0u);
        glm::vec3 low(1e9f), high(-1e9f);
        const BoundingSphere bounds = PrimitiveGeometry::Bounds(static_cast<MeshId>(c.Mesh));
        for (const MeshVertex& vertex : mesh.Vertices) {
            low = glm::min(low, vertex.Position);
            high = glm::max(high, vertex.Position);
            EXPECT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-4f);
            EXPECT_LE(glm::length(vertex.Position - bounds.Center), bounds.Radius + 1e-4f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(high[axis] - low[axis], c.Size[axis], 1e-4f);
        }
        for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
            ASSERT_LT(mesh.Indices[i + 2], mesh.Vertices.size());
            const MeshVertex& a = mesh.Vertices[mesh.Indices[i]];
            const MeshVertex& b = mesh.Vertices[mesh.Indices[i + 1]];
            const MeshVertex& d = mesh.Vertices[mesh.Indices[i + 2]];
            const glm::vec3 face = glm::cross(b.Position - a.Position, d.Position - a.Position);
            // Closed meshes have their corners on the outside of the centre; every face turns away from it.
            EXPECT_GE(glm::dot(face, a.Normal + b.Normal + d.Normal), 0.0f) << "triangle " << i / 3;
        }
    }
    EXPECT_TRUE(PrimitiveGeometry::Build(PrimitiveMesh::None).Vertices.empty());
}

TEST(Frustum, KeepsSpheresThatReachIntoTheView)
{
    // Looking along +z from the origin, 90 degrees each way, 1 to 10 deep.
    const Frustum frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 10.0f));
    const struct
    {
        BoundingSphere Sphere;
        bool Inside;
    } cases[] = {
        {{{0, 0, 5}, 0.1f}, true},    {{{0, 0, -2}, 1.0f}, false},   {{{0, 0, 0.5f}, 0.6f}, true},
        {{{0, 0, 11}, 0.5f}, false},  {{{0, 0, 10.4f}, 0.5f}, true}, {{{7, 0, 5}, 1.0f}, false},
        {{{5.5f, 0, 5}, 1.0f}, true}, {{{0, -8, 5}, 2.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.Sphere.Center.x << ", " << c.Sphere.Center.y << ", " << c.Sphere.Center.z);
        EXPECT_EQ(frustum.Intersects(c.Sphere), c.Inside);
    }
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {1, 2, 3}), {1, 4, 2});
    const BoundingSphere moved = TransformBounds({{0, 0.5f, 0}, 1.0f}, model);
    EXPECT_EQ(moved.Center, glm::vec3(1, 4, 3));
    EXPECT_FLOAT_EQ(moved.Radius, 4.0f);
}
