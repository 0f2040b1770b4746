#pragma once

#include "engine/render/text/TextLayout.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Runtime;
template <class S> class StructBuilder;
template <class T> class TypeBuilder;

// Space kept free inside a rect's edges, in UI units.
struct RectOffset
{
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;

    static void Reflect(StructBuilder<RectOffset>& builder);
};

// The base of the components that place their object's children: in the frame's layout phase it takes
// the active children that have a RectTransform, in sibling order, and places them inside its rect less
// the padding, the block of them aligned by `childAlignment`. A placed child is anchored at the top-left
// corner; its pivot stays.
class LayoutGroup : public UiBehaviour
{
public:
    static void Reflect(TypeBuilder<LayoutGroup>& builder);

    const RectOffset& Padding() const { return m_Padding; }
    void SetPadding(const RectOffset& padding) { m_Padding = padding; }
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_ChildAlignment = alignment; }

    // Places the children now (the layout phase does it every frame).
    virtual void SetLayout() = 0;

protected:
    LayoutGroup() = default;

    void OnEnable() override;
    void OnDisable() override;

    std::vector<RectTransform*> LayoutChildren() const;
    // How far into the free space the block sits on an axis: 0 at the left / top, 1 at the right / bottom.
    float AlignmentOn(int axis) const;
    // Puts a child at `position` from the inner top-left corner (x right, y down) with `size` on `axis`.
    static void PlaceAlong(RectTransform& child, int axis, float position, float size);
    float PaddingStart(int axis) const;
    float PaddingTotal(int axis) const;

private:
    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    Runtime* m_HookRuntime = nullptr;
    int m_LayoutHook = 0;
};

// Children in a row (horizontal) or a column (vertical), `spacing` apart. With control of the size on an
// axis the group sizes the children: along the row they share the free length equally when forced to
// expand, across it they take the full inner size when forced to expand; otherwise children keep their
// sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& builder);

    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    void SetChildControlWidth(bool control) { m_ChildControlWidth = control; }
    void SetChildControlHeight(bool control) { m_ChildControlHeight = control; }
    void SetChildForceExpandWidth(bool expand) { m_ChildForceExpandWidth = expand; }
    void SetChildForceExpandHeight(bool expand) { m_ChildForceExpandHeight = expand; }

    void SetLayout() override;

protected:
    enum class Direction
    {
        Horizontal,
        Vertical
    };
    explicit HorizontalOrVerticalLayoutGroup(Direction direction)
        : m_Vertical(direction == Direction::Vertical)
    {
    }

private:
    void LayOutAxis(const std::vector<RectTransform*>& children, int axis);

    bool m_Vertical = false;
    float m_Spacing = 0.0f;
    bool m_ChildControlWidth = false;
    bool m_ChildControlHeight = false;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Direction::Horizontal) {}
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& builder);
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(Direction::Vertical) {}
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& builder);
};

enum class GridConstraint
{
    Flexible,
    FixedColumnCount,
    FixedRowCount
};

// Children in cells of one size, filling rows from the top-left corner, left to right: as many columns
// as fit the width (flexible), or a fixed number of columns or rows.
class GridLayoutGroup final : public LayoutGroup
{
public:
    static void Reflect(TypeBuilder<GridLayoutGroup>& builder);

    glm::vec2 CellSize() const { return m_CellSize; }
    void SetCellSize(glm::vec2 size) { m_CellSize = size; }
    glm::vec2 Spacing() const { return m_Spacing; }
    void SetSpacing(glm::vec2 spacing) { m_Spacing = spacing; }
    GridConstraint Constraint() const { return m_Constraint; }
    void SetConstraint(GridConstraint constraint) { m_Constraint = constraint; }
    int ConstraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int count) { m_ConstraintCount = count > 0 ? count : 1; }

    void SetLayout() override;

private:
    int Columns(int count) const;

    glm::vec2 m_CellSize{100.0f, 100.0f};
    glm::vec2 m_Spacing{0.0f, 0.0f};
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int m_ConstraintCount = 2;
};

} // namespace engine
