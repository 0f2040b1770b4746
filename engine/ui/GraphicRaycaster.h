#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

template <class T> class TypeBuilder;

// Finds the graphics of its canvas under a pointer: those with the raycast-target switch on, enabled on
// active objects, whose rect holds the point, inside every mask above them and not under a canvas group
// that lets raycasts through. Nested canvases are included unless they have a raycaster of their own.
// `ignoreReversedGraphics` leaves out graphics turned to show their back. Its own hits come topmost first.
class GraphicRaycaster final : public BaseRaycaster
{
public:
    static void Reflect(TypeBuilder<GraphicRaycaster>& builder);

    bool IgnoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void SetIgnoreReversedGraphics(bool ignore) { m_IgnoreReversedGraphics = ignore; }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;

private:
    bool m_IgnoreReversedGraphics = true;
};

} // namespace engine
