#include "Render3dFixture.h"
#include "engine/core/Object.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/IVisibilityHandler.h"
#include "engine/render/3d/Light.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/PostEffects.h"

#include <string>
#include <vector>

using namespace engine;
using render3d_test::Render3dTest;

namespace {

class CameraPasses : public Render3dTest
{
protected:
    Camera& MakeCamera(std::string name = "Camera")
    {
        return GameObject::Create(std::move(name)).AddComponent<Camera>();
    }

    MeshRenderer& MakeBox(glm::vec3 position, int layer = 0, Color color = Color::White())
    {
        GameObject& object = GameObject::Create("Box");
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetTint(color);
        return renderer;
    }

    // The x positions of the meshes camera pass `index` drew.
    std::vector<float> DrawnX(size_t index) const
    {
        std::vector<float> xs;
        for (const MeshDraw& mesh : Drawn().at(index).Meshes) {
            xs.push_back(mesh.Model[3].x);
        }
        return xs;
    }
};

// Writes the visibility notices of its object into a shared log.
class VisibilityLog : public Component, public IVisibilityHandler
{
public:
    std::vector<std::string>* Log = nullptr;

    void OnBecameVisible() override { Log->push_back(Name() + " visible"); }
    void OnBecameInvisible() override { Log->push_back(Name() + " invisible"); }
};

} // namespace

TEST_F(CameraPasses, CullingMaskAndViewVolumeChooseTheMeshes)
{
    Camera& camera = MakeCamera();
    camera.SetFarClipPlane(100.0f);
    MakeBox({1, 0, 10});
    MakeBox({2, 0, 10}, 8);
    MakeBox({3, 0, -10});     // behind
    MakeBox({4, 0, 150});     // past the far plane
    MakeBox({40, 0, 10});     // far off to the side (the view is 60 degrees high on a 2:1 screen)
    MakeBox({0.5f, 0, 0.1f}); // its centre is before the near plane, its front past it
    MakeBox({4.2f, 0, 3.0f}); // its centre is beyond the right edge, its side inside
    MeshRenderer& disabled = MakeBox({7, 0, 10});
    disabled.SetEnabled(false);

    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(DrawnX(0), (std::vector<float>{1, 2, 0.5f, 4.2f}));

    camera.SetCullingMask(1 << 8);
    Frame();
    EXPECT_EQ(DrawnX(0), std::vector<float>{2});
}

TEST_F(CameraPasses, TurnedChildOfAStretchedParentIsDrawnWhileItsEndReachesIntoView)
{
    MakeCamera();
    // A floor piece turned 45 degrees under a parent stretched 20 times along z: behind the camera, with
    // its front corner 1.1 ahead of it, past the near plane.
    GameObject& floor = GameObject::Create("Floor");
    floor.transform().SetPosition({0, -0.2f, -13});
    floor.transform().SetLocalScale({1, 1, 20});
    MeshRenderer& piece = MakeBox({0, 0, 0});
    piece.transform().SetParent(floor.transform(), false);
    piece.transform().SetLocalEulerAngles({0, 45, 0});

    Frame();
    EXPECT_EQ(Drawn().at(0).Meshes.size(), 1u);
    EXPECT_TRUE(piece.IsVisible());
}

TEST_F(CameraPasses, MeshDrawsCarryTheRendererLook)
{
    MakeCamera();
    MeshRenderer& renderer = MakeBox({0, 0, 5}, 0, Color::Red());
    renderer.SetMesh(PrimitiveMesh::Capsule);
    renderer.SetEmission(Color::Blue());
    renderer.SetUnlit(true);
    renderer.transform().SetLocalScale({1, 2, 3});
    MakeBox({0, 0, 6}).SetMesh(PrimitiveMesh::None);

    Frame();
    ASSERT_EQ(Drawn().at(0).Meshes.size(), 1u);
    const MeshDraw& draw = Drawn()[0].Meshes[0];
    EXPECT_EQ(draw.Mesh, static_cast<MeshId>(PrimitiveMesh::Capsule));
    EXPECT_EQ(draw.Albedo, Color::Red());
    EXPECT_EQ(draw.Emission, Color::Blue());
    EXPECT_TRUE(draw.Unlit);
    EXPECT_EQ(draw.Model, renderer.transform().LocalToWorldMatrix());
}

TEST_F(CameraPasses, SecondCameraDrawsAfterTheFirstAndKeepsItsPicture)
{
    constexpr int kGunLayer = 9;
    Camera& world = MakeCamera("World");
    world.SetCullingMask(Camera::kEverything & ~(1 << kGunLayer));
    Camera& gun = MakeCamera("Gun");
    gun.SetDepth(1.0f);
    gun.SetClearFlags(CameraClearFlags::Depth);
    gun.SetCullingMask(1 << kGunLayer);
    // Made before the world camera's depth says otherwise: order follows depth, not creation.
    world.SetDepth(-1.0f);
    MakeBox({1, 0, 10});
    MakeBox({2, 0, 1}, kGunLayer);

    Frame();
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[0].Clear, CameraClear::Sky);
    EXPECT_EQ(DrawnX(0), std::vector<float>{1});
    EXPECT_EQ(Drawn()[1].Clear, CameraClear::DepthOnly);
    EXPECT_EQ(DrawnX(1), std::vector<float>{2});

    gun.SetDepth(-2.0f);
    Frame();
    EXPECT_EQ(DrawnX(0), std::vector<float>{2});

    gun.SetEnabled(false);
    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(DrawnX(0), std::vector<float>{1});
}

TEST_F(CameraPasses, EnvironmentComesFromTheLightRenderSettingsAndPostEffects)
{
    Camera& camera = MakeCamera();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Green());
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});
    Light& light = sun.AddComponent<Light>();
    light.SetTint(Color::Yellow());
    light.SetIntensity(0.5f);
    RenderSettings::SetAmbientLight(Color::Gray());
    RenderSettings::SetFog({true, Color::Red(), 5.0f, 50.0f});
    RenderSettings::SetSkyRotation(30.0f);
    PostEffects& post = camera.gameObject().AddComponent<PostEffects>();
    post.SetSaturation(-1.0f);
    post.SetSnow(true);

    Frame();
    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    const CameraPass& pass = Drawn()[0];
    EXPECT_EQ(pass.Clear, CameraClear::SolidColor);
    EXPECT_EQ(pass.Background, Color::Green());
    EXPECT_NEAR(pass.Light.Direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(pass.Light.Tint, Color::Yellow());
    EXPECT_FLOAT_EQ(pass.Light.Intensity, 0.5f);
    EXPECT_EQ(pass.Light.Ambient, Color::Gray());
    EXPECT_TRUE(pass.Fog.Enabled);
    EXPECT_EQ(pass.Fog.Tint, Color::Red());
    EXPECT_FLOAT_EQ(pass.Sky.Rotation, 30.0f);
    EXPECT_FLOAT_EQ(pass.Post.Saturation, 0.0f);
    EXPECT_TRUE(pass.Post.Snow);
    EXPECT_GT(pass.Post.Time, 0.0f);

    post.SetEnabled(false);
    Frame();
    EXPECT_FLOAT_EQ(Drawn()[0].Post.Saturation, 1.0f);
    EXPECT_FALSE(Drawn()[0].Post.Snow);
}

// A map added to a scene brings its own sun: the light enabled last lights the cameras, and when it goes
// the scene's own comes back.
TEST_F(CameraPasses, TheLightEnabledLastLightsTheCameras)
{
    MakeCamera();
    Light& scene = GameObject::Create("SceneSun").AddComponent<Light>();
    scene.SetTint(Color::Yellow());
    GameObject& mapSun = GameObject::Create("MapSun");
    Light& map = mapSun.AddComponent<Light>();
    map.SetTint(Color::Red());
    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].Light.Tint, Color::Red());

    GameObject::Destroy(mapSun);
    Frame();
    Frame();
    EXPECT_EQ(Drawn()[0].Light.Tint, Color::Yellow());
}

TEST_F(CameraPasses, PassBuiltHookMayAddToThePass)
{
    Camera& camera = MakeCamera();
    const int hook = Camera::PassBuilt().Add([&camera](const Camera& drawing, CameraPass& pass) {
        if (&drawing == &camera) {
            pass.Overlays.emplace_back();
        }
    });
    Frame();
    Camera::PassBuilt().Remove(hook);
    EXPECT_EQ(Drawn().at(0).Overlays.size(), 1u);
}

TEST_F(CameraPasses, VisibilityNoticesFollowWhatAnyCameraSees)
{
    std::vector<std::string> log;
    MeshRenderer& box = MakeBox({0, 0, 10});
    box.gameObject().SetName("Enemy");
    box.gameObject().AddComponent<VisibilityLog>().Log = &log;
    Camera& front = MakeCamera("Front");
    front.SetFarClipPlane(50.0f);

    const auto step = [&](const char* what) {
        SCOPED_TRACE(what);
        log.clear();
        Frame();
        return log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(step("comes into view"), Log{"Enemy visible"});
    EXPECT_TRUE(box.IsVisible());
    EXPECT_EQ(step("stays in view"), Log{});
    box.transform().SetPosition({0, 0, -10});
    EXPECT_EQ(step("leaves the view"), Log{"Enemy invisible"});

    Camera& back = MakeCamera("Back");
    back.transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(step("another camera sees it"), Log{"Enemy visible"});
    back.SetCullingMask(0);
    EXPECT_EQ(step("that camera stops drawing its layer"), Log{"Enemy invisible"});
    back.SetCullingMask(Camera::kEverything);
    EXPECT_EQ(step("and draws it again"), Log{"Enemy visible"});

    box.SetEnabled(false);
    EXPECT_EQ(step("its renderer is turned off"), Log{"Enemy invisible"});
    box.SetEnabled(true);
    EXPECT_EQ(step("and on"), Log{"Enemy visible"});
    back.gameObject().SetActive(false);
    EXPECT_EQ(step("no camera is left to see it"), Log{"Enemy invisible"});
}

TEST_F(CameraPasses, VisibilityNoticesSurviveAHandlerThatDestroysTheObject)
{
    struct Destroyer : Component, IVisibilityHandler
    {
        int* Seen = nullptr;
        void OnBecameVisible() override
        {
            ++*Seen;
            Object::Destroy(gameObject());
        }
    };
    int seen = 0;
    MakeCamera();
    Destroyer& destroyer = MakeBox({0, 0, 5}).gameObject().AddComponent<Destroyer>();
    destroyer.Seen = &seen;
    const Ref<Destroyer> handle(destroyer);
    Frame();
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(handle);
    Frame();
    EXPECT_EQ(seen, 1);
}
