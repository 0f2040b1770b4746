#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace engine {

// Something the event system asks what lies under a pointer: the graphic raycaster of a canvas, or one
// over colliders. Enabled raycasters on active objects are asked; each adds its hits (any order) and the
// event system sorts them all, topmost first.
class BaseRaycaster : public UiBehaviour
{
public:
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;

    // Every raycaster enabled on an active object, in the order they were enabled.
    static const std::vector<BaseRaycaster*>& All();

protected:
    BaseRaycaster() = default;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
