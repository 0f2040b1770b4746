#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiMesh.h"

namespace engine {

void Graphic::Reflect(TypeBuilder<Graphic>& builder)
{
    builder.Field("m_Color", &Graphic::m_Color).Field("m_RaycastTarget", &Graphic::m_RaycastTarget);
}

Canvas* Graphic::canvas() const
{
    Ref<Canvas> found = GetComponentInParent<Canvas>();
    while (found && !found->IsActiveAndEnabled()) {
        Ref<Transform> parent = found->transform().Parent();
        found = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    }
    return found.TryGet();
}

bool Graphic::Raycast(glm::vec2 screenPoint) const
{
    const RectTransform* rect = rectTransform();
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint);
}

Color Graphic::DrawColor(float groupAlpha) const
{
    return {m_Color.R * m_Tint.R, m_Color.G * m_Tint.G, m_Color.B * m_Tint.B,
            m_Color.A * m_Tint.A * groupAlpha};
}

void Graphic::Draw(UiDrawContext& context)
{
    const RectTransform* rect = rectTransform();
    if (!rect) {
        return;
    }
    const Color drawn = DrawColor(context.State.Alpha);
    if (drawn.A <= 0.0f) {
        return;
    }
    context.Mesh.Clear();
    context.Mesh.SetColor(drawn);
    OnPopulateMesh(context.Mesh);
    if (context.Mesh.Empty()) {
        return;
    }
    context.Mesh.Transform(rect->LocalToWorldMatrix());
    context.List.AddTriangles(MainTexture(), context.Mesh.Vertices(), context.Mesh.Indices());
}

void Graphic::OnPopulateMesh(UiMesh& mesh) const
{
    const engine::Rect& r = rectTransform()->rect();
    mesh.AddRect(r.Min(), r.Max(), {0.0f, 0.0f}, {1.0f, 1.0f});
}

} // namespace engine
