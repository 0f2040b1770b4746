/*
 * Keeps a reference to the latest instance to awake; an older instance being destroyed leaves a
 * newer one's entry in place.
 */
#include "game/battle/HideGameObject.h"

#include "engine/core/Ref.h"

namespace game {

namespace {
engine::Ref<HideGameObject> s_HideGameObject;
} // namespace

engine::Component* HideGameObject::Instance()
{
    return s_HideGameObject.TryGet();
}

void HideGameObject::Awake()
{
    s_HideGameObject = engine::Ref<HideGameObject>(*this);
}

void HideGameObject::OnDestroy()
{
    if (s_HideGameObject.TryGet() == this) {
        s_HideGameObject = {};
    }
}

} // namespace game
