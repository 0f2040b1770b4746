#include "engine/render/3d/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/PassBuilder.h"
#include "engine/render/3d/PostEffects.h"
#include "engine/render/3d/RenderWorld.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/system/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Depths map to render layer orders in hundredths, below the overlay canvases.
constexpr float kDepthScale = 100.0f;
constexpr float kLowestOrder = -(RenderLayers::kOverlayOrder - 1);
constexpr float kHighestOrder = RenderLayers::kOverlayOrder - 1;

CameraClear ToClear(CameraClearFlags flags)
{
    switch (flags) {
    case CameraClearFlags::SolidColor:
        return CameraClear::SolidColor;
    case CameraClearFlags::Depth:
        return CameraClear::DepthOnly;
    case CameraClearFlags::Nothing:
        return CameraClear::Nothing;
    case CameraClearFlags::Skybox:
        break;
    }
    return CameraClear::Sky;
}

glm::vec4 ClampRect(glm::vec4 rect)
{
    const float x = std::clamp(rect.x, 0.0f, 1.0f);
    const float y = std::clamp(rect.y, 0.0f, 1.0f);
    const float right = std::clamp(rect.x + rect.z, x, 1.0f);
    const float top = std::clamp(rect.y + rect.w, y, 1.0f);
    return {x, y, right - x, top - y};
}

float SnowTime()
{
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? static_cast<float>(runtime->UnscaledTime()) : 0.0f;
}

} // namespace

void Camera::Reflect(TypeBuilder<Camera>& b)
{
    b.Field("m_FieldOfView", &Camera::m_FieldOfView)
        .Field("m_NearClipPlane", &Camera::m_NearClipPlane)
        .Field("m_FarClipPlane", &Camera::m_FarClipPlane)
        .Field("m_Orthographic", &Camera::m_Orthographic)
        .Field("m_OrthographicSize", &Camera::m_OrthographicSize)
        .Property("m_Depth", &Camera::Depth, &Camera::SetDepth)
        .Field("m_ClearFlags", &Camera::m_ClearFlags,
               {{"Skybox", CameraClearFlags::Skybox},
                {"SolidColor", CameraClearFlags::SolidColor},
                {"Depth", CameraClearFlags::Depth},
                {"Nothing", CameraClearFlags::Nothing}})
        .Field("m_BackgroundColor", &Camera::m_BackgroundColor)
        .Field("m_CullingMask", &Camera::m_CullingMask)
        .Field("m_Rect", &Camera::m_Rect);
}

Ref<Camera> Camera::Main()
{
    for (Camera* camera : RenderWorld::Cameras()) {
        if (camera->CompareTag("MainCamera")) {
            return Ref<Camera>(camera);
        }
    }
    return {};
}

const std::vector<Camera*>& Camera::AllCameras()
{
    return RenderWorld::Cameras();
}

CallbackList<const Camera&, CameraPass&>& Camera::PassBuilt()
{
    static CallbackList<const Camera&, CameraPass&> s_PassBuilt("camera pass hook");
    return s_PassBuilt;
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    if (m_LayerId != 0) {
        RenderLayers::SetOrder(m_LayerId, LayerOrder());
    }
}

int Camera::LayerOrder() const
{
    return static_cast<int>(std::lround(std::clamp(m_Depth * kDepthScale, kLowestOrder, kHighestOrder)));
}

glm::ivec2 Camera::TargetSize() const
{
    if (m_TargetTexture != kNoTexture && TextureStore::Exists(m_TargetTexture)) {
        return {TextureStore::Width(m_TargetTexture), TextureStore::Height(m_TargetTexture)};
    }
    return {Screen::Width(), Screen::Height()};
}

glm::vec4 Camera::PixelRect() const
{
    const glm::vec2 size(TargetSize());
    const glm::vec4 rect = ClampRect(m_Rect);
    return {rect.x * size.x, rect.y * size.y, rect.z * size.x, rect.w * size.y};
}

int Camera::PixelWidth() const
{
    return static_cast<int>(std::lround(PixelRect().z));
}

int Camera::PixelHeight() const
{
    return static_cast<int>(std::lround(PixelRect().w));
}

float Camera::Aspect() const
{
    return Projection().Aspect();
}

CameraProjection Camera::Projection() const
{
    CameraProjection projection;
    projection.Position = transform().Position();
    projection.Rotation = transform().Rotation();
    projection.FieldOfView = m_FieldOfView;
    projection.Near = m_NearClipPlane;
    projection.Far = m_FarClipPlane;
    projection.Orthographic = m_Orthographic;
    projection.OrthographicSize = m_OrthographicSize;
    projection.PixelRect = PixelRect();
    return projection;
}

glm::mat4 Camera::WorldToCameraMatrix() const
{
    return Projection().View();
}

glm::mat4 Camera::ProjectionMatrix() const
{
    return Projection().Projection();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const
{
    return Projection().WorldToScreenPoint(world);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const
{
    return Projection().WorldToViewportPoint(world);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const
{
    return Projection().ScreenToWorldPoint(screen);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const
{
    return Projection().ViewportToWorldPoint(viewport);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const
{
    return Projection().ScreenToViewportPoint(screen);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const
{
    return Projection().ViewportToScreenPoint(viewport);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const
{
    return Projection().ScreenPointToRay(screen);
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const
{
    return Projection().ViewportPointToRay(viewport);
}

CameraPass Camera::BuildPass() const
{
    CameraPass pass;
    BuildPassInto(pass, false);
    return pass;
}

void Camera::BuildPassInto(CameraPass& pass, bool markVisible) const
{
    std::vector<MeshDraw> meshes = std::move(pass.Meshes);
    std::vector<ParticleDraw> particles = std::move(pass.Particles);
    meshes.clear();
    particles.clear();
    pass = CameraPass{};
    pass.Meshes = std::move(meshes);
    pass.Particles = std::move(particles);
    const CameraProjection projection = Projection();
    pass.View = projection.View();
    pass.Projection = projection.Projection();
    pass.Position = projection.Position;
    pass.Viewport = ClampRect(m_Rect);
    pass.Clear = ToClear(m_ClearFlags);
    pass.Background = m_BackgroundColor;
    pass.Target = m_TargetTexture;
    PassBuilder::AddEnvironment(pass);
    PassBuilder::AddMeshes(pass, RenderWorld::Renderers(), m_CullingMask, markVisible);
    PassBuilder::AddParticles(pass, RenderWorld::ParticleSystems(), m_CullingMask);
    const Ref<PostEffects> post = GetComponent<PostEffects>();
    if (post && post->Enabled()) {
        pass.Post = post->ToSettings(SnowTime());
    }
}

void Camera::Render(Renderer& renderer)
{
    BuildPassInto(m_Pass, true);
    PassBuilt().Invoke(*this, m_Pass);
    renderer.DrawCamera(m_Pass);
}

void Camera::OnEnable()
{
    RenderWorld::Add(*this);
    const Ref<Camera> self(this);
    m_LayerId = RenderLayers::Add(
        [self](Renderer& renderer) {
            if (Camera* camera = self.TryGet()) {
                camera->Render(renderer);
            }
        },
        LayerOrder());
}

void Camera::OnDisable()
{
    RenderWorld::Remove(*this);
    RenderLayers::Remove(m_LayerId);
    m_LayerId = 0;
}

} // namespace engine
