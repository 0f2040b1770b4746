#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/StructBuilder.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void ColorBlock::Reflect(StructBuilder<ColorBlock>& builder)
{
    builder.Field("m_NormalColor", &ColorBlock::NormalColor)
        .Field("m_HighlightedColor", &ColorBlock::HighlightedColor)
        .Field("m_PressedColor", &ColorBlock::PressedColor)
        .Field("m_SelectedColor", &ColorBlock::SelectedColor)
        .Field("m_DisabledColor", &ColorBlock::DisabledColor)
        .Field("m_ColorMultiplier", &ColorBlock::ColorMultiplier)
        .Field("m_FadeDuration", &ColorBlock::FadeDuration);
}

void Selectable::Reflect(TypeBuilder<Selectable>& builder)
{
    builder.Field("m_Interactable", &Selectable::m_Interactable)
        .Field("m_Transition", &Selectable::m_Transition,
               {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}})
        .Field("m_Colors", &Selectable::m_Colors)
        .Field("m_TargetGraphic", &Selectable::m_TargetGraphic);
}

void Selectable::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    ApplyState();
}

bool Selectable::IsInteractable() const
{
    return m_Interactable && m_GroupsAllowInteraction;
}

void Selectable::OnCanvasGroupChanged()
{
    m_GroupsAllowInteraction = CanvasGroup::AllowsInteraction(gameObject());
    ApplyState();
}

Graphic* Selectable::TargetGraphic() const
{
    return m_TargetGraphic.TryGet();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    if (Graphic* old = m_TargetGraphic.TryGet(); old && old != graphic) {
        old->SetTint(Color::White());
    }
    m_TargetGraphic = Ref<Graphic>(graphic);
    ApplyState();
}

SelectionState Selectable::CurrentSelectionState() const
{
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_PointerDown && m_PointerInside) {
        return SelectionState::Pressed;
    }
    return m_PointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.Button == PointerButton::Left) {
        m_PointerDown = true;
        ApplyState();
    }
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.Button == PointerButton::Left) {
        m_PointerDown = false;
        ApplyState();
    }
}

void Selectable::OnPointerEnter(PointerEventData& /*eventData*/)
{
    m_PointerInside = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData& /*eventData*/)
{
    m_PointerInside = false;
    ApplyState();
}

void Selectable::Awake()
{
    if (!m_TargetGraphic) {
        m_TargetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable()
{
    OnCanvasGroupChanged();
}

void Selectable::OnDisable()
{
    m_PointerDown = false;
    m_PointerInside = false;
    if (Graphic* graphic = m_TargetGraphic.TryGet()) {
        graphic->SetTint(Color::White());
    }
}

void Selectable::OnTransformParentChanged()
{
    OnCanvasGroupChanged();
}

void Selectable::ApplyState()
{
    Graphic* graphic = m_TargetGraphic.TryGet();
    if (!graphic || m_Transition != SelectableTransition::ColorTint || !IsActiveAndEnabled()) {
        return;
    }
    Color tint = m_Colors.NormalColor;
    switch (CurrentSelectionState()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        tint = m_Colors.HighlightedColor;
        break;
    case SelectionState::Pressed:
        tint = m_Colors.PressedColor;
        break;
    case SelectionState::Disabled:
        tint = m_Colors.DisabledColor;
        break;
    }
    const float k = m_Colors.ColorMultiplier;
    graphic->SetTint({tint.R * k, tint.G * k, tint.B * k, tint.A * k});
}

} // namespace engine
