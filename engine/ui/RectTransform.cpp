#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

namespace {

int AxisIndex(RectAxis axis)
{
    return axis == RectAxis::Horizontal ? 0 : 1;
}

} // namespace

RectTransform::RectTransform() = default;

RectTransform::~RectTransform() = default;

void RectTransform::Reflect(TypeBuilder<RectTransform>& builder)
{
    builder.Property("m_AnchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("m_AnchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("m_AnchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("m_SizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("m_Pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor)
{
    m_AnchorMin = anchor;
    Recalculate();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor)
{
    m_AnchorMax = anchor;
    Recalculate();
}

void RectTransform::SetPivot(glm::vec2 pivot)
{
    m_Pivot = pivot;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position)
{
    m_AnchoredPosition = position;
    Recalculate();
}

glm::vec3 RectTransform::AnchoredPosition3D() const
{
    return {m_AnchoredPosition, LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const glm::vec3& position)
{
    m_AnchoredPosition = glm::vec2(position);
    if (position.z != LocalPosition().z) {
        m_Writing = true;
        SetLocalPosition({LocalPosition().x, LocalPosition().y, position.z});
        m_Writing = false;
    }
    Recalculate();
}

void RectTransform::SetSizeDelta(glm::vec2 size)
{
    m_SizeDelta = size;
    Recalculate();
}

glm::vec2 RectTransform::OffsetMin() const
{
    return m_AnchoredPosition - m_SizeDelta * m_Pivot;
}

void RectTransform::SetOffsetMin(glm::vec2 offset)
{
    glm::vec2 change = offset - OffsetMin();
    m_SizeDelta -= change;
    m_AnchoredPosition += change * (glm::vec2(1.0f) - m_Pivot);
    Recalculate();
}

glm::vec2 RectTransform::OffsetMax() const
{
    return m_AnchoredPosition + m_SizeDelta * (glm::vec2(1.0f) - m_Pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 offset)
{
    glm::vec2 change = offset - OffsetMax();
    m_SizeDelta += change;
    m_AnchoredPosition += change * m_Pivot;
    Recalculate();
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const
{
    glm::vec2 min = m_Rect.Min();
    glm::vec2 max = m_Rect.Max();
    return {glm::vec3(min.x, min.y, 0.0f), glm::vec3(min.x, max.y, 0.0f), glm::vec3(max.x, max.y, 0.0f),
            glm::vec3(max.x, min.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const
{
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    const glm::mat4& toWorld = LocalToWorldMatrix();
    for (glm::vec3& corner : corners) {
        corner = glm::vec3(toWorld * glm::vec4(corner, 1.0f));
    }
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    const int i = AxisIndex(axis);
    const engine::Rect parent = ParentRect();
    const float anchorSpan = (m_AnchorMax[i] - m_AnchorMin[i]) * parent.Size()[i];
    m_SizeDelta[i] = size - anchorSpan;
    Recalculate();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    const int i = edge == RectEdge::Top || edge == RectEdge::Bottom ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    m_AnchorMin[i] = anchor;
    m_AnchorMax[i] = anchor;
    m_SizeDelta[i] = size;
    m_AnchoredPosition[i] = fromEnd ? -inset - size * (1.0f - m_Pivot[i]) : inset + size * m_Pivot[i];
    Recalculate();
}

void RectTransform::OnLocalValuesChanged()
{
    if (m_Writing) {
        return;
    }
    const glm::vec2 local(LocalPosition());
    if (m_Placed && Parent() != m_LayoutParent) {
        // Moved under another parent keeping the world position: the anchored position follows the new
        // parent's rect.
        if (const Transform* left = m_LayoutParent.TryGet()) {
            Canvas::MarkChanged(*left);
        }
        m_LayoutParent = Parent();
        m_AnchoredPosition = local - AnchorReference(ParentRect());
    } else if (local != m_KnownLocal) {
        m_AnchoredPosition += local - m_KnownLocal;
    } else if (m_Placed) {
        return;
    }
    Recalculate();
}

void RectTransform::OnParentChanged()
{
    // The canvases it left stop drawing it, the ones it joined start.
    if (const Transform* left = m_LayoutParent.TryGet()) {
        Canvas::MarkChanged(*left);
    }
    Canvas::MarkMoved(*this);
    // Moved keeping its local values: the anchored position stays, the rect follows the new parent.
    if (Parent() != m_LayoutParent) {
        Recalculate();
    }
}

void RectTransform::OnChildrenChanged()
{
    // Children added, removed or reordered: the draw order changed.
    Canvas::MarkChanged(*this);
    for (int i = 0; i < ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i)); child && !child->m_Placed) {
            child->Recalculate();
        }
    }
}

void RectTransform::Awake()
{
    if (!m_Placed) {
        Recalculate();
    }
}

engine::Rect RectTransform::ParentRect() const
{
    if (const Transform* parent = Parent().TryGet()) {
        if (const auto* rectParent = dynamic_cast<const RectTransform*>(parent)) {
            return rectParent->m_Rect;
        }
    }
    return {};
}

glm::vec2 RectTransform::AnchorReference(const engine::Rect& parent) const
{
    const glm::vec2 a0 = parent.Min() + m_AnchorMin * parent.Size();
    const glm::vec2 a1 = parent.Min() + m_AnchorMax * parent.Size();
    return a0 + (a1 - a0) * m_Pivot;
}

void RectTransform::Recalculate()
{
    const engine::Rect parent = ParentRect();
    const glm::vec2 a0 = parent.Min() + m_AnchorMin * parent.Size();
    const glm::vec2 a1 = parent.Min() + m_AnchorMax * parent.Size();
    const glm::vec2 size = (a1 - a0) + m_SizeDelta;
    const glm::vec2 pivotPoint = a0 + (a1 - a0) * m_Pivot + m_AnchoredPosition;
    const engine::Rect rect{-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};

    m_Placed = true;
    m_LayoutParent = Parent();
    m_KnownLocal = pivotPoint;
    if (glm::vec2(LocalPosition()) != pivotPoint) {
        m_Writing = true;
        SetLocalPosition({pivotPoint, LocalPosition().z});
        m_Writing = false;
    }
    if (rect != m_Rect) {
        m_Rect = rect;
        RectChanged();
    }
}

void RectTransform::RectChanged()
{
    GameObject& object = gameObject();
    for (int i = 1; i < object.ComponentCount(); ++i) {
        if (auto* behaviour = dynamic_cast<UiBehaviour*>(&object.ComponentAt(i))) {
            behaviour->OnRectTransformDimensionsChange();
        }
    }
    for (int i = 0; i < ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i))) {
            child->Recalculate();
        }
    }
}

} // namespace engine
