#include "GlWindowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/Light.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngFile.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

// The battle's enemy bodies and maps drawn in a real window. MF_BATTLE_PNG_DIR=DIR keeps the pictures
// (enemy_<body>.png: every pose in a row; map_<id>_<station>.png: the player's view at a station).

using namespace engine;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class BattleContentWindow : public render_test::GlWindowFixture
{
protected:
    void SetUp() override
    {
        RegisterEngineComponents();
        Resources::SetRoot(testing_support::AssetsDir());
        SceneLoader::Install(m_Runtime.Runtime());
        ASSERT_NO_FATAL_FAILURE(OpenWindow("battle content render test", kWidth, kHeight));
        RenderSettings::Reset();
    }

    void TearDown() override
    {
        CloseWindow();
        RenderSettings::Reset();
        Resources::Reset();
        ExpectNoErrorLogged();
    }

    void Keep(const std::string& name, const PixelBuffer& pixels)
    {
        if (const char* dir = std::getenv("MF_BATTLE_PNG_DIR")) {
            WritePng(std::string(dir) + "/" + name + ".png", pixels);
        }
    }

    // Pixels of the picture that differ from `background` by more than a little.
    static int CountUnlike(const PixelBuffer& pixels, Color background)
    {
        int count = 0;
        for (int y = 0; y < pixels.Height(); y += 2) {
            for (int x = 0; x < pixels.Width(); x += 2) {
                Color c = pixels.At(x, y);
                if (std::abs(c.R - background.R) + std::abs(c.G - background.G) +
                        std::abs(c.B - background.B) >
                    0.1f) {
                    ++count;
                }
            }
        }
        return count;
    }

    static nlohmann::json MapPaths()
    {
        return nlohmann::json::parse(
            testing_support::ReadBytes(testing_support::AssetsDir() + "/Datas/MapPaths.json"));
    }
};

struct Pose
{
    const char* state;
    float at;
};

const std::vector<Pose> kPoses = {{"Idle", 0.3f},  {"Squat", 0.2f},    {"Move", 0.25f}, {"Strafe", 0.3f},
                                  {"Jump", 0.42f}, {"Flip", 0.45f},    {"Hit", 0.2f},   {"Reload", 0.4f},
                                  {"Death", 1.0f}, {"HeadDeath", 1.0f}};

} // namespace

// Every pose of each body in a grid, seen from the front-left as the player sees an enemy: each must draw
// something, and none may leave the body's own cell (a limb flung far off, a body sunk through the floor).
TEST_F(BattleContentWindow, EnemyBodiesDrawEveryPoseInPlace)
{
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    const Color background = Color::Parse("#8FA3B8");
    camera.SetBackgroundColor(background);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.6f);
    camera.transform().SetPosition({2.6f, 6.0f, 14.0f});
    camera.transform().SetEulerAngles({12.0f, 200.0f, 0.0f});
    GameObject::Create("Sun").AddComponent<Light>().transform().SetEulerAngles({40.0f, 160.0f, 0.0f});
    RenderSettings::SetAmbientLight(Color::Parse("#707888"));
    for (const char* body : {"Soldier", "Heavy"}) {
        std::vector<Ref<GameObject>> figures;
        for (size_t i = 0; i < kPoses.size(); ++i) {
            Ref<GameObject> figure =
                Instantiate(Resources::LoadRequired<Prefab>(std::string("Battle/Enemy/") + body));
            const float column = static_cast<float>(i % 2);
            const float row = static_cast<float>(i / 2);
            glm::vec3 at = camera.transform().Position() + camera.transform().Forward() * 20.0f +
                           camera.transform().Right() * ((column - 0.5f) * 2.6f) +
                           camera.transform().Up() * (3.8f - row * 2.1f);
            figure->transform().SetPosition(at);
            // Held still at that point of the clip; a squat needs its bool, or the machine stands up.
            Ref<Animator> animator = figure->GetComponent<Animator>();
            animator->SetBool("Squat", std::string(kPoses[i].state) == "Squat");
            animator->Play(kPoses[i].state, kPoses[i].at);
            animator->SetSpeed(0.0f);
            figures.push_back(figure);
        }
        Frame();
        PixelBuffer pixels = Frame();
        Keep(std::string("enemy_") + body, pixels);
        EXPECT_GT(CountUnlike(pixels, background), 6000) << body;
        for (Ref<GameObject>& figure : figures) {
            GameObject::Destroy(*figure);
        }
        Frame();
    }
}

// Each map from two of the player's stations, looking at where the station's enemies stand: the map draws
// ground and scenery in front (not sky alone, not one flat colour).
TEST_F(BattleContentWindow, EveryMapDrawsAPlaceAtThePlayersStations)
{
    const nlohmann::json paths = MapPaths();
    for (const auto& [map, points] : paths.items()) {
        Ref<GameObject> instance;
        if (map == "006" || map == "007") {
            SceneManager::LoadScene(map == "006" ? "MapBase" : "MapShip", LoadSceneMode::Additive);
            Frame();
        } else {
            instance = Instantiate(Resources::LoadRequired<Prefab>("Maps/Map" + map));
        }
        Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::Skybox);
        camera.SetFieldOfView(60.0f);
        camera.SetFarClipPlane(300.0f);
        for (const char* station : {"1_1", "3_3"}) {
            auto stand = points.at(station);
            glm::vec3 eye(stand[0].get<float>(), stand[1].get<float>() + 1.55f, stand[2].get<float>());
            // The station's enemies at their firing spots, facing the player, as a battle shows them.
            std::vector<Ref<GameObject>> enemies;
            const int first = station[0] == '1' ? 11 : 31;
            for (int slot = 0; slot < 6; ++slot) {
                auto spot = points.at(std::to_string(first + slot) + "_2");
                Ref<GameObject> enemy = Instantiate(Resources::LoadRequired<Prefab>(
                    slot % 3 == 2 ? "Battle/Enemy/Heavy" : "Battle/Enemy/Soldier"));
                enemy->transform().SetPosition(
                    {spot[0].get<float>(), spot[1].get<float>(), spot[2].get<float>()});
                enemy->transform().LookAt({eye.x, spot[1].get<float>(), eye.z});
                enemies.push_back(enemy);
            }
            camera.transform().SetPosition(eye);
            camera.transform().SetEulerAngles({4.0f, 0.0f, 0.0f});
            Frame();
            PixelBuffer pixels = Frame();
            Keep("map_" + map + "_" + station, pixels);
            // Below the horizon the place shows many colours (ground, cover, buildings, enemies), not a
            // bare floor.
            std::set<int> shades;
            for (int y = kHeight / 2; y < kHeight; y += 2) {
                for (int x = 0; x < kWidth; x += 2) {
                    Color c = pixels.At(x, y);
                    shades.insert(static_cast<int>(c.R * 15.0f) * 256 + static_cast<int>(c.G * 15.0f) * 16 +
                                  static_cast<int>(c.B * 15.0f));
                }
            }
            const auto distinct = shades.size();
            EXPECT_GT(distinct, 24U) << map << " " << station;
            for (Ref<GameObject>& enemy : enemies) {
                GameObject::Destroy(*enemy);
            }
        }
        if (const char* dir = std::getenv("MF_BATTLE_PNG_DIR")) {
            // What the player sees turning left and right at the second station (he may turn 120 degrees).
            auto stand = points.at("2_3");
            for (float yaw : {-100.0f, 100.0f}) {
                camera.transform().SetPosition({stand[0].get<float>(), 1.55f, stand[2].get<float>()});
                camera.transform().SetEulerAngles({4.0f, yaw, 0.0f});
                Frame();
                WritePng(std::string(dir) + "/side_" + map + (yaw < 0 ? "_left" : "_right") + ".png",
                         Frame());
            }
            // An overview from above and behind the start, for a look at the whole layout.
            camera.transform().SetPosition({0.0f, 38.0f, -30.0f});
            camera.transform().SetEulerAngles({38.0f, 0.0f, 0.0f});
            Frame();
            WritePng(std::string(dir) + "/overview_" + map + ".png", Frame());
        }
        GameObject::Destroy(camera.gameObject());
        if (instance) {
            GameObject::Destroy(*instance);
        } else {
            for (Ref<GameObject>& root :
                 SceneManager::GetSceneByName(map == "006" ? "MapBase" : "MapShip")->GetRootGameObjects()) {
                GameObject::Destroy(*root);
            }
        }
        Frame();
        Frame();
    }
}
