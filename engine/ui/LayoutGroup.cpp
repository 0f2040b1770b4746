#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/StructBuilder.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchorNames.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RectOffset::Reflect(StructBuilder<RectOffset>& builder)
{
    builder.Field("m_Left", &RectOffset::Left)
        .Field("m_Right", &RectOffset::Right)
        .Field("m_Top", &RectOffset::Top)
        .Field("m_Bottom", &RectOffset::Bottom);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& builder)
{
    builder.Field("m_Padding", &LayoutGroup::m_Padding)
        .Field("m_ChildAlignment", &LayoutGroup::m_ChildAlignment, kTextAnchorNames);
}

void LayoutGroup::OnEnable()
{
    m_HookRuntime = &Runtime::Current();
    m_LayoutHook = m_HookRuntime->PhaseHooks(FramePhase::Layout).Add([this] { SetLayout(); });
    SetLayout();
}

void LayoutGroup::OnDisable()
{
    if (m_HookRuntime) {
        m_HookRuntime->PhaseHooks(FramePhase::Layout).Remove(m_LayoutHook);
        m_HookRuntime = nullptr;
    }
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    const Transform& parent = transform();
    for (int i = 0; i < parent.ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&parent.GetChild(i));
        if (child && child->gameObject().ActiveSelf()) {
            children.push_back(child);
        }
    }
    return children;
}

float LayoutGroup::AlignmentOn(int axis) const
{
    const int anchor = static_cast<int>(m_ChildAlignment);
    return static_cast<float>(axis == 0 ? anchor % 3 : anchor / 3) * 0.5f;
}

void LayoutGroup::PlaceAlong(RectTransform& child, int axis, float position, float size)
{
    const float corner = axis == 0 ? 0.0f : 1.0f;
    if (child.AnchorMin()[axis] != corner || child.AnchorMax()[axis] != corner) {
        glm::vec2 min = child.AnchorMin();
        glm::vec2 max = child.AnchorMax();
        min[axis] = corner;
        max[axis] = corner;
        child.SetAnchorMin(min);
        child.SetAnchorMax(max);
    }
    glm::vec2 sizeDelta = child.SizeDelta();
    sizeDelta[axis] = size;
    glm::vec2 anchored = child.AnchoredPosition();
    const float pivot = child.Pivot()[axis];
    anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    if (child.SizeDelta() != sizeDelta) {
        child.SetSizeDelta(sizeDelta);
    }
    if (child.AnchoredPosition() != anchored) {
        child.SetAnchoredPosition(anchored);
    }
}

float LayoutGroup::PaddingStart(int axis) const
{
    return static_cast<float>(axis == 0 ? m_Padding.Left : m_Padding.Top);
}

float LayoutGroup::PaddingTotal(int axis) const
{
    return static_cast<float>(axis == 0 ? m_Padding.Left + m_Padding.Right
                                        : m_Padding.Top + m_Padding.Bottom);
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& builder)
{
    builder.Inherit<LayoutGroup>()
        .Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing)
        .Field("m_ChildControlWidth", &HorizontalOrVerticalLayoutGroup::m_ChildControlWidth)
        .Field("m_ChildControlHeight", &HorizontalOrVerticalLayoutGroup::m_ChildControlHeight)
        .Field("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth)
        .Field("m_ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::SetLayout()
{
    if (!RectTransformOrNull()) {
        return;
    }
    const std::vector<RectTransform*> children = LayoutChildren();
    LayOutAxis(children, 0);
    LayOutAxis(children, 1);
}

void HorizontalOrVerticalLayoutGroup::LayOutAxis(const std::vector<RectTransform*>& children, int axis)
{
    if (children.empty()) {
        return;
    }
    const bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool expand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float inner = RectTransformOrNull()->rect().Size()[axis] - PaddingTotal(axis);
    const float alignment = AlignmentOn(axis);
    const bool along = (axis == 1) == m_Vertical;
    if (!along) {
        for (RectTransform* child : children) {
            const float size = control && expand ? inner : child->rect().Size()[axis];
            PlaceAlong(*child, axis, PaddingStart(axis) + (inner - size) * alignment, size);
        }
        return;
    }
    const float count = static_cast<float>(children.size());
    const float gaps = m_Spacing * (count - 1.0f);
    const float shared = std::max(0.0f, (inner - gaps) / count);
    float total = gaps;
    for (RectTransform* child : children) {
        total += control && expand ? shared : child->rect().Size()[axis];
    }
    float position = PaddingStart(axis) + (inner - total) * alignment;
    for (RectTransform* child : children) {
        const float size = control && expand ? shared : child->rect().Size()[axis];
        PlaceAlong(*child, axis, position, size);
        position += size + m_Spacing;
    }
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& builder)
{
    builder.Inherit<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& builder)
{
    builder.Inherit<HorizontalOrVerticalLayoutGroup>();
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& builder)
{
    builder.Inherit<LayoutGroup>()
        .Field("m_CellSize", &GridLayoutGroup::m_CellSize)
        .Field("m_Spacing", &GridLayoutGroup::m_Spacing)
        .Field("m_Constraint", &GridLayoutGroup::m_Constraint,
               {{"Flexible", GridConstraint::Flexible},
                {"FixedColumnCount", GridConstraint::FixedColumnCount},
                {"FixedRowCount", GridConstraint::FixedRowCount}})
        .Field("m_ConstraintCount", &GridLayoutGroup::m_ConstraintCount);
}

int GridLayoutGroup::Columns(int count) const
{
    const int fixed = std::max(1, m_ConstraintCount);
    switch (m_Constraint) {
    case GridConstraint::FixedColumnCount:
        return fixed;
    case GridConstraint::FixedRowCount:
        return std::max(1, (count + fixed - 1) / fixed);
    case GridConstraint::Flexible:
        break;
    }
    const float width = RectTransformOrNull()->rect().Width - PaddingTotal(0);
    return std::max(
        1, static_cast<int>(std::floor((width + m_Spacing.x + 1e-3f) / (m_CellSize.x + m_Spacing.x))));
}

void GridLayoutGroup::SetLayout()
{
    if (!RectTransformOrNull()) {
        return;
    }
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    const int count = static_cast<int>(children.size());
    const int columns = std::min(Columns(count), count);
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 block(static_cast<float>(columns) * (m_CellSize.x + m_Spacing.x) - m_Spacing.x,
                          static_cast<float>(rows) * (m_CellSize.y + m_Spacing.y) - m_Spacing.y);
    const glm::vec2 size = RectTransformOrNull()->rect().Size();
    const glm::vec2 start(PaddingStart(0) + (size.x - PaddingTotal(0) - block.x) * AlignmentOn(0),
                          PaddingStart(1) + (size.y - PaddingTotal(1) - block.y) * AlignmentOn(1));
    for (int i = 0; i < count; ++i) {
        const glm::vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        const glm::vec2 at = start + cell * (m_CellSize + m_Spacing);
        PlaceAlong(*children[static_cast<size_t>(i)], 0, at.x, m_CellSize.x);
        PlaceAlong(*children[static_cast<size_t>(i)], 1, at.y, m_CellSize.y);
    }
}

} // namespace engine
