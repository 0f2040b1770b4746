#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollBounds.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;
template <class T> class TypeBuilder;

enum class MovementType
{
    // The content may move anywhere.
    Unrestricted,
    // Past the edges it follows the finger less and less, and springs back when let go.
    Elastic,
    // It stops at the edges.
    Clamped
};

// Lets a finger drag a content rect inside a viewport (the ScrollRect's own rect when none is set),
// horizontally, vertically or both. Released, the content keeps its speed and slows down (inertia, the
// speed keeping `decelerationRate` of itself per second), and an elastic content past an edge springs back
// in about `elasticity` seconds. The wheel scrolls too. Every change of position runs the value-changed
// callbacks with the normalized position: 0 is the left / bottom end, 1 the right / top end. Time is real
// (unscaled) time.
class ScrollRect final : public UiBehaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler
{
public:
    static void Reflect(TypeBuilder<ScrollRect>& builder);

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool vertical) { m_Vertical = vertical; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType type) { m_MovementType = type; }
    float Elasticity() const { return m_Elasticity; }
    void SetElasticity(float seconds) { m_Elasticity = seconds; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    float ScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { m_ScrollSensitivity = sensitivity; }

    glm::vec2 Velocity() const { return m_Velocity; }
    void SetVelocity(glm::vec2 velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = glm::vec2(0.0f); }

    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);

    CallbackList<glm::vec2>& OnValueChanged() { return m_OnValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    using Bounds = ScrollBounds;

    RectTransform* ViewRect() const;
    void UpdateBounds();
    // How far the content, moved by `delta`, lies outside what the view allows (zero when unrestricted).
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    float NormalizedOn(int axis);
    void SetNormalizedOn(float value, int axis);
    void Settle(float deltaTime, glm::vec2 offset);
    void UpdatePrevData();

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    CallbackList<glm::vec2> m_OnValueChanged{"scroll value-changed callback"};

    glm::vec2 m_PointerStartLocalCursor{0.0f};
    glm::vec2 m_ContentStartPosition{0.0f};
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    glm::vec2 m_Velocity{0.0f};
    bool m_Dragging = false;
    glm::vec2 m_PrevPosition{0.0f};
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
};

} // namespace engine
