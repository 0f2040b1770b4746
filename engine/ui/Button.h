#pragma once

#include "engine/core/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T> class TypeBuilder;

// A widget that runs its click callbacks when a press is released over it, if it is interactable. A
// non-interactable button shows its disabled tint, does nothing on a click and still keeps the click from
// what lies beneath.
class Button final : public Selectable, public IPointerClickHandler
{
public:
    static void Reflect(TypeBuilder<Button>& builder);

    CallbackList<>& OnClick() { return m_OnClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks as a pointer would (for code and tests), when interactable.
    void Press();

private:
    CallbackList<> m_OnClick{"button click"};
};

} // namespace engine
