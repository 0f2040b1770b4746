#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/render/3d/CameraProjection.h"
#include "engine/render/CameraPass.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

class Renderer;
template <class T> class TypeBuilder;

// What a camera does with its picture before drawing: show the sky, fill with the background colour, keep
// the colours and clear only the depth (a camera drawn over another, such as the player's gun), or nothing.
enum class CameraClearFlags
{
    Skybox,
    SolidColor,
    Depth,
    Nothing
};

// Looks along its object's +z and draws, each frame, the meshes and particles of the layers in its culling
// mask that lie in its view, lit by the first Light, with the fog and sky of RenderSettings and the
// PostEffects on its object. Cameras draw in the order of their depth (lower first) into the window, or into
// their target texture, inside their viewport rect. Screen points are pixels from the bottom-left corner of
// the target (the window: Screen's size), their z the depth in front of the camera.
class Camera : public Component
{
public:
    static constexpr std::int32_t kEverything = -1;

    Camera() = default;

    static void Reflect(TypeBuilder<Camera>& b);

    // The first enabled camera tagged "MainCamera", empty if none.
    static Ref<Camera> Main();
    // The enabled cameras on active objects.
    static const std::vector<Camera*>& AllCameras();
    // Called with each camera's pass after it is built and before it is drawn, for additions such as
    // canvases drawn through the camera (CameraPass::Overlays).
    static CallbackList<const Camera&, CameraPass&>& PassBuilt();

    // Vertical, degrees.
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float NearClipPlane() const { return m_NearClipPlane; }
    void SetNearClipPlane(float distance) { m_NearClipPlane = distance; }
    float FarClipPlane() const { return m_FarClipPlane; }
    void SetFarClipPlane(float distance) { m_FarClipPlane = distance; }
    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_OrthographicSize = halfHeight; }
    float Depth() const { return m_Depth; }
    void SetDepth(float depth);
    CameraClearFlags ClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }
    // Bit n set: objects of layer n are drawn.
    std::int32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::int32_t mask) { m_CullingMask = mask; }
    // x, y, width, height as fractions of the target, from the bottom-left; kept within 0..1 when used.
    glm::vec4 Rect() const { return m_Rect; }
    void SetRect(const glm::vec4& rect) { m_Rect = rect; }
    // A render target of the TextureStore, or kNoTexture for the window.
    TextureId TargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(TextureId texture) { m_TargetTexture = texture; }

    // The viewport in pixels of the target: x, y, width, height.
    glm::vec4 PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    // Where the camera is now and how it projects, for several conversions in a row.
    CameraProjection Projection() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    // This frame's pass: what the camera would draw now.
    CameraPass BuildPass() const;
    // Builds the pass, marks the renderers it sees as visible this frame and hands it to `renderer`. The
    // camera's render layer calls it each frame.
    void Render(Renderer& renderer);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Fills `pass` afresh, keeping the storage of its lists.
    void BuildPassInto(CameraPass& pass, bool markVisible) const;
    int LayerOrder() const;
    glm::ivec2 TargetSize() const;

    float m_FieldOfView = 60.0f;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    Color m_BackgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::int32_t m_CullingMask = kEverything;
    glm::vec4 m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    TextureId m_TargetTexture = kNoTexture;

    int m_LayerId = 0;
    // The pass Render builds each frame, kept so its mesh and particle lists stop allocating once grown.
    CameraPass m_Pass;
};

} // namespace engine
