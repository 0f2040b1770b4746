#pragma once

#include "engine/render/CameraPass.h"

#include <cstdint>
#include <vector>

namespace engine {

// What one mesh instance carries to the GPU: its model matrix, the matrix that turns its normals (the
// inverse transpose of the model's upper 3 x 3), its albedo, and its emission with the unlit switch in alpha.
struct Gl3DInstance
{
    float Model[16];
    float Normal[9];
    float Albedo[4];
    float Emission[4];
};

// Instances that one instanced draw covers: the same mesh, texture and handedness, `Count` instances from
// `First` on.
struct Gl3DBatch
{
    MeshId Mesh = 0;
    TextureId Texture = kNoTexture;
    // The model matrix mirrors, so its triangles face the other way round on screen.
    bool Mirrored = false;
    bool Transparent = false;
    std::uint32_t First = 0;
    std::uint32_t Count = 0;
};

// Turns a pass's meshes into instance data and draws: opaque meshes grouped by mesh, texture and handedness,
// the nearest first in each group; then the transparent ones from the farthest to the nearest, where
// neighbours that share all three make one draw. Plain CPU work, kept apart from the GL calls so it can be
// measured alone. Its buffers are kept from pass to pass.
class Gl3DBatches
{
public:
    void Build(const CameraPass& pass);

    const std::vector<Gl3DInstance>& Instances() const { return m_Instances; }
    const std::vector<Gl3DBatch>& Batches() const { return m_Batches; }

private:
    struct Key
    {
        MeshId Mesh = 0;
        TextureId Texture = kNoTexture;
        bool Mirrored = false;

        bool operator==(const Key&) const = default;
        auto operator<=>(const Key&) const = default;
    };

    void Sort(const CameraPass& pass);
    void Fill(const CameraPass& pass);
    void Group(const CameraPass& pass);

    std::vector<Key> m_Keys;
    std::vector<float> m_Distances;
    std::vector<std::uint32_t> m_Order;
    std::vector<Gl3DInstance> m_Instances;
    std::vector<Gl3DBatch> m_Batches;
};

} // namespace engine
