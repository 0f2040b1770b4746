#pragma once

#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// Names a mesh the renderer can draw. The primitives have fixed ids; other meshes are registered with the
// mesh store of the 3D module.
using MeshId = std::uint32_t;

enum class PrimitiveMesh : MeshId
{
    None = 0,
    Box = 1,
    Sphere = 2,
    Cylinder = 3,
    Capsule = 4,
    Plane = 5,
    Quad = 6
};

// One mesh to draw: world matrix (engine conventions: left-handed, y up, +z forward), colour material.
struct MeshDraw
{
    MeshId Mesh = static_cast<MeshId>(PrimitiveMesh::Box);
    glm::mat4 Model{1.0f};
    Color Albedo = Color::White();
    Color Emission = Color::Clear();
    TextureId Texture = kNoTexture;
    // Unlit meshes ignore the light and show Albedo as it is (sprites, effects).
    bool Unlit = false;
    bool Transparent = false;
};

// A camera-facing square of a particle system.
struct ParticleDraw
{
    glm::vec3 Position{0.0f};
    float Size = 1.0f;
    Color Tint = Color::White();
    float Rotation = 0.0f;
    TextureId Texture = kNoTexture;
    bool Additive = false;
};

struct DirectionalLight
{
    // The direction the light travels in, world space.
    glm::vec3 Direction{0.3f, -1.0f, 0.5f};
    Color Tint = Color::White();
    float Intensity = 1.0f;
    Color Ambient = Color{0.4f, 0.4f, 0.45f, 1.0f};
};

// Linear fog between Start and End metres from the camera.
struct FogSettings
{
    bool Enabled = false;
    Color Tint = Color{0.7f, 0.75f, 0.8f, 1.0f};
    float Start = 20.0f;
    float End = 120.0f;
};

// A vertical gradient behind everything, turned about the vertical axis by Rotation degrees.
struct SkySettings
{
    Color Top = Color{0.25f, 0.5f, 0.9f, 1.0f};
    Color Horizon = Color{0.75f, 0.85f, 0.95f, 1.0f};
    Color Bottom = Color{0.55f, 0.55f, 0.5f, 1.0f};
    float Rotation = 0.0f;
    // 0 leaves the plain gradient; up to 1, soft clouds above the horizon that Rotation turns with the sky.
    float Clouds = 0.0f;
};

// Screen effects applied to a camera's picture after its meshes: Saturation 1 leaves colours, 0 is grey.
struct PostSettings
{
    float Saturation = 1.0f;
    bool Snow = false;
    // Seconds that drive the falling snow.
    float Time = 0.0f;
};

enum class CameraClear
{
    Sky,
    SolidColor,
    DepthOnly,
    Nothing
};

// Everything one camera draws in one frame: the renderer draws it into the window (Target 0) or into a render
// target texture, inside Viewport (0..1 of the target, x, y, width, height from the bottom-left).
struct CameraPass
{
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::vec3 Position{0.0f};
    glm::vec4 Viewport{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear Clear = CameraClear::Sky;
    Color Background = Color::Black();
    TextureId Target = kNoTexture;

    std::vector<MeshDraw> Meshes;
    std::vector<ParticleDraw> Particles;
    DirectionalLight Light;
    FogSettings Fog;
    SkySettings Sky;
    PostSettings Post;
    // 2D layers drawn in this camera's space after its meshes (canvases that render through a camera),
    // already in target pixels.
    std::vector<UiDrawList> Overlays;
};

} // namespace engine
