#include "engine/ui/Button.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& builder)
{
    builder.Inherit<Selectable>();
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.Button == PointerButton::Left) {
        Press();
    }
}

void Button::Press()
{
    if (IsActiveAndEnabled() && IsInteractable()) {
        m_OnClick.Invoke();
    }
}

} // namespace engine
