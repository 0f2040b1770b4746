/*
 * Draws small 3D scenes in a real GL window and compares single pixels of the finished frame with
 * colours worked out by hand. The fixture opens the window and sets up one camera and one light; a
 * test then adds meshes, cameras, sky, fog or effects, and Frame renders them and hands back the
 * pixels, which At and ExpectColor examine. Scene changes have to come before the Frame call that
 * should show them. Render settings and model pictures are static state shared between tests, so
 * the fixture resets both when a test ends.
 */
#include "GlWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/Light.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/ModelPictures.h"
#include "engine/render/3d/ParticleSystem.h"
#include "engine/render/3d/PostEffects.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Texture.h"
#include "engine/system/Screen.h"
#include "support/TestRuntime.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// A small window with the GL renderer over a scene the test builds from components: a camera at the origin
// looking along +z, 60 degrees high, on black, and a light shining straight ahead (so faces turned to the
// camera get all of it). Frame runs one frame and reads it back.
class Scene3dWindow : public render_test::GlWindowFixture
{
protected:
    void SetUp() override
    {
        // A failed open ends SetUp here, since the lines below would build a scene for a window
        // that does not exist.
        ASSERT_NO_FATAL_FAILURE(OpenWindow("3D render test", kWidth, kHeight));
        RenderSettings::Reset();
        RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
        m_Camera = &GameObject::Create("Camera").AddComponent<Camera>();
        m_Camera->SetClearFlags(CameraClearFlags::SolidColor);
        m_Camera->SetBackgroundColor(Color::Black());
        GameObject::Create("Sun").AddComponent<Light>();
    }

    void TearDown() override
    {
        // The pictures are textures, so they are dropped while the window and its renderer still
        // exist. The log is checked last, so that errors from closing count too.
        ModelPictures::Clear();
        RenderSettings::Reset();
        CloseWindow();
        ExpectNoErrorLogged();
    }

    // The position is the middle of the mesh, so a box's front face is half its size nearer: size
    // 1 at z = 5 shows its face at z = 4.5, and the pixel sums must use that depth.
    static MeshRenderer& MakeMesh(glm::vec3 position, Color color, float size = 1.0f,
                                  PrimitiveMesh mesh = PrimitiveMesh::Box)
    {
        GameObject& object = GameObject::Create("Mesh");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(glm::vec3(size));
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetTint(color);
        return renderer;
    }

    // One frame; `draw` (if any) runs after the cameras, as an overlay canvas would.
    PixelBuffer Frame(const std::function<void(Renderer&)>& draw = {})
    {
        // The base class has to be named: this Frame hides the fixture's own, and takes no order
        // argument.
        return GlWindowFixture::Frame(draw, RenderLayers::kOverlayOrder);
    }

    // Not owned: the component belongs to the "Camera" object. Null until SetUp has opened the
    // window.
    Camera* m_Camera = nullptr;
};

// The colour at (x, y) from the bottom-left corner.
Color At(const PixelBuffer& pixels, int x, int y)
{
    // The buffer counts rows from the top, so y = 0 reads row 63 of 64.
    return pixels.At(x, pixels.Height() - 1 - y);
}

// Alpha is not compared, so the fourth number of an expected colour has no effect. The default
// tolerance is about five steps of an 8-bit channel.
void ExpectColor(const Color& actual, const Color& expected, const char* where, float tolerance = 0.02f)
{
    EXPECT_NEAR(actual.R, expected.R, tolerance) << where << ": " << actual.ToHex();
    EXPECT_NEAR(actual.G, expected.G, tolerance) << where << ": " << actual.ToHex();
    EXPECT_NEAR(actual.B, expected.B, tolerance) << where << ": " << actual.ToHex();
}

float DistanceTo(const Color& a, const Color& b)
{
    return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
}

// With an even size this pixel, (48, 32), lies half a pixel right of and above the exact middle.
constexpr int kCentreX = kWidth / 2;
constexpr int kCentreY = kHeight / 2;

} // namespace

TEST_F(Scene3dWindow, LitBoxInFrontOfTheCamera)
{
    // The channels are chosen to stay below 1 after lighting: 0.75 * 1.2 = 0.9. A brighter one
    // would clip and hide a wrong sum.
    MakeMesh({0, 0, 5}, {0.5f, 0.25f, 0.75f, 1});
    const PixelBuffer lit = Frame();
    ASSERT_EQ(lit.Width(), kWidth);
    // The face towards the camera: albedo x (ambient 0.2 + light 1).
    ExpectColor(At(lit, kCentreX, kCentreY), {0.6f, 0.3f, 0.9f, 1}, "lit face");
    ExpectColor(At(lit, 2, 2), Color::Black(), "background");

    // Lit from behind, the face shows the ambient light alone.
    GameObject::Find("Sun")->transform().SetEulerAngles({0, 180, 0});
    ExpectColor(At(Frame(), kCentreX, kCentreY), {0.1f, 0.05f, 0.15f, 1}, "face away from the light");
}

TEST_F(Scene3dWindow, SkyColourAtTheTopOfTheFrame)
{
    m_Camera->SetClearFlags(CameraClearFlags::Skybox);
    SkySettings sky;
    sky.Top = Color::Blue();
    sky.Horizon = Color::White();
    sky.Bottom = Color::Green();
    RenderSettings::SetSky(sky);
    const PixelBuffer pixels = Frame();
    // The wider tolerance allows for the sample lying slightly above the true horizon.
    ExpectColor(At(pixels, kCentreX, kCentreY), Color::White(), "horizon", 0.1f);
    const Color top = At(pixels, kCentreX, kHeight - 1);
    // The top row looks only about 30 degrees up, so the sky need not have reached its full top
    // colour. Red tells white from blue here; blue is full in both and must stay high all the way.
    EXPECT_LT(top.R, 0.5f) << top.ToHex();
    EXPECT_GT(top.B, 0.9f) << top.ToHex();
    const Color bottom = At(pixels, kCentreX, 0);
    EXPECT_LT(bottom.B, 0.5f) << bottom.ToHex();
    EXPECT_GT(bottom.G, 0.9f) << bottom.ToHex();
}

TEST_F(Scene3dWindow, TheSkyShowsOnlyAroundTheMeshesAndSeeThroughOnesBlendOverIt)
{
    m_Camera->SetClearFlags(CameraClearFlags::Skybox);
    SkySettings sky;
    sky.Top = Color::White();
    sky.Horizon = Color::White();
    sky.Bottom = Color::White();
    RenderSettings::SetSky(sky);
    MakeMesh({0, 0, 5}, {0.5f, 0.25f, 0.75f, 1});
    MakeMesh({-2.5f, 0, 5}, {0, 0, 0, 0.5f}).SetTransparent(true);
    const PixelBuffer pixels = Frame();
    ExpectColor(At(pixels, kCentreX, kCentreY), {0.6f, 0.3f, 0.9f, 1},
                "the opaque box, drawn before the sky");
    ExpectColor(At(pixels, kCentreX, kHeight - 2), Color::White(), "the sky above it");
    // The box's face spans about 25 to 37 pixels left of the centre, so 31 is its middle. Black at
    // half alpha over white gives 0.5; blended before the sky was there, it would not pick up the
    // white.
    ExpectColor(At(pixels, kCentreX - 31, kCentreY), {0.5f, 0.5f, 0.5f, 1}, "half-black over the sky", 0.05f);
}

TEST_F(Scene3dWindow, FogMakesAFarBoxNearerTheFogColour)
{
    RenderSettings::SetFog({true, Color::White(), 10.0f, 80.0f});
    // Left of the centre near the camera, right of it far away: both fill the same place on screen.
    MakeMesh({-1.5f, 0, 5}, Color::Red());
    // Twelve times the near box in offset, depth and size, so it covers the mirrored spot. Its
    // face is at z = 54, inside the fog range, while the near one at 4.5 is short of the start at
    // 10.
    MakeMesh({18, 0, 60}, Color::Red(), 12.0f);
    const PixelBuffer pixels = Frame();
    const Color nearBox = At(pixels, kWidth / 4, kCentreY);
    const Color farBox = At(pixels, kWidth * 3 / 4, kCentreY);
    ExpectColor(nearBox, Color::Red(), "near box, before the fog starts");
    EXPECT_GT(farBox.G, 0.4f) << farBox.ToHex();
    EXPECT_LT(DistanceTo(farBox, Color::White()), DistanceTo(nearBox, Color::White()));
}

TEST_F(Scene3dWindow, GreyFadeMakesARedBoxGrey)
{
    RenderSettings::SetAmbientLight(Color::White());
    // White ambient light alone multiplies the tint by exactly 1, so the effect starts from pure
    // red.
    GameObject::Find("Sun")->SetActive(false);
    MakeMesh({0, 0, 3}, Color::Red());
    PostEffects& post = m_Camera->gameObject().AddComponent<PostEffects>();
    ExpectColor(At(Frame(), kCentreX, kCentreY), Color::Red(), "full colour");
    post.SetSaturation(0.5f);
    // Halfway between red and its grey of 0.299: 0.5 * 1 + 0.5 * 0.299 = 0.65 for red, and 0.5 *
    // 0.299 = 0.15 for the others.
    ExpectColor(At(Frame(), kCentreX, kCentreY), {0.65f, 0.15f, 0.15f, 1}, "half way");
    post.SetSaturation(0.0f);
    ExpectColor(At(Frame(), kCentreX, kCentreY), {0.299f, 0.299f, 0.299f, 1}, "grey");
}

TEST_F(Scene3dWindow, SnowFallsOverThePicture)
{
    m_Camera->gameObject().AddComponent<PostEffects>().SetSnow(true);
    const PixelBuffer first = Frame();
    int flakes = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Nothing else is in the scene and the background is black, so a bright pixel can only
            // be snow.
            flakes += At(first, x, y).R > 0.5f ? 1 : 0;
        }
    }
    EXPECT_GT(flakes, 0);
    EXPECT_LT(flakes, kWidth * kHeight / 6);
    for (int i = 0; i < 20; ++i) {
        m_Platform->StepFrame();
    }
    EXPECT_NE(Graphics::Renderer().ReadPixels().Bytes(), first.Bytes()) << "the flakes move";
}

TEST_F(Scene3dWindow, GunCameraDrawsOverTheWorld)
{
    constexpr int kGunLayer = 9;
    m_Camera->SetBackgroundColor(Color::Blue());
    m_Camera->SetCullingMask(Camera::kEverything & ~(1 << kGunLayer));
    Camera& gun = GameObject::Create("GunCamera").AddComponent<Camera>();
    gun.SetDepth(1.0f);
    gun.SetClearFlags(CameraClearFlags::Depth);
    gun.SetCullingMask(1 << kGunLayer);
    // A wall for the world, and behind it, right of the centre, a box on the gun camera's layer: the wall
    // would hide it, but the gun camera draws after the world with only its depth cleared.
    MakeMesh({0, 0, 20}, Color::Green(), 10.0f);
    // The face at z = 28 spans x from 0 to 4, which is 0 to 8 pixels right of the centre. The wall
    // covers 18 pixels to each side, so the sample at +6 would be green without the second camera.
    MakeMesh({2, 0, 30}, Color::Red(), 4.0f).gameObject().SetLayer(kGunLayer);
    const PixelBuffer pixels = Frame();
    ExpectColor(At(pixels, kCentreX - 6, kCentreY), Color::Green(), "the world");
    ExpectColor(At(pixels, kCentreX + 6, kCentreY), Color::Red(), "the gun, over the world");
    ExpectColor(At(pixels, 1, 1), Color::Blue(), "the world camera's background");
}

TEST_F(Scene3dWindow, RenderTargetSampledAsAQuad)
{
    // A camera that draws a red box on green into a target, up and to the right of its centre.
    const TextureId target = TextureStore::CreateRenderTarget(32, 32);
    Camera& pictureCamera = GameObject::Create("PictureCamera").AddComponent<Camera>();
    // Far to the side, so that the window's camera does not see the red box directly.
    pictureCamera.transform().SetPosition({100, 0, 0});
    // A lower depth draws first, so the target is filled before the window's frame samples it.
    pictureCamera.SetDepth(-1.0f);
    pictureCamera.SetTargetTexture(target);
    pictureCamera.SetClearFlags(CameraClearFlags::SolidColor);
    pictureCamera.SetBackgroundColor(Color::Green());
    MeshRenderer& box = MakeMesh({100.9f, 0.9f, 3}, Color::Red());
    box.SetUnlit(true);

    // The picture on a quad over the left half of the window.
    UiDrawList list;
    list.AddQuad(
        target,
        {glm::vec2(0, 0), glm::vec2(kCentreX, 0), glm::vec2(kCentreX, kHeight), glm::vec2(0, kHeight)},
        glm::vec2(0.0f), glm::vec2(1.0f), Color::White());
    const PixelBuffer pixels = Frame([&list](Renderer& renderer) { renderer.DrawUi(list); });
    // The box covers roughly 0.28 to 0.97 of the way from the target's centre to its right and top
    // edges; this sample is at 0.5. The two green samples would turn red if the picture were
    // mirrored or upside down.
    ExpectColor(At(pixels, kCentreX * 3 / 4, kHeight * 3 / 4), Color::Red(), "the box, up and right");
    ExpectColor(At(pixels, kCentreX / 4, kHeight * 3 / 4), Color::Green(), "left of the box");
    ExpectColor(At(pixels, kCentreX * 3 / 4, kHeight / 4), Color::Green(), "below the box");
    ExpectColor(At(pixels, kCentreX + 5, kCentreY), Color::Black(), "beside the quad");
    TextureStore::Release(target);
}

TEST_F(Scene3dWindow, ModelPictureIsDrawnOnTheNextFrame)
{
    GameObject& gun = GameObject::CreateInactive("Gun");
    GameObject& body = GameObject::Create("Body", gun.transform());
    body.transform().SetLocalScale({0.3f, 0.5f, 2.0f});
    body.AddComponent<MeshRenderer>().SetTint(Color::Red());
    PictureOptions options;
    options.Width = 40;
    options.Height = 20;
    options.Background = Color::Blue();
    const TextureId picture = ModelPictures::Render("Gun_01", gun, options);
    // Destroyed before the frame that draws the picture: the caller need not keep the model until
    // then.
    Object::Destroy(gun);

    UiDrawList list;
    list.AddQuad(picture, {glm::vec2(0, 0), glm::vec2(40, 0), glm::vec2(40, 20), glm::vec2(0, 20)},
                 glm::vec2(0.0f), glm::vec2(1.0f), Color::White());
    const PixelBuffer pixels = Frame([&list](Renderer& renderer) { renderer.DrawUi(list); });
    EXPECT_GT(At(pixels, 20, 10).R, 0.5f) << "the gun's side";
    // The body is 2 long in z but only 0.3 wide in x, so it can fill the width only when seen from
    // the side.
    EXPECT_GT(At(pixels, 4, 10).R, 0.5f) << "it fills the width but for the margin";
    ExpectColor(At(pixels, 1, 10), Color::Blue(), "the margin");
    ExpectColor(At(pixels, 20, 1), Color::Blue(), "below the gun");
}

TEST_F(Scene3dWindow, SeeThroughPictureBackgroundLetsTheWindowShow)
{
    GameObject& gun = GameObject::CreateInactive("Gun");
    GameObject::Create("Body", gun.transform()).AddComponent<MeshRenderer>().SetTint(Color::Red());
    PictureOptions options;
    options.Width = 40;
    options.Height = 20;
    // Textures are drawn as premultiplied colours: a see-through background must not add its colour.
    const struct
    {
        Color Background;
        Color Shown;
    } cases[] = {
        {Color::Green().WithAlpha(0.0f), Color::Black()},
        {Color::Blue().WithAlpha(0.5f), {0.0f, 0.0f, 0.5f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Background.ToHex());
        options.Background = c.Background;
        // Both rounds use the same name, so a picture remembered by name alone would show the
        // first background again.
        const TextureId picture = ModelPictures::Render("Gun_01", gun, options);
        UiDrawList list;
        list.AddQuad(picture, {glm::vec2(0, 0), glm::vec2(40, 0), glm::vec2(40, 20), glm::vec2(0, 20)},
                     glm::vec2(0.0f), glm::vec2(1.0f), Color::White());
        const PixelBuffer pixels = Frame([&list](Renderer& renderer) { renderer.DrawUi(list); });
        // Half-transparent blue is stored as (0, 0, 0.5) and added to the black behind it, giving
        // 0.5. The fully transparent green must be stored as black, or it would shine through.
        ExpectColor(At(pixels, 1, 1), c.Shown, "the picture's background over the black window");
    }
    Object::Destroy(gun);
}

TEST_F(Scene3dWindow, ParticlesShowInFrontOfTheCamera)
{
    // Kept inactive until it is set up, so the single burst at time 0 already uses these values.
    GameObject& sparks = GameObject::CreateInactive("Sparks");
    sparks.transform().SetPosition({0, 0, 4});
    ParticleSystem& system = sparks.AddComponent<ParticleSystem>();
    system.SetLooping(false);
    system.SetEmissionRate(0.0f);
    system.SetBursts({{0.0f, 1}});
    system.SetStartSpeed({0.0f, 0.0f});
    system.SetStartSize({2.0f, 2.0f});
    system.SetStartLifetime({10.0f, 10.0f});
    system.SetStartColor(Color::Yellow());
    system.SetAdditive(true);
    sparks.SetActive(true);
    const PixelBuffer pixels = Frame();
    ExpectColor(At(pixels, kCentreX, kCentreY), Color::Yellow(), "the spot's centre", 0.05f);
    // A spot of size 2 at depth 4 reaches about 14 pixels from the centre, and this sample is 46
    // away.
    ExpectColor(At(pixels, 2, kCentreY), Color::Black(), "outside the spot");
}
