#include "engine/ui/Mask.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

bool ClipOf(const UiBehaviour& behaviour, PixelRect& clip)
{
    const RectTransform* rect = behaviour.RectTransformOrNull();
    if (!rect) {
        return false;
    }
    clip = RectTransformUtility::ScreenRect(*rect);
    return true;
}

} // namespace

void Mask::Reflect(TypeBuilder<Mask>& builder)
{
    builder.Field("m_ShowMaskGraphic", &Mask::m_ShowMaskGraphic);
}

bool Mask::ChildClip(PixelRect& clip) const
{
    return ClipOf(*this, clip);
}

void RectMask2D::Reflect(TypeBuilder<RectMask2D>& /*builder*/) {}

bool RectMask2D::ChildClip(PixelRect& clip) const
{
    return ClipOf(*this, clip);
}

} // namespace engine
