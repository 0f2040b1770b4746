#include "engine/render/gl/Gl3DBatches.h"

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

MeshDraw Draw(PrimitiveMesh mesh, glm::vec3 position, bool transparent = false,
              TextureId texture = kNoTexture)
{
    MeshDraw draw;
    draw.Mesh = static_cast<MeshId>(mesh);
    draw.Model = glm::translate(glm::mat4(1.0f), position);
    draw.Transparent = transparent;
    draw.Texture = texture;
    return draw;
}

} // namespace

TEST(Gl3DBatches, OpaqueMeshesShareOneDrawPerMeshNearestFirstTransparentOnesGoFarToNear)
{
    CameraPass pass;
    pass.Position = {0, 0, 0};
    pass.Meshes = {
        Draw(PrimitiveMesh::Box, {0, 0, 3}),          Draw(PrimitiveMesh::Sphere, {0, 0, 2}),
        Draw(PrimitiveMesh::Box, {0, 0, 1}),          Draw(PrimitiveMesh::Box, {0, 0, 4}, false, 7),
        Draw(PrimitiveMesh::Box, {0, 0, 5}, true),    Draw(PrimitiveMesh::Box, {0, 0, 9}, true),
        Draw(PrimitiveMesh::Sphere, {0, 0, 7}, true), Draw(PrimitiveMesh::Box, {0, 0, 8}, true),
    };
    MeshDraw mirrored = Draw(PrimitiveMesh::Box, {0, 0, 6});
    mirrored.Model = glm::scale(mirrored.Model, {-1, 1, 1});
    pass.Meshes.push_back(mirrored);

    Gl3DBatches batches;
    batches.Build(pass);
    struct Expected
    {
        PrimitiveMesh Mesh;
        bool Transparent;
        bool Mirrored;
        TextureId Texture;
        std::vector<float> Depths;
    };
    const std::vector<Expected> expected = {
        {PrimitiveMesh::Box, false, false, kNoTexture, {1, 3}},
        {PrimitiveMesh::Box, false, true, kNoTexture, {6}},
        {PrimitiveMesh::Box, false, false, 7, {4}},
        {PrimitiveMesh::Sphere, false, false, kNoTexture, {2}},
        {PrimitiveMesh::Box, true, false, kNoTexture, {9, 8}},
        {PrimitiveMesh::Sphere, true, false, kNoTexture, {7}},
        {PrimitiveMesh::Box, true, false, kNoTexture, {5}},
    };
    ASSERT_EQ(batches.Batches().size(), expected.size());
    ASSERT_EQ(batches.Instances().size(), pass.Meshes.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Gl3DBatch& batch = batches.Batches()[i];
        EXPECT_EQ(batch.Mesh, static_cast<MeshId>(expected[i].Mesh));
        EXPECT_EQ(batch.Transparent, expected[i].Transparent);
        EXPECT_EQ(batch.Mirrored, expected[i].Mirrored);
        EXPECT_EQ(batch.Texture, expected[i].Texture);
        ASSERT_EQ(batch.Count, expected[i].Depths.size());
        for (std::uint32_t k = 0; k < batch.Count; ++k) {
            EXPECT_FLOAT_EQ(batches.Instances()[batch.First + k].Model[14], expected[i].Depths[k]);
        }
    }
}

TEST(Gl3DBatches, InstancesCarryTheNormalMatrixAndTheUnlitSwitch)
{
    CameraPass pass;
    MeshDraw draw = Draw(PrimitiveMesh::Box, {1, 2, 3});
    draw.Model = glm::scale(draw.Model, {2, 4, 1});
    draw.Albedo = {0.1f, 0.2f, 0.3f, 0.4f};
    draw.Emission = {0.5f, 0.6f, 0.7f, 0.0f};
    draw.Unlit = true;
    pass.Meshes.push_back(draw);
    Gl3DBatches batches;
    batches.Build(pass);
    const Gl3DInstance& instance = batches.Instances().at(0);
    // A scale of 2, 4, 1 turns normals by 1/2, 1/4, 1, so a face stretched along x keeps its normal along x.
    EXPECT_FLOAT_EQ(instance.Normal[0], 0.5f);
    EXPECT_FLOAT_EQ(instance.Normal[4], 0.25f);
    EXPECT_FLOAT_EQ(instance.Normal[8], 1.0f);
    EXPECT_FLOAT_EQ(instance.Albedo[3], 0.4f);
    EXPECT_FLOAT_EQ(instance.Emission[2], 0.7f);
    EXPECT_FLOAT_EQ(instance.Emission[3], 1.0f);
}
