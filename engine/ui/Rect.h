#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle by its minimum corner and size, as RectTransform reports it in its own local
// space (y up, so the minimum is the bottom-left corner).
struct Rect
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    glm::vec2 Min() const { return {X, Y}; }
    glm::vec2 Max() const { return {X + Width, Y + Height}; }
    glm::vec2 Size() const { return {Width, Height}; }
    glm::vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    // Edges included, so a point on the border of a widget hits it.
    bool Contains(glm::vec2 point) const
    {
        return point.x >= X && point.y >= Y && point.x <= X + Width && point.y <= Y + Height;
    }

    bool operator==(const Rect&) const = default;
};

} // namespace engine
