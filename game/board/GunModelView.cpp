#include "game/board/GunModelView.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/CameraProjection.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/PrimitiveGeometry.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace game {

namespace {

// Before the cameras, so the picture is ready when the UI draws it.
constexpr int kDrawOrder = INT_MIN + 2;
constexpr const char* kImageName = "GunImage";

std::string ModelPath(const std::string& model)
{
    return "Guns/PlayerGun/" + model + "/Gun";
}

// Whether `object` and its parents up to (not including) `root` are active themselves.
bool ShownBelow(const engine::GameObject& object, const engine::GameObject& root)
{
    for (const engine::GameObject* at = &object; at != &root; at = &at->transform().Parent()->gameObject()) {
        if (!at->ActiveSelf()) {
            return false;
        }
    }
    return true;
}

// The matrix from `object`'s space to `root`'s, from the local values alone: the root's parent (a UI rect
// that a tween may have scaled to nothing) plays no part.
glm::mat4 SpaceIn(const engine::GameObject& object, const engine::GameObject& root)
{
    glm::mat4 matrix(1.0f);
    for (const engine::Transform* at = &object.transform(); at != &root.transform();
         at = at->Parent().TryGet()) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), at->LocalPosition()) *
                                glm::mat4_cast(at->LocalRotation()) *
                                glm::scale(glm::mat4(1.0f), at->LocalScale());
        matrix = local * matrix;
    }
    return matrix;
}

} // namespace

void GunModelView::Reflect(engine::TypeBuilder<GunModelView>& builder)
{
    builder.Field("m_Swing", &GunModelView::m_Swing)
        .Field("m_TurnSpeed", &GunModelView::m_TurnSpeed)
        .Field("m_ViewPitch", &GunModelView::m_ViewPitch)
        .Field("m_MaxPixels", &GunModelView::m_MaxPixels)
        .Property(
            "m_GunModel", [](const GunModelView& view) { return view.m_GunModel; },
            [](GunModelView& view, std::string model) { view.SetGun(model); });
}

void GunModelView::Awake()
{
    if (const engine::Ref<engine::Transform> placed = transform().Find(kImageName)) {
        m_Image = placed->gameObject().GetComponent<engine::RawImage>();
    }
    if (!m_Image) {
        engine::GameObject& image =
            engine::GameObject::Create<engine::RectTransform>(kImageName, transform());
        auto& rect = static_cast<engine::RectTransform&>(image.transform());
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        m_Image = engine::Ref<engine::RawImage>(image.AddComponent<engine::RawImage>());
    }
    m_Image->SetRaycastTarget(false);
    m_Image->SetEnabled(false);
    // A model named before waking (a prefab's field) is made now that the object is in place.
    const std::string model = std::move(m_GunModel);
    m_GunModel.clear();
    SetGun(model);
}

void GunModelView::SetGun(const std::string& gunModel)
{
    if (!m_Image) {
        m_GunModel = gunModel;
        return;
    }
    if (gunModel == m_GunModel && (m_WeaponObj || gunModel.empty())) {
        return;
    }
    if (m_WeaponObj) {
        engine::Object::Destroy(m_WeaponObj);
        m_WeaponObj = {};
    }
    m_Meshes.clear();
    m_GunModel = gunModel;
    if (gunModel.empty()) {
        return;
    }
    try {
        const auto prefab = engine::Resources::Load<engine::Prefab>(ModelPath(gunModel));
        if (!prefab) {
            engine::Log::Error("GunModelView: no gun model Resources/" + ModelPath(gunModel) +
                               ".json; check the gun's GunModel cell in WeaponData.txt");
            return;
        }
        m_WeaponObj = engine::Instantiate(prefab, transform());
        m_WeaponObj->SetActive(false);
        m_WeaponObj->SetName(gunModel);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("GunModelView: ") + failure.what());
        m_WeaponObj = {};
        return;
    }
    CollectMeshes();
}

void GunModelView::CollectMeshes()
{
    const engine::GameObject& root = *m_WeaponObj;
    constexpr float kFar = std::numeric_limits<float>::max();
    glm::vec3 low(kFar), high(-kFar);
    for (const auto& renderer :
         root.GetComponentsInChildren<engine::MeshRenderer>(engine::Inactive::Include)) {
        if (!renderer->Enabled() || renderer->Mesh() == engine::PrimitiveMesh::None ||
            !ShownBelow(renderer->gameObject(), root)) {
            continue;
        }
        engine::MeshDraw draw = renderer->ToDraw();
        draw.Model = SpaceIn(renderer->gameObject(), root);
        const glm::vec3 extents = engine::PrimitiveGeometry::Extents(draw.Mesh);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 point(draw.Model * glm::vec4(sign * extents, 1.0f));
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
        m_Meshes.push_back(draw);
    }
    if (m_Meshes.empty()) {
        return;
    }
    // The turn goes about the vertical line through the middle of the model; it must fit at every angle.
    const glm::vec3 centre = (low + high) * 0.5f;
    const glm::mat4 centred = glm::translate(glm::mat4(1.0f), -centre);
    m_Radius = 0.0f;
    for (engine::MeshDraw& draw : m_Meshes) {
        draw.Model = centred * draw.Model;
    }
    const glm::vec3 half = (high - low) * 0.5f;
    m_Radius = std::max(std::hypot(half.x, half.z), 1e-3f);
    m_HalfHeight = std::max(half.y, 1e-3f);
}

void GunModelView::OnEnable()
{
    if (m_Layer == 0) {
        m_Layer =
            engine::RenderLayers::Add([this](engine::Renderer& renderer) { Draw(renderer); }, kDrawOrder);
    }
}

void GunModelView::Update()
{
    m_Phase = std::fmod(m_Phase + m_TurnSpeed * engine::Time::DeltaTime(), 360.0f);
}

float GunModelView::Angle() const
{
    return m_Swing > 0.0f ? m_Swing * std::sin(glm::radians(m_Phase)) : m_Phase;
}

void GunModelView::LateUpdate()
{
    // The instance stays inactive: live, its meshes would be drawn by the scene's cameras where the UI puts
    // it. Hiding the gun is this object's business (its activity), not the instance's.
    if (m_WeaponObj && m_WeaponObj->ActiveSelf()) {
        m_WeaponObj->SetActive(false);
    }
    // After the frame's layout, so the picture has the rect's final size.
    m_Image->SetEnabled(!m_Meshes.empty() && FitTarget());
}

void GunModelView::OnDisable()
{
    if (m_Layer != 0) {
        engine::RenderLayers::Remove(m_Layer);
        m_Layer = 0;
    }
}

void GunModelView::OnDestroy()
{
    OnDisable();
    ReleaseTarget();
}

bool GunModelView::FitTarget()
{
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&transform());
    if (rect == nullptr) {
        return false;
    }
    const auto corners = rect->GetWorldCorners();
    glm::vec2 size(std::abs(corners[2].x - corners[0].x), std::abs(corners[2].y - corners[0].y));
    if (size.x < 1.0f || size.y < 1.0f) {
        return false;
    }
    // Drawn at twice the size on screen, so the image's filtering smooths the model's edges as it turns.
    size *= 2.0f;
    const float shrink =
        std::min(1.0f, static_cast<float>(std::max(m_MaxPixels, 16)) / std::max(size.x, size.y));
    const glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(size.x * shrink))),
                            std::max(1, static_cast<int>(std::lround(size.y * shrink))));
    // A window's opening tween scales the rect every frame: the picture is made again only when it would be
    // too small, far too large, or of another shape, and the image scales it in between.
    const glm::vec2 wanted(pixels);
    const glm::vec2 kept(m_TargetSize);
    const bool fits = m_Target != engine::kNoTexture && wanted.x <= kept.x && wanted.y <= kept.y &&
                      wanted.x * 2.0f >= kept.x &&
                      std::abs(wanted.x / wanted.y - kept.x / kept.y) <= 0.02f * kept.x / kept.y;
    if (!fits) {
        ReleaseTarget();
        m_Target = engine::TextureStore::CreateRenderTarget(pixels.x, pixels.y);
        m_TargetSize = pixels;
        m_Image->SetTexture(m_Target);
    }
    return true;
}

void GunModelView::ReleaseTarget()
{
    if (m_Target != engine::kNoTexture) {
        engine::TextureStore::Release(m_Target);
        m_Target = engine::kNoTexture;
        m_TargetSize = {0, 0};
    }
    if (m_Image) {
        m_Image->SetTexture(engine::kNoTexture);
    }
}

void GunModelView::Draw(engine::Renderer& renderer)
{
    if (m_Meshes.empty() || m_Target == engine::kNoTexture) {
        return;
    }

    // A camera on the model's right (its barrel points right), a little above, looking at its middle.
    const float pitch = glm::radians(m_ViewPitch);
    const glm::vec3 forward(-std::cos(pitch), -std::sin(pitch), 0.0f);
    engine::CameraProjection camera;
    camera.Rotation = engine::Quaternion::LookRotation(forward, glm::vec3(0.0f, 1.0f, 0.0f));
    camera.Orthographic = true;
    camera.PixelRect = {0.0f, 0.0f, static_cast<float>(m_TargetSize.x), static_cast<float>(m_TargetSize.y)};
    const float halfHeight = m_HalfHeight * std::cos(pitch) + m_Radius * std::sin(pitch);
    camera.OrthographicSize = std::max(halfHeight, m_Radius / camera.Aspect()) * 1.06f;
    const float depth = std::max(m_Radius, m_HalfHeight) + 1.0f;
    camera.Position = -forward * depth;
    camera.Near = 0.1f;
    camera.Far = 2.0f * depth;

    const glm::mat4 turn = glm::mat4_cast(engine::Quaternion::Euler({0.0f, Angle(), 0.0f}));
    m_Pass.Meshes.resize(m_Meshes.size());
    for (std::size_t i = 0; i < m_Meshes.size(); ++i) {
        m_Pass.Meshes[i] = m_Meshes[i];
        m_Pass.Meshes[i].Model = turn * m_Meshes[i].Model;
    }
    m_Pass.View = camera.View();
    m_Pass.Projection = camera.Projection();
    m_Pass.Position = camera.Position;
    m_Pass.Clear = engine::CameraClear::SolidColor;
    m_Pass.Background = engine::Color::Clear();
    m_Pass.Target = m_Target;
    m_Pass.Light.Direction = camera.Rotation * glm::normalize(glm::vec3(0.4f, -0.6f, 1.0f));
    // Far brighter than a scene's light: the guns are dark metal and the board behind them is dark violet,
    // so a plain light leaves a black shape; this one shows the gun's greys and the key light's highlights.
    m_Pass.Light.Ambient = {0.95f, 0.95f, 1.0f, 1.0f};
    m_Pass.Light.Intensity = 1.2f;
    renderer.DrawCamera(m_Pass);
}

} // namespace game
