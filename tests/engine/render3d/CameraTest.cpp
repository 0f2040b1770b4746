#include "engine/render/3d/Camera.h"

#include "Render3dFixture.h"
#include "engine/core/Quaternion.h"
#include "engine/render/Texture.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine;
using render3d_test::Render3dTest;

namespace {

class CameraMaths : public Render3dTest
{
protected:
    // A camera at `position` turned by `euler` degrees, 90 degrees high, on the 400 x 200 screen.
    Camera& MakeCamera(glm::vec3 position = {}, glm::vec3 euler = {})
    {
        GameObject& object = GameObject::Create("Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetFieldOfView(90.0f);
        return camera;
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

TEST_F(CameraMaths, WorldToScreenPointOfKnownPoints)
{
    struct Case
    {
        glm::vec3 CameraPosition;
        glm::vec3 CameraEuler;
        glm::vec3 World;
        glm::vec3 Screen;
    };
    // 90 degrees high on a 2:1 screen: at depth 10 the view spans 10 up and 20 to each side.
    const Case cases[] = {
        {{}, {}, {0, 0, 10}, {200, 100, 10}},
        {{}, {}, {0, 10, 10}, {200, 200, 10}},
        {{}, {}, {20, 0, 10}, {400, 100, 10}},
        {{}, {}, {-10, -5, 10}, {100, 50, 10}},
        {{1, 2, 3}, {}, {1, 2, 8}, {200, 100, 5}},
        // Turned right (about y) the camera looks along +x; turned down (about x) it looks down -y.
        {{}, {0, 90, 0}, {10, 0, 0}, {200, 100, 10}},
        {{}, {0, 90, 0}, {10, 0, -20}, {400, 100, 10}},
        {{}, {90, 0, 0}, {0, -10, 0}, {200, 100, 10}},
        {{}, {90, 0, 0}, {0, -10, 10}, {200, 200, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.World.x << ", " << c.World.y << ", " << c.World.z);
        const Camera& camera = MakeCamera(c.CameraPosition, c.CameraEuler);
        ExpectNear(camera.WorldToScreenPoint(c.World), c.Screen);
        ExpectNear(camera.WorldToViewportPoint(c.World),
                   {c.Screen.x / kWidth, c.Screen.y / kHeight, c.Screen.z});
    }
}

TEST_F(CameraMaths, PointsBehindTheCameraHaveNegativeDepthAndMirror)
{
    const Camera& camera = MakeCamera();
    const glm::vec3 behind = camera.WorldToScreenPoint({0, 0, -5});
    EXPECT_NEAR(behind.z, -5.0f, 1e-4f);
    // Behind and to the right shows on the left half, as the projection mirrors it through the centre.
    const glm::vec3 behindRight = camera.WorldToScreenPoint({10, 5, -10});
    EXPECT_LT(behindRight.z, 0.0f);
    EXPECT_LT(behindRight.x, kWidth / 2.0f);
    EXPECT_LT(behindRight.y, kHeight / 2.0f);
    // A point in the camera's own plane still gives finite numbers.
    const glm::vec3 beside = camera.WorldToScreenPoint({3, 0, 0});
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST_F(CameraMaths, ScreenPointsRoundTripThroughWorldAndRays)
{
    Camera& perspective = MakeCamera({1, 2, -3}, {10, 30, 5});
    Camera& orthographic = MakeCamera({0, 5, 0}, {90, 0, 0});
    orthographic.SetOrthographic(true);
    orthographic.SetRect({0.25f, 0.0f, 0.5f, 0.5f});
    const glm::vec3 screens[] = {{200, 100, 7}, {0, 0, 0.5f}, {399, 10, 50}, {123, 187, 3}};
    for (Camera* camera : {&perspective, &orthographic}) {
        for (const glm::vec3& screen : screens) {
            SCOPED_TRACE(testing::Message() << (camera->Orthographic() ? "orthographic " : "perspective ")
                                            << screen.x << ", " << screen.y);
            const glm::vec3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-3f);

            const Ray ray = camera->ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
            // The ray starts on the near plane and passes through the world point.
            EXPECT_NEAR(camera->WorldToScreenPoint(ray.Origin).z, camera->NearClipPlane(), 1e-3f);
            const glm::vec3 along = ray.GetPoint(glm::dot(world - ray.Origin, ray.Direction));
            ExpectNear(along, world, 2e-3f);
        }
    }
}

TEST_F(CameraMaths, ViewportRectPlacesThePictureAndSetsTheAspect)
{
    Camera& camera = MakeCamera();
    camera.SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(camera.PixelRect(), glm::vec4(200, 0, 200, 200));
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {300, 100, 10});
    ExpectNear(camera.WorldToScreenPoint({10, 10, 10}), {400, 200, 10});

    // A rect reaching past the target is cut at its edge.
    camera.SetRect({0.75f, -0.5f, 1.0f, 1.0f});
    EXPECT_EQ(camera.PixelRect(), glm::vec4(300, 0, 100, 100));
    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].Viewport, glm::vec4(0.75f, 0.0f, 0.25f, 0.5f));
}

TEST_F(CameraMaths, AspectFollowsTheWindowOrTheTargetTexture)
{
    Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    Screen::SetSize(300, 600);
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    ExpectNear(camera.WorldToScreenPoint({5, 10, 10}), {300, 600, 10});
    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].Projection, camera.ProjectionMatrix());

    const TextureId target = TextureStore::CreateRenderTarget(64, 32);
    camera.SetTargetTexture(target);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    EXPECT_EQ(camera.PixelWidth(), 64);
    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].Target, target);
    TextureStore::Release(target);
}

TEST_F(CameraMaths, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
    EXPECT_FALSE(Camera::Main());
    Camera& untagged = MakeCamera();
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    first.gameObject().SetTag("MainCamera");
    second.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main().TryGet(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main().TryGet(), &second);
    second.gameObject().SetActive(false);
    EXPECT_FALSE(Camera::Main());
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{&untagged});
}
