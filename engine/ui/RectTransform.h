#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

template <class T> class TypeBuilder;

enum class RectAxis
{
    Horizontal,
    Vertical
};

enum class RectEdge
{
    Left,
    Right,
    Top,
    Bottom
};

// The Transform of a UI element: a rectangle placed inside its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta. With the parent's rect P:
//   A0 = P.min + anchorMin * P.size, A1 = P.min + anchorMax * P.size, size = (A1 - A0) + sizeDelta,
//   the pivot point = lerp(A0, A1, pivot) + anchoredPosition, rect.min = -pivot * size (local space).
// The pivot point is the local position: the anchored position is what the layout keeps, so a child
// follows its parent's resize, and setting the local (or world) position moves the anchored position with
// it. A parent that is not a RectTransform counts as an empty rect at its origin.
//
// Rectangles are kept up to date at once: a change of size, anchors or pivot re-places the children.
// Moving to another parent keeps the world position when asked to, else the anchored position.
class RectTransform : public Transform
{
public:
    RectTransform();
    ~RectTransform() override;

    static void Reflect(TypeBuilder<RectTransform>& builder);

    glm::vec2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(glm::vec2 anchor);
    glm::vec2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(glm::vec2 anchor);
    glm::vec2 Pivot() const { return m_Pivot; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position);
    // The anchored position with the local z.
    glm::vec3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const glm::vec3& position);
    glm::vec2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(glm::vec2 size);
    // The corners of the rect relative to the anchors: offsetMin = rect.min - A0, offsetMax = rect.max - A1
    // (in the parent's space). Setting one keeps the other.
    glm::vec2 OffsetMin() const;
    void SetOffsetMin(glm::vec2 offset);
    glm::vec2 OffsetMax() const;
    void SetOffsetMax(glm::vec2 offset);

    // The rectangle in local space (around the pivot, unscaled).
    const engine::Rect& rect() const { return m_Rect; }

    // Bottom-left, top-left, top-right, bottom-right: in local space / in world space (for an overlay
    // canvas, world space is screen pixels).
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // Sets the size along one axis to `size`, whatever the anchors: sizeDelta takes the difference.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors at one edge of the parent, `inset` from it and `size` long along that edge's axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

protected:
    void OnLocalValuesChanged() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void Awake() override;

private:
    // The parent's rect, or an empty rect for a parent that is not a RectTransform (or none).
    engine::Rect ParentRect() const;
    // The anchor reference point in the parent's space: lerp(A0, A1, pivot).
    glm::vec2 AnchorReference(const engine::Rect& parent) const;
    // Recomputes the rect and the local position from the layout values; re-places the children when the
    // rect changed.
    void Recalculate();
    void RectChanged();

    glm::vec2 m_AnchorMin{0.5f, 0.5f};
    glm::vec2 m_AnchorMax{0.5f, 0.5f};
    glm::vec2 m_Pivot{0.5f, 0.5f};
    glm::vec2 m_AnchoredPosition{0.0f, 0.0f};
    glm::vec2 m_SizeDelta{100.0f, 100.0f};
    engine::Rect m_Rect{-50.0f, -50.0f, 100.0f, 100.0f};
    // The local x and y this rect last wrote or saw, to tell a move by its user from its own writes.
    glm::vec2 m_KnownLocal{0.0f, 0.0f};
    // The parent the layout values are relative to, once the rect has been placed under one.
    Ref<Transform> m_LayoutParent;
    bool m_Placed = false;
    bool m_Writing = false;
};

} // namespace engine
