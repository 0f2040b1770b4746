#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

std::optional<glm::vec3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint)
{
    const glm::vec3 origin(screenPoint, 0.0f);
    const glm::vec3 direction(0.0f, 0.0f, 1.0f);
    const glm::vec3 normal = rect.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float facing = glm::dot(direction, normal);
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;
    }
    const float distance = glm::dot(rect.Position() - origin, normal) / facing;
    return origin + direction * distance;
}

std::optional<glm::vec2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                  glm::vec2 screenPoint)
{
    const std::optional<glm::vec3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint);
    if (!world) {
        return std::nullopt;
    }
    return glm::vec2(rect.InverseTransformPoint(*world));
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint)
{
    const std::optional<glm::vec2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.rect().Contains(*local);
}

PixelRect RectTransformUtility::ScreenRect(const RectTransform& rect)
{
    const auto corners = rect.GetWorldCorners();
    glm::vec2 min(corners[0]);
    glm::vec2 max(corners[0]);
    for (const glm::vec3& corner : corners) {
        min = glm::min(min, glm::vec2(corner));
        max = glm::max(max, glm::vec2(corner));
    }
    return {min, max};
}

} // namespace engine
