#include "engine/ui/UiBehaviour.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UiBehaviour::RectTransformOrNull() const
{
    return dynamic_cast<RectTransform*>(&transform());
}

} // namespace engine

namespace engine {

void UiBehaviour::MarkCanvasChanged() const
{
    Canvas::MarkChanged(transform());
}

} // namespace engine
