#include "engine/render/gl/Gl3DMeshes.h"

#include "engine/render/3d/PrimitiveGeometry.h"
#include "engine/render/gl/Gl3DBatches.h"

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

const void* Offset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

} // namespace

Gl3DMeshes::Gl3DMeshes()
{
    glGenBuffers(static_cast<GLsizei>(m_Buffers.size()), m_Buffers.data());
    for (int id = 1; id < kCount; ++id) {
        const MeshGeometry geometry = PrimitiveGeometry::Build(static_cast<PrimitiveMesh>(id));
        Mesh& mesh = m_Meshes[static_cast<size_t>(id)];
        glGenVertexArrays(1, &mesh.VertexArray);
        glBindVertexArray(mesh.VertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_Buffers[static_cast<size_t>(id) * 2]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.Vertices.size() * sizeof(MeshVertex)),
                     geometry.Vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Buffers[static_cast<size_t>(id) * 2 + 1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(geometry.Indices.size() * sizeof(std::uint16_t)),
                     geometry.Indices.data(), GL_STATIC_DRAW);
        constexpr GLsizei kStride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, Normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, Uv)));
        for (GLuint location = kFirstInstanceAttribute; location <= kLastInstanceAttribute; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        mesh.IndexCount = static_cast<GLsizei>(geometry.Indices.size());
    }
    glBindVertexArray(0);
}

Gl3DMeshes::~Gl3DMeshes()
{
    for (Mesh& mesh : m_Meshes) {
        if (mesh.VertexArray != 0) {
            glDeleteVertexArrays(1, &mesh.VertexArray);
        }
    }
    glDeleteBuffers(static_cast<GLsizei>(m_Buffers.size()), m_Buffers.data());
}

const Gl3DMeshes::Mesh* Gl3DMeshes::Find(MeshId id) const
{
    if (id == 0 || id >= static_cast<MeshId>(kCount)) {
        return nullptr;
    }
    return &m_Meshes[id];
}

void Gl3DMeshes::BindInstances(GLuint buffer, GLsizei first)
{
    constexpr GLsizei kStride = sizeof(Gl3DInstance);
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(Gl3DInstance);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    GLuint location = kFirstInstanceAttribute;
    for (std::size_t column = 0; column < 4; ++column) {
        glVertexAttribPointer(location++, 4, GL_FLOAT, GL_FALSE, kStride,
                              Offset(base + offsetof(Gl3DInstance, Model) + column * 4 * sizeof(float)));
    }
    for (std::size_t column = 0; column < 3; ++column) {
        glVertexAttribPointer(location++, 3, GL_FLOAT, GL_FALSE, kStride,
                              Offset(base + offsetof(Gl3DInstance, Normal) + column * 3 * sizeof(float)));
    }
    glVertexAttribPointer(location++, 4, GL_FLOAT, GL_FALSE, kStride,
                          Offset(base + offsetof(Gl3DInstance, Albedo)));
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, kStride,
                          Offset(base + offsetof(Gl3DInstance, Emission)));
}

} // namespace engine
