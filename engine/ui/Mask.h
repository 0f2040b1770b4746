#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

template <class T> class TypeBuilder;

// Clips the children of its object to the object's rect: nothing of them is drawn or hit outside it. The
// clip is the rect's bounding box on the screen. `showMaskGraphic` off hides the object's own graphic while
// it still clips. (Masks clip to rectangles: a mask graphic's transparent parts do not cut holes.)
class Mask final : public UiBehaviour
{
public:
    static void Reflect(TypeBuilder<Mask>& builder);

    bool ShowMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool show) { SetWalked(m_ShowMaskGraphic, show); }

    bool ChildClip(PixelRect& clip) const override;

private:
    bool m_ShowMaskGraphic = true;
};

// Clips the children of its object to the object's rect, needing no graphic of its own.
class RectMask2D final : public UiBehaviour
{
public:
    static void Reflect(TypeBuilder<RectMask2D>& builder);

    bool ChildClip(PixelRect& clip) const override;
};

} // namespace engine
