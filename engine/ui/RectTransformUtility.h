#pragma once

#include "engine/render/UiDrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class RectTransform;

// Conversions between screen pixels (bottom-left origin) and UI elements. Canvases draw their world space
// as screen pixels, so a screen point is the world point (x, y, 0) seen along +z; an element turned out of
// the screen's plane is met where that line crosses its plane.
class RectTransformUtility
{
public:
    RectTransformUtility() = delete;

    static glm::vec2 WorldToScreenPoint(const glm::vec3& world) { return {world.x, world.y}; }
    // Where the screen point meets the element's plane, in world space; nothing when the plane is seen
    // edge-on.
    static std::optional<glm::vec3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screenPoint);
    // The same in the element's local space (its rect's coordinates).
    static std::optional<glm::vec2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                       glm::vec2 screenPoint);
    // Whether the screen point falls inside the element's rect (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint);
    // The smallest pixel rectangle around the element's four world corners.
    static PixelRect ScreenRect(const RectTransform& rect);
};

} // namespace engine
