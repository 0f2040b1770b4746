#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

// Walks the enabled groups from `object` upwards until one ignores its parents; stops early when `visit`
// returns false, and answers whether it never did.
template <class Visit> bool EveryGroup(const GameObject& object, Visit visit)
{
    for (const Transform* at = &object.transform(); at; at = at->Parent().TryGet()) {
        const GameObject& owner = at->gameObject();
        for (int i = 1; i < owner.ComponentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(&owner.ComponentAt(i));
            if (!group || !group->IsActiveAndEnabled()) {
                continue;
            }
            if (!visit(*group)) {
                return false;
            }
            if (group->IgnoreParentGroups()) {
                return true;
            }
        }
    }
    return true;
}

} // namespace

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& builder)
{
    builder.Property("m_Alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Field("m_Interactable", &CanvasGroup::m_Interactable)
        .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
        .Field("m_IgnoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha)
{
    SetWalked(m_Alpha, std::clamp(alpha, 0.0f, 1.0f));
}

void CanvasGroup::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    SetWalked(m_IgnoreParentGroups, ignore);
    NotifySelectables();
}

void CanvasGroup::OnEnable()
{
    MarkCanvasChanged();
    NotifySelectables();
}

void CanvasGroup::OnDisable()
{
    MarkCanvasChanged();
    NotifySelectables();
}

void CanvasGroup::NotifySelectables()
{
    if (!gameObject().ActiveInHierarchy()) {
        return;
    }
    for (const Ref<Selectable>& selectable : GetComponentsInChildren<Selectable>()) {
        if (Selectable* live = selectable.TryGet(); live && live->IsActiveAndEnabled()) {
            live->OnCanvasGroupChanged();
        }
    }
}

void CanvasGroup::ApplyToWalk(UiWalkState& state) const
{
    state.Alpha = m_IgnoreParentGroups ? m_Alpha : state.Alpha * m_Alpha;
    state.BlocksRaycasts = m_IgnoreParentGroups ? m_BlocksRaycasts : state.BlocksRaycasts && m_BlocksRaycasts;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    return EveryGroup(object, [](const CanvasGroup& group) { return group.Interactable(); });
}

} // namespace engine
