#include "engine/render/3d/CameraProjection.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

constexpr float kSmallest = 1e-6f;

// The view-space points on the near and far planes behind a point of normalised device x, y.
struct ViewSegment
{
    glm::vec3 Near;
    glm::vec3 Far;
};

ViewSegment Unproject(const glm::mat4& projection, glm::vec2 ndc)
{
    const glm::mat4 inverse = glm::inverse(projection);
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    return {glm::vec3(nearPoint) / nearPoint.w, glm::vec3(farPoint) / farPoint.w};
}

} // namespace

float CameraProjection::Aspect() const
{
    return PixelRect.w > 0.0f ? PixelRect.z / PixelRect.w : 1.0f;
}

glm::mat4 CameraProjection::View() const
{
    return glm::mat4_cast(glm::conjugate(glm::normalize(Rotation))) *
           glm::translate(glm::mat4(1.0f), -Position);
}

glm::mat4 CameraProjection::Projection() const
{
    const float aspect = std::max(Aspect(), kSmallest);
    const float nearPlane = std::max(Near, kSmallest);
    const float farPlane = std::max(Far, nearPlane + kSmallest);
    if (Orthographic) {
        const float size = std::max(OrthographicSize, kSmallest);
        return glm::orthoLH_NO(-size * aspect, size * aspect, -size, size, nearPlane, farPlane);
    }
    const float fov = glm::radians(std::clamp(FieldOfView, 0.01f, 179.0f));
    return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

glm::vec3 CameraProjection::WorldToViewportPoint(const glm::vec3& world) const
{
    const glm::vec4 view = View() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = Projection() * view;
    // Points in the camera's own plane would divide by zero; behind it the division mirrors them, as
    // callers that fold such points back expect.
    float w = clip.w;
    if (std::abs(w) < kSmallest) {
        w = w < 0.0f ? -kSmallest : kSmallest;
    }
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {ndc * 0.5f + 0.5f, view.z};
}

glm::vec3 CameraProjection::WorldToScreenPoint(const glm::vec3& world) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 CameraProjection::ViewportToWorldPoint(const glm::vec3& viewport) const
{
    const ViewSegment segment = Unproject(Projection(), glm::vec2(viewport) * 2.0f - 1.0f);
    const float span = segment.Far.z - segment.Near.z;
    const float t = std::abs(span) > kSmallest ? (viewport.z - segment.Near.z) / span : 0.0f;
    const glm::vec3 view = segment.Near + (segment.Far - segment.Near) * t;
    return glm::vec3(glm::inverse(View()) * glm::vec4(view, 1.0f));
}

glm::vec3 CameraProjection::ScreenToWorldPoint(const glm::vec3& screen) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraProjection::ViewportPointToRay(const glm::vec3& viewport) const
{
    const ViewSegment segment = Unproject(Projection(), glm::vec2(viewport) * 2.0f - 1.0f);
    const glm::mat4 toWorld = glm::inverse(View());
    const glm::vec3 nearPoint = glm::vec3(toWorld * glm::vec4(segment.Near, 1.0f));
    const glm::vec3 farPoint = glm::vec3(toWorld * glm::vec4(segment.Far, 1.0f));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray CameraProjection::ScreenPointToRay(const glm::vec3& screen) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

glm::vec3 CameraProjection::ViewportToScreenPoint(const glm::vec3& viewport) const
{
    return {PixelRect.x + viewport.x * PixelRect.z, PixelRect.y + viewport.y * PixelRect.w, viewport.z};
}

glm::vec3 CameraProjection::ScreenToViewportPoint(const glm::vec3& screen) const
{
    const float width = std::max(PixelRect.z, kSmallest);
    const float height = std::max(PixelRect.w, kSmallest);
    return {(screen.x - PixelRect.x) / width, (screen.y - PixelRect.y) / height, screen.z};
}

} // namespace engine
