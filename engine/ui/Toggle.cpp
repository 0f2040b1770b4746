#include "engine/ui/Toggle.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Toggle::Reflect(TypeBuilder<Toggle>& builder)
{
    builder.Inherit<Selectable>().Field("m_IsOn", &Toggle::m_IsOn).Field("m_Graphic", &Toggle::m_Graphic);
}

void Toggle::SetIsOn(bool on)
{
    if (on == m_IsOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    m_IsOn = on;
    ShowGraphic();
}

Graphic* Toggle::graphic() const
{
    return m_Graphic.TryGet();
}

void Toggle::SetGraphic(Graphic* graphic)
{
    m_Graphic = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.Button == PointerButton::Left && IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!m_IsOn);
    }
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (Graphic* mark = m_Graphic.TryGet()) {
        mark->SetTint(mark->Tint().WithAlpha(m_IsOn ? 1.0f : 0.0f));
    }
}

} // namespace engine
