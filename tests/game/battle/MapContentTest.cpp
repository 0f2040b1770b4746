#include "engine/anim/Animator.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/3d/Light.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/SceneRenderSettings.h"
#include "game/config/LevelConfigData.h"
#include "game/config/QZLevelData.h"
#include "support/Paths.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

// The battle's shipped 3D content: the enemy bodies the templates nest, and the maps the level table sends
// the player to, loaded as the battle loads them.

using namespace engine;

namespace {

constexpr int kEnemyLayer = 8;
constexpr int kWorldLayer = 0;
const char* const kEnemyTag = "TAG_ENEMY";

// Every object below `root` (itself included), depth first.
void ForEach(GameObject& root, const std::function<void(GameObject&)>& visit)
{
    visit(root);
    for (int i = 0; i < root.transform().ChildCount(); ++i) {
        ForEach(root.transform().GetChild(i).gameObject(), visit);
    }
}

GameObject* FindDeep(GameObject& root, const std::string& name)
{
    GameObject* found = nullptr;
    ForEach(root, [&](GameObject& object) {
        if (found == nullptr && object.Name() == name) {
            found = &object;
        }
    });
    return found;
}

class BattleContent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterEngineComponents();
        Resources::Reset();
        Resources::SetRoot(testing_support::AssetsDir());
        SceneLoader::Install(m_Runtime.Runtime());
    }
    void TearDown() override
    {
        Resources::Reset();
        EXPECT_FALSE(m_Log.Contains(LogLevel::Warning, "")) << m_Log.Text();
    }

    static Ref<GameObject> Spawn(const std::string& path)
    {
        return Instantiate(Resources::LoadRequired<Prefab>(path));
    }

    LogCapture m_Log;
    testing_support::TestRuntime m_Runtime;
};

// --- enemy bodies
// --------------------------------------------------------------------------------------------

class EnemyBody : public BattleContent, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(EnemyBody, HasTheRootAnimatorParametersAndStatesTheBattleUses)
{
    Ref<GameObject> body = Spawn(std::string("Battle/Enemy/") + GetParam());
    EXPECT_EQ(body->Name(), "Model");
    Ref<Animator> animator = body->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    const AnimatorController& controller = animator->Controller();
    const std::map<std::string, AnimatorParameterType> parameters = {
        {"Idle", AnimatorParameterType::Trigger},     {"Move", AnimatorParameterType::Trigger},
        {"Jump", AnimatorParameterType::Trigger},     {"Flip", AnimatorParameterType::Trigger},
        {"Hit", AnimatorParameterType::Trigger},      {"Death", AnimatorParameterType::Trigger},
        {"HeadDead", AnimatorParameterType::Trigger}, {"Reload", AnimatorParameterType::Trigger},
        {"Squat", AnimatorParameterType::Bool},       {"SpeedX", AnimatorParameterType::Float},
        {"SpeedY", AnimatorParameterType::Float}};
    for (const auto& [name, type] : parameters) {
        int index = controller.FindParameter(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(controller.Parameters[static_cast<size_t>(index)].Type, type) << name;
    }
    for (const char* state : {"Idle", "Squat", "Move", "Jump", "Flip", "Hit", "Death", "HeadDeath", "Reload",
                              "HitWalk", "ReloadWalk"}) {
        EXPECT_TRUE(animator->HasState(state)) << state;
    }
}

TEST_P(EnemyBody, HeadAndBodyCollidersAreTaggedOnTheEnemyLayerAndMeetShotsWhereTheyShow)
{
    Ref<GameObject> body = Spawn(std::string("Battle/Enemy/") + GetParam());
    body->transform().SetPosition({0, 0, 10});
    for (const char* name : {"Head", "Body"}) {
        GameObject* part = FindDeep(*body, name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->Tag(), kEnemyTag) << name;
        EXPECT_EQ(part->Layer(), kEnemyLayer) << name;
        EXPECT_TRUE(part->GetComponent<Collider>()) << name;
        // Hit points are read in the part's own space as heights above the feet.
        EXPECT_EQ(part->transform().Position(), body->transform().Position()) << name;
    }
    // Shots from the front at several heights: what they meet, and whether the battle counts it as a head
    // hit (above 1.2 in the hit object's space).
    struct Shot
    {
        float height;
        const char* meets;
    };
    for (const Shot& shot : {Shot{0.3f, "Body"}, Shot{0.9f, "Body"}, Shot{1.25f, "Body"}, Shot{1.75f, "Head"},
                             Shot{2.3f, nullptr}}) {
        RaycastHit hit;
        bool met = Physics::Raycast(Ray({0, shot.height, 0}, {0, 0, 1}), hit, 50.0f, 1 << kEnemyLayer);
        if (shot.meets == nullptr) {
            EXPECT_FALSE(met) << shot.height;
            continue;
        }
        ASSERT_TRUE(met) << shot.height;
        EXPECT_EQ(hit.gameObject().Name(), shot.meets) << shot.height;
        float localY = hit.transform().InverseTransformPoint(hit.Point).y;
        EXPECT_EQ(localY > 1.2f, shot.height > 1.2f) << shot.height;
    }
    // The whole head collider lies above the head-hit line.
    RaycastHit low;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 10}, {0, -1, 0}), low, 10.0f, 1 << kEnemyLayer));
    EXPECT_EQ(low.gameObject().Name(), "Head");
    EXPECT_TRUE(Physics::Raycast(Ray({0, 1.21f, 10.0f}, {0, 1, 0}), low, 10.0f, 1 << kEnemyLayer) == false ||
                low.gameObject().Name() == "Head");
}

TEST_P(EnemyBody, CarriesAGunWithAMuzzleInFrontAtChestHeight)
{
    Ref<GameObject> body = Spawn(std::string("Battle/Enemy/") + GetParam());
    GameObject* gun = FindDeep(*body, "Gun");
    ASSERT_NE(gun, nullptr);
    GameObject* muzzle = FindDeep(*gun, "Muzzle");
    ASSERT_NE(muzzle, nullptr);
    glm::vec3 at = body->transform().InverseTransformPoint(muzzle->transform().Position());
    EXPECT_GT(at.z, 0.6f);
    EXPECT_GT(at.y, 1.1f);
    EXPECT_LT(at.y, 1.6f);
    // The muzzle sits outside the body's own colliders, so a shot from it does not start inside them.
    RaycastHit hit;
    EXPECT_FALSE(
        Physics::Raycast(Ray(muzzle->transform().Position(), {0, 0, 1}), hit, 50.0f, 1 << kEnemyLayer));
}

// The animator answers the battle's triggers as an enemy's life goes: walking patterns, standing squats,
// hits, and a death that nothing undoes. Every clip writes the whole skeleton, so no path of a clip may be
// missing (a missing one is warned about, which the fixture fails on).
TEST_P(EnemyBody, StateMachineFollowsTheBattleTriggersAndStaysDead)
{
    Ref<GameObject> body = Spawn(std::string("Battle/Enemy/") + GetParam());
    Ref<Animator> animator = body->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    auto settle = [&](double seconds) {
        m_Runtime.RunFor(seconds);
    };
    auto state = [&] {
        return animator->CurrentStateInfo().Name;
    };

    settle(0.2);
    EXPECT_EQ(state(), "Idle");
    struct Step
    {
        std::function<void()> act;
        double wait;
        const char* expect;
    };
    const std::vector<Step> steps = {
        {[&] { animator->SetTrigger("Move"); }, 0.4, "Move"},
        {[&] { animator->SetTrigger("Move"); }, 0.4, "Move"},
        {[&] { animator->SetTrigger("Jump"); }, 0.3, "Jump"},
        {[] {}, 1.0, "Move"},
        {[&] { animator->SetTrigger("Flip"); }, 0.3, "Flip"},
        {[] {}, 1.2, "Move"},
        // Hit or reloading while walking, the enemy walks on afterwards.
        {[&] { animator->SetTrigger("Hit"); }, 0.2, "HitWalk"},
        {[] {}, 0.6, "Move"},
        {[&] { animator->SetTrigger("Reload"); }, 0.4, "ReloadWalk"},
        {[] {}, 1.0, "Move"},
        {[&] { animator->SetFloat("SpeedX", 0.9f); }, 0.4, "Strafe"},
        {[&] { animator->SetFloat("SpeedX", 0.1f); }, 0.4, "Move"},
        {[&] { animator->SetTrigger("Idle"); }, 0.4, "Idle"},
        {[&] {
             animator->SetBool("Squat", true);
             animator->SetTrigger("Idle");
         },
         0.5, "Squat"},
        {[&] { animator->SetTrigger("Hit"); }, 0.1, "Hit"},
        {[] {}, 0.8, "Squat"},
        {[&] { animator->SetBool("Squat", false); }, 0.4, "Idle"},
        {[&] { animator->SetTrigger("Reload"); }, 0.3, "Reload"},
        {[] {}, 1.2, "Idle"},
        {[&] { animator->SetTrigger("Death"); }, 0.3, "Death"},
        {[&] {
             animator->SetTrigger("Move");
             animator->SetTrigger("Hit");
             animator->SetTrigger("Idle");
         },
         1.5, "Death"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        settle(steps[i].wait);
        EXPECT_EQ(state(), steps[i].expect) << "step " << i;
    }
    Ref<GameObject> second = Spawn(std::string("Battle/Enemy/") + GetParam());
    Ref<Animator> other = second->GetComponent<Animator>();
    other->SetTrigger("HeadDead");
    settle(1.2);
    EXPECT_EQ(other->CurrentStateInfo().Name, "HeadDeath");
}

// The highest and lowest mesh of a body, by their origins.
struct Extent
{
    float top = -100.0f;
    float bottom = 100.0f;
    std::string highest;
    std::string lowest;
};

Extent MeasureMeshes(GameObject& body)
{
    Extent extent;
    ForEach(body, [&](GameObject& object) {
        if (!object.GetComponent<MeshRenderer>()) {
            return;
        }
        float y = object.transform().Position().y;
        if (y > extent.top) {
            extent.top = y;
            extent.highest = object.Name();
        }
        if (y < extent.bottom) {
            extent.bottom = y;
            extent.lowest = object.Name();
        }
    });
    return extent;
}

// A fallen body lies flat: after either death nothing stands higher than a shoulder of a body lying on its
// side, and nothing sinks into the floor.
TEST_P(EnemyBody, DeathsEndLyingOnTheGround)
{
    for (const char* trigger : {"Death", "HeadDead"}) {
        Ref<GameObject> body = Spawn(std::string("Battle/Enemy/") + GetParam());
        m_Runtime.RunFor(0.2);
        const Extent standing = MeasureMeshes(*body);
        EXPECT_GT(standing.top, 1.6f);
        EXPECT_GT(standing.bottom, -0.05f) << standing.lowest;
        body->GetComponent<Animator>()->SetTrigger(trigger);
        m_Runtime.RunFor(1.6);
        const Extent fallen = MeasureMeshes(*body);
        EXPECT_LT(fallen.top, standing.top * 0.45f) << trigger << ": " << fallen.highest;
        EXPECT_GT(fallen.bottom, -0.1f) << trigger << ": " << fallen.lowest;
        GameObject::Destroy(*body);
        m_Runtime.Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, EnemyBody, ::testing::Values("Soldier", "Heavy"));

// --- maps
// ----------------------------------------------------------------------------------------------------

constexpr float kEye = 1.55f;      // the player's eye above a station
constexpr float kChest = 1.3f;     // where the player aims at an enemy
constexpr float kEnemyEye = 1.34f; // the enemy's line of sight starts at its muzzle height
constexpr float kCoverTop = 1.05f; // cover in front of a firing spot stays below this

nlohmann::json MapPaths()
{
    return nlohmann::json::parse(
        testing_support::ReadBytes(testing_support::AssetsDir() + "/Datas/MapPaths.json"));
}

glm::vec3 Point(const nlohmann::json& p)
{
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// Loads a map as the battle does: "006" and "007" are scenes added to the open one, the others prefabs
// placed at the origin under a parent. Returns the map's root object.
Ref<GameObject> LoadMap(testing_support::TestRuntime& runtime, const std::string& id)
{
    if (id == "006" || id == "007") {
        const std::string scene = id == "006" ? "MapBase" : "MapShip";
        SceneManager::LoadScene(scene, LoadSceneMode::Additive);
        runtime.RunFrames(2);
        Scene* loaded = SceneManager::GetSceneByName(scene);
        if (loaded == nullptr || loaded->GetRootGameObjects().empty()) {
            return {};
        }
        return loaded->GetRootGameObjects().front();
    }
    GameObject& parent = GameObject::Create("Map");
    Ref<GameObject> map = Instantiate(Resources::LoadRequired<Prefab>("Maps/Map" + id), parent.transform());
    runtime.Frame();
    return map;
}

// The path points of a map: the direct children of its one "MapPathPoint", by name.
std::map<std::string, glm::vec3> PathPoints(GameObject& map)
{
    std::vector<GameObject*> holders;
    ForEach(map, [&](GameObject& object) {
        if (object.Name() == "MapPathPoint") {
            holders.push_back(&object);
        }
    });
    EXPECT_EQ(holders.size(), 1U) << map.Name();
    std::map<std::string, glm::vec3> points;
    if (holders.empty()) {
        return points;
    }
    Transform& holder = holders.front()->transform();
    for (int i = 0; i < holder.ChildCount(); ++i) {
        Transform& child = holder.GetChild(i);
        EXPECT_TRUE(points.emplace(child.gameObject().Name(), child.Position()).second)
            << "two points named " << child.gameObject().Name();
    }
    return points;
}

class ShippedMap : public BattleContent, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        BattleContent::SetUp();
        m_Map = LoadMap(m_Runtime, GetParam());
        ASSERT_TRUE(m_Map) << GetParam();
        m_Points = PathPoints(*m_Map);
        m_Json = MapPaths().at(GetParam());
    }

    // The last point of player path `station` (1 to 5): where the player stands while its enemies come.
    glm::vec3 Station(int station) const
    {
        glm::vec3 at{0.0f};
        for (int i = 1; m_Points.count(std::to_string(station) + "_" + std::to_string(i)) != 0; ++i) {
            at = m_Points.at(std::to_string(station) + "_" + std::to_string(i));
        }
        return at;
    }

    // The first world collider on the segment, if any.
    static bool Blocked(glm::vec3 from, glm::vec3 to, std::string* what = nullptr)
    {
        RaycastHit hit;
        const float distance = glm::length(to - from);
        if (!Physics::Raycast(Ray(from, to - from), hit, distance, 1 << kWorldLayer)) {
            return false;
        }
        if (what != nullptr) {
            *what =
                hit.gameObject().Name() + " (" +
                (hit.transform().Parent() ? hit.transform().Parent()->gameObject().Name() : std::string()) +
                ")";
        }
        return true;
    }

    Ref<GameObject> m_Map;
    std::map<std::string, glm::vec3> m_Points;
    nlohmann::json m_Json;
};

// The timeline reads the points by name at their world positions, so they are the table's, one for one.
TEST_P(ShippedMap, PathPointsAreExactlyThoseOfThePathTable)
{
    std::set<std::string> expected;
    for (const auto& [name, position] : m_Json.items()) {
        expected.insert(name);
        auto found = m_Points.find(name);
        ASSERT_NE(found, m_Points.end()) << name;
        EXPECT_NEAR(glm::length(found->second - Point(position)), 0.0f, 1e-4f) << name;
    }
    std::set<std::string> names;
    for (const auto& [name, position] : m_Points) {
        names.insert(name);
    }
    EXPECT_EQ(names, expected);
}

// Every point stands on the floor: a ray down from above meets the world at the point's height.
TEST_P(ShippedMap, EveryPointStandsOnTheFloor)
{
    for (const auto& [name, at] : m_Points) {
        RaycastHit hit;
        ASSERT_TRUE(
            Physics::Raycast(Ray(at + glm::vec3(0, 0.5f, 0), {0, -1, 0}), hit, 1.0f, 1 << kWorldLayer))
            << name;
        EXPECT_NEAR(hit.Point.y, at.y, 0.03f) << name;
    }
}

// Shots and sight: the player at each station sees the chest of each of its enemies at their firing spots,
// and each enemy sees the player; every firing spot has cover in front that the enemy's legs hide behind.
TEST_P(ShippedMap, StationsAndFiringSpotsSeeEachOtherOverTheCover)
{
    for (int station = 1; station <= 5; ++station) {
        const glm::vec3 stand = Station(station);
        for (int slot = 1; slot <= 6; ++slot) {
            const std::string name = std::to_string(station * 10 + slot) + "_2";
            ASSERT_EQ(m_Points.count(name), 1U) << name;
            const glm::vec3 spot = m_Points.at(name);
            std::string what;
            EXPECT_FALSE(Blocked(stand + glm::vec3(0, kEye, 0), spot + glm::vec3(0, kChest, 0), &what))
                << "player at station " << station << " to " << name << ": " << what;
            EXPECT_FALSE(
                Blocked(spot + glm::vec3(0, kEnemyEye, 0), stand + glm::vec3(0, 0.9f * kEnemyEye, 0), &what))
                << name << " to the player: " << what;
            EXPECT_FALSE(Blocked(stand + glm::vec3(0, kCoverTop + 0.05f, 0),
                                 spot + glm::vec3(0, kCoverTop + 0.05f, 0), &what))
                << "cover above " << kCoverTop << " before " << name << ": " << what;
            // Knee high, looking from the spot toward the player's side, cover comes within two units.
            const glm::vec3 knee(0, 0.45f, 0);
            const glm::vec3 ahead = glm::normalize(stand - spot);
            const glm::vec3 across = glm::cross(glm::vec3(0, 1, 0), ahead);
            bool covered = false;
            for (float turn : {0.0f, 0.4f, -0.4f, 0.8f, -0.8f, 1.2f, -1.2f}) {
                covered = covered ||
                          Physics::Raycast(Ray(spot + knee, ahead * std::cos(turn) + across * std::sin(turn)),
                                           2.0f, 1 << kWorldLayer);
            }
            EXPECT_TRUE(covered) << "no cover near " << name;
        }
    }
}

// Nobody walks through the world: the walk between any two points of a path is clear at knee and at chest
// height, a little to either side as well (a body is wider than a line).
TEST_P(ShippedMap, WalksBetweenPathPointsAreClear)
{
    for (const auto& [name, at] : m_Points) {
        const auto cut = name.find('_');
        const std::string next =
            name.substr(0, cut + 1) + std::to_string(std::stoi(name.substr(cut + 1)) + 1);
        auto found = m_Points.find(next);
        if (found == m_Points.end()) {
            continue;
        }
        const glm::vec3 to = found->second;
        const glm::vec3 along = glm::normalize(to - at);
        const glm::vec3 side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), along)) * 0.25f;
        for (float height : {0.4f, 1.2f}) {
            for (float offset : {-1.0f, 0.0f, 1.0f}) {
                const glm::vec3 lift(0, height, 0);
                std::string what;
                EXPECT_FALSE(Blocked(at + lift + side * offset, to + lift + side * offset, &what))
                    << name << " to " << next << " at " << height << ": " << what;
            }
        }
    }
}

// The look of the place: its own sky, fog and sun, and the static world on the world layer, untagged.
TEST_P(ShippedMap, CarriesItsSkyFogAndSunAndAnUntaggedWorld)
{
    EXPECT_TRUE(m_Map->GetComponent<SceneRenderSettings>());
    EXPECT_EQ(m_Map->GetComponentsInChildren<Light>().size(), 1U);
    int colliders = 0;
    ForEach(*m_Map, [&](GameObject& object) {
        if (object.GetComponent<Collider>()) {
            ++colliders;
            EXPECT_EQ(object.Layer(), kWorldLayer) << object.Name();
            EXPECT_EQ(object.Tag(), "Untagged") << object.Name();
        }
    });
    EXPECT_GT(colliders, 60);
}

INSTANTIATE_TEST_SUITE_P(Maps, ShippedMap,
                         ::testing::Values("001", "002", "003", "004", "005", "006", "007"));

// The level table's scripts walk only points their maps have: for each row of a level, its path's first
// point (where the actor is placed) and, for an enemy, a second one to walk to.
TEST_F(BattleContent, EveryPathALevelWalksExistsInItsMap)
{
    game::LevelConfigData levels;
    levels.InitData("LevelConfigData.txt");
    game::QZLevelData script;
    script.InitData("QZLevelData.txt");
    std::map<std::string, std::map<std::string, glm::vec3>> maps;
    for (const auto& [level, row] : levels.DictData()) {
        const std::string map = levels.GetMapID(level);
        if (maps.count(map) == 0) {
            Ref<GameObject> root = LoadMap(m_Runtime, map);
            ASSERT_TRUE(root) << "level " << level << ": no map " << map;
            maps[map] = PathPoints(*root);
            GameObject::Destroy(*root);
            m_Runtime.Frame();
        }
    }
    int rows = 0;
    for (int i = 1; i <= script.GetDataNum(); ++i) {
        const std::string level = script.GetLevelID(i);
        ASSERT_TRUE(levels.HasKey(level)) << "row " << i;
        const auto& points = maps.at(levels.GetMapID(level));
        const std::string path = std::to_string(script.GetPathID(i));
        EXPECT_EQ(points.count(path + "_1"), 1U) << "level " << level << " row " << i << " path " << path;
        if (script.GetActorID(i) != "player") {
            EXPECT_EQ(points.count(path + "_2"), 1U) << "level " << level << " row " << i << " path " << path;
        }
        ++rows;
    }
    EXPECT_GT(rows, 0);
}

} // namespace
