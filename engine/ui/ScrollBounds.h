#pragma once

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;

// A box in a scroll view's viewport's local space: the viewport's own box and its content's, which the
// scroll views (the engine's ScrollRect and the game's recycling list) measure the same way.
struct ScrollBounds
{
    // How near an edge counts as at it.
    static constexpr float kEdgeTolerance = 0.001f;

    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    bool operator==(const ScrollBounds&) const = default;

    // The viewport's own rect.
    static ScrollBounds OfView(const RectTransform& view);
    // The content's corners seen from the viewport; a content smaller than the view counts as the view's
    // size, placed by its pivot.
    static ScrollBounds OfContent(const RectTransform& view, const RectTransform& content,
                                  const ScrollBounds& viewBounds);
    // How far an elastic content follows a finger that pulls it `over` past the edge of a view `viewSize`
    // long.
    static float RubberDelta(float over, float viewSize);
    // Moves `content` along `axis` so that its normalized position (0 at the start, 1 at the end) is `value`;
    // false when it already stood there (within a hundredth of a unit).
    static bool MoveToNormalized(RectTransform& content, const ScrollBounds& viewBounds,
                                 const ScrollBounds& contentBounds, float value, int axis);
};

} // namespace engine
