#include "engine/render/3d/ModelPictures.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/render/3d/CameraProjection.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/PrimitiveGeometry.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace engine {

namespace {

struct Pictures
{
    std::map<std::string, TextureId, std::less<>> ByName;
    // Passes to draw at the start of the next frame's drawing.
    std::vector<CameraPass> Waiting;
    bool LayerAdded = false;
};

Pictures& GetPictures()
{
    static Pictures pictures;
    return pictures;
}

void DrawWaiting(Renderer& renderer)
{
    std::vector<CameraPass> waiting = std::move(GetPictures().Waiting);
    GetPictures().Waiting.clear();
    for (const CameraPass& pass : waiting) {
        if (TextureStore::IsRenderTarget(pass.Target)) {
            renderer.DrawCamera(pass);
        }
    }
}

// Whether `object` and its parents up to (not including) `root` are active themselves.
bool ShownBelow(const GameObject& object, const GameObject& root)
{
    for (const GameObject* at = &object; at != &root; at = &at->transform().Parent()->gameObject()) {
        if (!at->ActiveSelf()) {
            return false;
        }
    }
    return true;
}

std::vector<MeshDraw> DrawsOf(const GameObject& root)
{
    std::vector<MeshDraw> draws;
    for (const Ref<MeshRenderer>& renderer :
         root.GetComponentsInChildren<MeshRenderer>(engine::Inactive::Include)) {
        if (renderer->Enabled() && renderer->Mesh() != PrimitiveMesh::None &&
            ShownBelow(renderer->gameObject(), root)) {
            draws.push_back(renderer->ToDraw());
        }
    }
    return draws;
}

// The low and high corners, in the camera's turned space, of the box around every mesh.
std::pair<glm::vec3, glm::vec3> BoundsSeenFrom(const std::vector<MeshDraw>& draws, const glm::quat& rotation)
{
    const glm::quat toCamera = glm::conjugate(rotation);
    constexpr float kFar = std::numeric_limits<float>::max();
    glm::vec3 low(kFar), high(-kFar);
    for (const MeshDraw& draw : draws) {
        const glm::vec3 extents = PrimitiveGeometry::Extents(draw.Mesh);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 point = toCamera * glm::vec3(draw.Model * glm::vec4(sign * extents, 1.0f));
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    if (draws.empty()) {
        return {glm::vec3(-0.5f), glm::vec3(0.5f)};
    }
    return {low, high};
}

CameraProjection FitCamera(const std::vector<MeshDraw>& draws, const PictureOptions& options)
{
    const glm::vec3 forward = glm::length(options.ViewDirection) > 0.0f
                                  ? glm::normalize(options.ViewDirection)
                                  : glm::vec3(0, 0, 1);
    const glm::vec3 up = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    CameraProjection camera;
    camera.Rotation = Quaternion::LookRotation(forward, up);
    camera.Orthographic = true;
    camera.PixelRect = {0.0f, 0.0f, static_cast<float>(std::max(1, options.Width)),
                        static_cast<float>(std::max(1, options.Height))};

    const auto [low, high] = BoundsSeenFrom(draws, camera.Rotation);
    const glm::vec3 half = glm::max((high - low) * 0.5f, glm::vec3(1e-3f));
    const glm::vec3 centre = camera.Rotation * ((low + high) * 0.5f);
    const float grow = 1.0f + 2.0f * std::max(options.Margin, 0.0f);
    camera.OrthographicSize = std::max(half.y, half.x / camera.Aspect()) * grow;
    camera.Position = centre - forward * (half.z + 1.0f);
    camera.Near = 0.5f;
    camera.Far = 2.0f * half.z + 1.5f;
    return camera;
}

} // namespace

CameraPass ModelPictures::BuildPass(const GameObject& root, const PictureOptions& options, TextureId target)
{
    const std::vector<MeshDraw> draws = DrawsOf(root);
    const CameraProjection camera = FitCamera(draws, options);
    CameraPass pass;
    pass.View = camera.View();
    pass.Projection = camera.Projection();
    pass.Position = camera.Position;
    pass.Clear = CameraClear::SolidColor;
    pass.Background = options.Background;
    pass.Target = target;
    pass.Meshes = draws;
    // From above, a little in front and to the left of the camera.
    pass.Light.Direction = camera.Rotation * glm::normalize(glm::vec3(0.4f, -0.6f, 1.0f));
    pass.Light.Ambient = {0.5f, 0.5f, 0.5f, 1.0f};
    pass.Light.Intensity = 0.7f;
    return pass;
}

TextureId ModelPictures::Render(const std::string& name, const GameObject& root,
                                const PictureOptions& options)
{
    Pictures& pictures = GetPictures();
    if (const auto old = pictures.ByName.find(name); old != pictures.ByName.end()) {
        TextureStore::Release(old->second);
        pictures.ByName.erase(old);
    }
    const int width = std::max(1, options.Width);
    const int height = std::max(1, options.Height);
    TextureId texture = kNoTexture;
    if (Graphics::Renderer().Name() == "null") {
        texture = TextureStore::Create(PixelBuffer(width, height, options.Background));
    } else {
        texture = TextureStore::CreateRenderTarget(width, height);
        pictures.Waiting.push_back(BuildPass(root, options, texture));
        if (!pictures.LayerAdded) {
            pictures.LayerAdded = true;
            RenderLayers::Add(&DrawWaiting, INT_MIN);
        }
    }
    pictures.ByName.emplace(name, texture);
    return texture;
}

TextureId ModelPictures::Find(std::string_view name)
{
    const auto& byName = GetPictures().ByName;
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : kNoTexture;
}

void ModelPictures::Release(std::string_view name)
{
    Pictures& pictures = GetPictures();
    if (const auto found = pictures.ByName.find(name); found != pictures.ByName.end()) {
        const TextureId texture = found->second;
        std::erase_if(pictures.Waiting, [texture](const CameraPass& pass) { return pass.Target == texture; });
        TextureStore::Release(texture);
        pictures.ByName.erase(found);
    }
}

void ModelPictures::Clear()
{
    Pictures& pictures = GetPictures();
    for (const auto& [name, texture] : pictures.ByName) {
        TextureStore::Release(texture);
    }
    pictures.ByName.clear();
    pictures.Waiting.clear();
}

} // namespace engine
