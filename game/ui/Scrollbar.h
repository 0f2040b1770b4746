#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

enum class ScrollbarDirection : int32_t
{
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};

// A scroll bar: a handle inside the bar's rect whose length is `size` (0..1 of the bar) and whose place is
// `value` (0..1, counted in `direction`). Dragging the handle, or anywhere on the bar, moves the value and
// runs the value-changed callbacks; writing the value from code moves the handle.
class Scrollbar final : public engine::UiBehaviour,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler
{
public:
    static void Reflect(engine::TypeBuilder<Scrollbar>& builder);

    float value() const { return m_Value; }
    // Clamped to 0..1; the callbacks run when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return m_Size; }
    void SetSize(float size);
    ScrollbarDirection direction() const { return m_Direction; }
    void SetDirection(ScrollbarDirection direction);
    engine::RectTransform* handleRect() const { return m_HandleRect.TryGet(); }
    void SetHandleRect(engine::RectTransform* handle);
    // 0 for a horizontal bar, 1 for a vertical one.
    int Axis() const;

    engine::CallbackList<float>& onValueChanged() { return m_OnValueChanged; }

    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    bool Reversed() const;
    void UpdateVisuals();

    engine::Ref<engine::RectTransform> m_HandleRect;
    ScrollbarDirection m_Direction = ScrollbarDirection::LeftToRight;
    float m_Value = 0.0f;
    float m_Size = 0.2f;
    engine::CallbackList<float> m_OnValueChanged{"Scrollbar value-changed callback"};
    glm::vec2 m_DragStartCursor{0.0f};
    float m_DragStartValue = 0.0f;
};

} // namespace game
