#include "engine/render/3d/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/RenderWorld.h"

namespace engine {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& b)
{
    b.Field("m_Mesh", &MeshRenderer::m_Mesh,
            {{"None", PrimitiveMesh::None},
             {"Box", PrimitiveMesh::Box},
             {"Sphere", PrimitiveMesh::Sphere},
             {"Cylinder", PrimitiveMesh::Cylinder},
             {"Capsule", PrimitiveMesh::Capsule},
             {"Plane", PrimitiveMesh::Plane},
             {"Quad", PrimitiveMesh::Quad}})
        .Field("m_Color", &MeshRenderer::m_Color)
        .Field("m_Emission", &MeshRenderer::m_Emission)
        .Field("m_Unlit", &MeshRenderer::m_Unlit)
        .Field("m_Transparent", &MeshRenderer::m_Transparent);
}

MeshDraw MeshRenderer::ToDraw() const
{
    MeshDraw draw;
    draw.Mesh = static_cast<MeshId>(m_Mesh);
    draw.Model = transform().LocalToWorldMatrix();
    draw.Albedo = m_Color;
    draw.Emission = m_Emission;
    draw.Texture = m_Texture;
    draw.Unlit = m_Unlit;
    draw.Transparent = m_Transparent;
    return draw;
}

void MeshRenderer::OnEnable()
{
    RenderWorld::Add(*this);
}

void MeshRenderer::OnDisable()
{
    RenderWorld::Remove(*this);
}

} // namespace engine
