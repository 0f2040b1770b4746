#pragma once

#include "engine/core/Ray.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Where a camera stands, how it projects and where its picture lies in pixels, with the conversions between
// world, screen and viewport points. Screen points are pixels from the bottom-left corner of the target;
// their z is the depth in front of the camera (negative behind it). The view matrix keeps the engine's
// left-handed space (+z ahead of the camera) and the projection maps it to GL's clip space.
struct CameraProjection
{
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Vertical, in degrees.
    float FieldOfView = 60.0f;
    float Near = 0.3f;
    float Far = 1000.0f;
    bool Orthographic = false;
    // Half the height of the view in world units, for orthographic cameras.
    float OrthographicSize = 5.0f;
    // x, y, width, height in pixels of the target.
    glm::vec4 PixelRect{0.0f, 0.0f, 1.0f, 1.0f};

    float Aspect() const;
    glm::mat4 View() const;
    glm::mat4 Projection() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The world point `screen.z` in front of the camera seen at the pixel (screen.x, screen.y).
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // From the near plane through the pixel (screen.x, screen.y); z is ignored.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
};

} // namespace engine
