#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Graphic;
template <class S> class StructBuilder;
template <class T> class TypeBuilder;

// The tints a selectable gives its target graphic in each state (multiplied by `ColorMultiplier`).
struct ColorBlock
{
    Color NormalColor = Color::White();
    Color HighlightedColor = Color::FromRgba8(245, 245, 245);
    Color PressedColor = Color::FromRgba8(200, 200, 200);
    Color SelectedColor = Color::FromRgba8(245, 245, 245);
    Color DisabledColor = Color::FromRgba8(200, 200, 200, 128);
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f;

    static void Reflect(StructBuilder<ColorBlock>& builder);
};

enum class SelectionState
{
    Normal,
    Highlighted,
    Pressed,
    Disabled
};

enum class SelectableTransition
{
    None,
    ColorTint
};

// The base of the widgets a pointer works (buttons, toggles): an interactable switch (also off while a
// canvas group above says so) and a target graphic tinted by the state: pressed while a pointer is held
// down over it, highlighted while one hovers, disabled while not interactable. The tint changes at once.
// A widget that is not interactable still receives the pointer's events, so it blocks what lies beneath.
// Canvas groups tell the widgets below them when they change, so nothing is polled per frame.
class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    static void Reflect(TypeBuilder<Selectable>& builder);

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    SelectableTransition Transition() const { return m_Transition; }
    void SetTransition(SelectableTransition transition) { m_Transition = transition; }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const;
    // A canvas group above changed: looks again whether the groups allow interaction.
    void OnCanvasGroupChanged();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    Selectable() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    // Shows the state on the target graphic.
    void ApplyState();

private:
    bool m_Interactable = true;
    SelectableTransition m_Transition = SelectableTransition::ColorTint;
    ColorBlock m_Colors;
    Ref<Graphic> m_TargetGraphic;
    bool m_PointerDown = false;
    bool m_PointerInside = false;
    bool m_GroupsAllowInteraction = true;
};

} // namespace engine
