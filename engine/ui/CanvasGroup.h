#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

template <class T> class TypeBuilder;

// Controls a whole subtree at once, as windows fade in and out: its alpha multiplies the alpha of every
// graphic below (with the groups above, unless it ignores them), `interactable` off makes the buttons
// below non-interactable, `blocksRaycasts` off lets pointer events pass through everything below.
class CanvasGroup final : public UiBehaviour
{
public:
    static void Reflect(TypeBuilder<CanvasGroup>& builder);

    float Alpha() const { return m_Alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_BlocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    void ApplyToWalk(UiWalkState& state) const override;

    // Whether the enabled groups at and above `object` (up to one that ignores its parents) all let its
    // buttons be used.
    static bool AllowsInteraction(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Tells the buttons below that whether they can be used may have changed.
    void NotifySelectables();

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace engine
