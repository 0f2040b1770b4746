/*
 * Measures a scroll view's viewport and content as boxes in the viewport's local space, and holds
 * the arithmetic for pulling content past an edge and for moving it to a normalized position. The
 * content box is never smaller than the view's, apart from rounding, so the part left to scroll
 * does not go negative.
 */
#include "engine/ui/ScrollBounds.h"

#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace engine {

ScrollBounds ScrollBounds::OfView(const RectTransform& view)
{
    const Rect viewRect = view.rect();
    return {viewRect.Min(), viewRect.Max()};
}

ScrollBounds ScrollBounds::OfContent(const RectTransform& view, const RectTransform& content,
                                     const ScrollBounds& viewBounds)
{
    const glm::mat4 toView = view.WorldToLocalMatrix() * content.LocalToWorldMatrix();
    glm::vec2 min(std::numeric_limits<float>::max());
    glm::vec2 max(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : content.GetLocalCorners()) {
        const glm::vec2 at(toView * glm::vec4(corner, 1.0f));
        min = glm::min(min, at);
        max = glm::max(max, at);
    }
    // Pads a short content on the side away from its pivot. View -50 to 50, content -10 to 50,
    // pivot 1: the excess is 40, the centre 20 - 40 * 0.5 = 0, and the box becomes -50 to 50 with
    // its top edge kept.
    const glm::vec2 excess = viewBounds.Size() - (max - min);
    const glm::vec2 pivot = content.Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            const float centre = (min[axis] + max[axis]) * 0.5f - excess[axis] * (pivot[axis] - 0.5f);
            min[axis] = centre - viewBounds.Size()[axis] * 0.5f;
            max[axis] = centre + viewBounds.Size()[axis] * 0.5f;
        }
    }
    return {min, max};
}

float ScrollBounds::RubberDelta(float over, float viewSize)
{
    // Keeps the sign of `over` and levels off towards viewSize: 100 past the edge of a view 200
    // long gives about 43.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0.0f ? -1.0f : 1.0f);
}

bool ScrollBounds::MoveToNormalized(RectTransform& content, const ScrollBounds& viewBounds,
                                    const ScrollBounds& contentBounds, float value, int axis)
{
    const float hidden = contentBounds.Size()[axis] - viewBounds.Size()[axis];
    // View 0 to 100, content 300 long, value 0.25: 200 is hidden, so the content's minimum belongs
    // at -50. With nothing hidden, every value leads to the view's own minimum.
    const float wantedMin = viewBounds.Min[axis] - value * hidden;
    glm::vec3 local = content.LocalPosition();
    // The shift is measured in the view's space but added to a local position, so the content's
    // parent has to share the view's scale and axes.
    const float moved = local[axis] + wantedMin - contentBounds.Min[axis];
    if (std::abs(local[axis] - moved) <= 0.01f) {
        return false;
    }
    local[axis] = moved;
    content.SetLocalPosition(local);
    return true;
}

} // namespace engine
