#include "engine/ui/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UiMesh.h"

#include <utility>

namespace engine {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& builder)
{
    builder.Field("m_Sprite", &SpriteRenderer::m_Sprite)
        .Field("m_Color", &SpriteRenderer::m_Color)
        .Field("m_FlipX", &SpriteRenderer::m_FlipX)
        .Field("m_FlipY", &SpriteRenderer::m_FlipY)
        .Field("m_SortingOrder", &SpriteRenderer::m_SortingOrder);
}

void SpriteRenderer::Draw(UiDrawContext& context)
{
    const Color drawn = m_Color.WithAlpha(m_Color.A * context.State.Alpha);
    if (!m_Sprite || drawn.A <= 0.0f) {
        return;
    }
    const glm::vec2 size = m_Sprite->Size();
    glm::vec2 min = -m_Sprite->Pivot() * size;
    glm::vec2 max = min + size;
    glm::vec2 uvMin = m_Sprite->UvMin();
    glm::vec2 uvMax = m_Sprite->UvMax();
    // A flip mirrors the quad about the pivot.
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? m_FlipX : m_FlipY) {
            const float low = -max[axis];
            max[axis] = -min[axis];
            min[axis] = low;
            std::swap(uvMin[axis], uvMax[axis]);
        }
    }
    UiMesh& mesh = context.Mesh;
    mesh.Clear();
    mesh.SetColor(drawn);
    mesh.AddRect(min, max, uvMin, uvMax);
    mesh.Transform(transform().LocalToWorldMatrix());
    context.List.AddTriangles(m_Sprite->Texture(), mesh.Vertices(), mesh.Indices());
}

} // namespace engine
