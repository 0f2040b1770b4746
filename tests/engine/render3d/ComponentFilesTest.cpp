#include "Render3dFixture.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/Light.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/ParticleSystem.h"
#include "engine/render/3d/PostEffects.h"
#include "engine/render/3d/SceneRenderSettings.h"

using namespace engine;
using render3d_test::Render3dTest;

namespace {

class Render3dComponentFiles : public Render3dTest
{
protected:
    Render3dComponentFiles() { RegisterEngineComponents(); }
};

} // namespace

TEST_F(Render3dComponentFiles, PrefabFieldsReachTheComponents)
{
    const auto prefab = Prefab::Parse(R"({"name": "Rig", "components": [
        {"type": "Camera", "m_FieldOfView": 45, "m_Depth": 2, "m_ClearFlags": "Depth", "m_CullingMask": 512,
         "m_Rect": [0, 0, 0.5, 1], "m_BackgroundColor": "red"},
        {"type": "PostEffects", "m_Saturation": 0.25, "m_Snow": true},
        {"type": "SceneRenderSettings", "m_Fog": true, "m_FogEnd": 60, "m_SkyTop": "#102030", "m_SkyRotation": 15}],
      "children": [
        {"name": "Body", "layer": 9, "components": [
            {"type": "MeshRenderer", "m_Mesh": "Cylinder", "m_Color": "#FF000080", "m_Transparent": true}]},
        {"name": "Sun", "components": [{"type": "Light", "m_Color": "yellow", "m_Intensity": 0.75}]},
        {"name": "Flash", "components": [{"type": "ParticleSystem", "m_Looping": false, "m_EmissionRate": 0,
            "m_Bursts": [{"time": 0, "count": 4}], "m_StartLifetime": [0.1, 0.2], "m_SimulationSpace": "World",
            "m_ColorOverLifetime": [{"time": 0, "color": "white"}, {"time": 1, "color": "clear"}]}]}]})",
                                      "Rig.json");
    GameObject& rig = *Instantiate(*prefab);

    const Camera& camera = *rig.GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(camera.Depth(), 2.0f);
    EXPECT_EQ(camera.ClearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(camera.CullingMask(), 512);
    EXPECT_EQ(camera.Rect(), glm::vec4(0, 0, 0.5f, 1));
    EXPECT_EQ(camera.BackgroundColor(), Color::Red());
    EXPECT_FLOAT_EQ(rig.GetComponent<PostEffects>()->Saturation(), 0.25f);
    EXPECT_TRUE(RenderSettings::FogEnabled());
    EXPECT_FLOAT_EQ(RenderSettings::Fog().End, 60.0f);
    EXPECT_EQ(RenderSettings::Sky().Top, Color::FromRgba8(0x10, 0x20, 0x30));
    EXPECT_FLOAT_EQ(RenderSettings::SkyRotation(), 15.0f);

    const MeshRenderer& body = *rig.GetComponentInChildren<MeshRenderer>();
    EXPECT_EQ(body.Mesh(), PrimitiveMesh::Cylinder);
    EXPECT_EQ(body.Tint(), Color::FromRgba8(255, 0, 0, 128));
    EXPECT_TRUE(body.Transparent());
    const Light& sun = *rig.GetComponentInChildren<Light>();
    EXPECT_EQ(sun.Tint(), Color::Yellow());
    EXPECT_FLOAT_EQ(sun.Intensity(), 0.75f);

    ParticleSystem& flash = *rig.GetComponentInChildren<ParticleSystem>();
    EXPECT_FALSE(flash.Looping());
    ASSERT_EQ(flash.Bursts().size(), 1u);
    EXPECT_EQ(flash.Bursts()[0].Count, 4);
    EXPECT_EQ(flash.ColorAt(1.0f), Color::Clear());

    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].Particles.size(), 0u) << "the camera's mask leaves out layer 0";
    EXPECT_EQ(Drawn()[0].Meshes.size(), 1u) << "the body is on the layer the mask keeps";
    EXPECT_EQ(flash.ParticleCount(), 4);
}
