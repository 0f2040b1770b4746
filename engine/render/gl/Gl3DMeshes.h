#pragma once

#include "engine/render/CameraPass.h"

#include <array>
#include <epoxy/gl.h>

namespace engine {

// The built-in primitive meshes on the GPU, uploaded once: a vertex array per mesh whose per-vertex
// attributes (0 position, 1 normal, 2 uv) are bound, and whose per-instance attributes (3..11, a
// Gl3DInstance) the pass points into its instance buffer before each draw.
class Gl3DMeshes
{
public:
    struct Mesh
    {
        GLuint VertexArray = 0;
        GLsizei IndexCount = 0;
    };

    Gl3DMeshes();
    ~Gl3DMeshes();
    Gl3DMeshes(const Gl3DMeshes&) = delete;
    Gl3DMeshes& operator=(const Gl3DMeshes&) = delete;

    // Null for ids that are not primitives (and for None).
    const Mesh* Find(MeshId id) const;
    // Points the instance attributes of `mesh` at `buffer`, starting with instance `first`. The mesh's
    // vertex array must be bound.
    static void BindInstances(GLuint buffer, GLsizei first);

private:
    static constexpr GLuint kFirstInstanceAttribute = 3;
    static constexpr GLuint kLastInstanceAttribute = 11;
    static constexpr int kCount = static_cast<int>(PrimitiveMesh::Quad) + 1;

    std::array<Mesh, kCount> m_Meshes{};
    std::array<GLuint, kCount * 2> m_Buffers{};
};

} // namespace engine
