/*
 * Keeps a scroll value and a handle size, both 0..1, and shows them by moving the handle's anchors
 * inside the bar. Setters store the new state and then redraw through UpdateVisuals, so the handle
 * follows each write. A drag records the cursor and the value at its start, and each later move
 * computes the value afresh from that pair and passes it to SetValue, which tells the listeners.
 */
#include "game/ui/Scrollbar.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <optional>

namespace game {

void Scrollbar::Reflect(engine::TypeBuilder<Scrollbar>& builder)
{
    builder.Field("m_HandleRect", &Scrollbar::m_HandleRect)
        .Field("m_Direction", &Scrollbar::m_Direction,
               {{"LeftToRight", ScrollbarDirection::LeftToRight},
                {"RightToLeft", ScrollbarDirection::RightToLeft},
                {"BottomToTop", ScrollbarDirection::BottomToTop},
                {"TopToBottom", ScrollbarDirection::TopToBottom}})
        .Field("m_Value", &Scrollbar::m_Value)
        .Field("m_Size", &Scrollbar::m_Size);
}

int Scrollbar::Axis() const
{
    return m_Direction == ScrollbarDirection::LeftToRight || m_Direction == ScrollbarDirection::RightToLeft
               ? 0
               : 1;
}

bool Scrollbar::Reversed() const
{
    return m_Direction == ScrollbarDirection::RightToLeft || m_Direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::SetValue(float value)
{
    value = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so dragging on past an end raises no further callbacks once the
    // value is 0 or 1.
    if (value == m_Value) {
        return;
    }
    m_Value = value;
    UpdateVisuals();
    m_OnValueChanged.Invoke(m_Value);
}

// For a caller that also listens to the callbacks: its own write moves the handle without calling
// it back.
void Scrollbar::SetValueWithoutNotify(float value)
{
    m_Value = std::clamp(value, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetSize(float size)
{
    m_Size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection direction)
{
    m_Direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(engine::RectTransform* handle)
{
    m_HandleRect = engine::Ref<engine::RectTransform>(handle);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    engine::RectTransform* handle = m_HandleRect.TryGet();
    if (!handle) {
        return;
    }
    const int axis = Axis();
    const float position = Reversed() ? 1.0f - m_Value : m_Value;
    glm::vec2 min(0.0f);
    glm::vec2 max(1.0f);
    // The handle can start only within the part it doesn't cover, so it never leaves the bar. With
    // size 0.2 and value 0.5 it spans 0.4 to 0.6; reversed with value 0.25, 0.6 to 0.8.
    min[axis] = position * (1.0f - m_Size);
    max[axis] = min[axis] + m_Size;
    if (handle->AnchorMin() != min || handle->AnchorMax() != max) {
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Scrollbar::OnInitializePotentialDrag(engine::PointerEventData& eventData)
{
    eventData.UseDragThreshold = false;
}

void Scrollbar::OnBeginDrag(engine::PointerEventData& eventData)
{
    engine::RectTransform* bar = RectTransformOrNull();
    if (!bar || eventData.Button != engine::PointerButton::Left) {
        return;
    }
    m_DragStartCursor =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*bar, eventData.PressPosition)
            .value_or(glm::vec2(0.0f));
    m_DragStartValue = m_Value;
}

void Scrollbar::OnDrag(engine::PointerEventData& eventData)
{
    engine::RectTransform* bar = RectTransformOrNull();
    if (!bar || eventData.Button != engine::PointerButton::Left) {
        return;
    }
    const std::optional<glm::vec2> cursor =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*bar, eventData.Position);
    const int axis = Axis();
    // The distance the handle can move, in the bar's local units. It is zero when the handle fills
    // the bar, and the test below then avoids dividing by it.
    const float travel = bar->rect().Size()[axis] * (1.0f - m_Size);
    if (!cursor || travel <= 0.0f) {
        return;
    }
    // On a bar 200 long with size 0.2 the travel is 160, so a cursor moved by 40 changes the value
    // by 0.25.
    float moved = ((*cursor)[axis] - m_DragStartCursor[axis]) / travel;
    if (Reversed()) {
        moved = -moved;
    }
    SetValue(m_DragStartValue + moved);
}

} // namespace game
