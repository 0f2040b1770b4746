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

// --- enemy bodies --------------------------------------------------------------------------------------------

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
    for (const char* state : {"Idle", "Squat", "Move", "Jump", "Flip", "Hit", "Death", "HeadDeath", "Reload"}) {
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
    EXPECT_FALSE(Physics::Raycast(Ray(muzzle->transform().Position(), {0, 0, 1}), hit, 50.0f, 1 << kEnemyLayer));
}

// The animator answers the battle's triggers as an enemy's life goes: walking patterns, standing squats,
// hits, and a death that nothing undoes. Every clip writes the whole skeleton, so no path of a clip may be
// missing (a missing one is warned about, which the fixture fails on).
TEST_P(EnemyBody, StateMachineFollowsTheBattleTriggersAndStaysDead)
{
    Ref<GameObject> body = Spawn(std::string("Battle/Enemy/") + GetParam());
    Ref<Animator> animator = body->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    auto settle = [&](double seconds) { m_Runtime.RunFor(seconds); };
    auto state = [&] { return animator->CurrentStateInfo().Name; };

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

} // namespace
