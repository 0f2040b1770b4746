#include "engine/physics/LayerMask.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabWriter.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ComponentRegistry.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using testing::HasSubstr;

namespace {

// A component that holds a mask, as a gun holds the layers its shots meet.
class Aim : public Component
{
public:
    static void Reflect(TypeBuilder<Aim>& b) { b.Field("m_layerMask", &Aim::m_layerMask); }
    LayerMask m_layerMask;
};

class LayerMaskTest : public ::testing::Test
{
protected:
    LayerMaskTest()
    {
        RegisterEngineComponents();
        ComponentRegistry::Register<Aim>("Aim");
        LayerMask::SetLayerName(8, "Enemy");
    }
    ~LayerMaskTest() override { LayerMask::SetLayerName(8, ""); }

    testing_support::TestRuntime m_Test;
};

} // namespace

TEST_F(LayerMaskTest, NamesAndMasks)
{
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
    EXPECT_EQ(LayerMask::LayerToName(8), "Enemy");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Default", "Enemy", "Nope"}), (1 << 0) | (1 << 8));

    EXPECT_FALSE(LayerMask::SetLayerName(5, "Menus")) << "built-in names stay";
    EXPECT_FALSE(LayerMask::SetLayerName(9, "Enemy")) << "a name names one layer";
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_TRUE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(8));
    EXPECT_FALSE(LayerMask(LayerMask::kDefaultRaycastLayers).Contains(2));
    EXPECT_TRUE(LayerMask(LayerMask::kEverything).Contains(31));
}

TEST_F(LayerMaskTest, PrefabsWriteMasksAsLayerNamesAndCollidersWithTheirFields)
{
    auto prefab = Prefab::Parse(R"({"name": "Enemy", "layer": 8, "components": [
        {"type": "Aim", "m_layerMask": ["Default", "Enemy", "12"]},
        {"type": "BoxCollider", "m_Size": [1, 2, 3], "m_Center": [0, 1, 0], "m_IsTrigger": true},
        {"type": "SphereCollider", "m_Radius": 0.25, "enabled": false},
        {"type": "CapsuleCollider", "m_Radius": 0.3, "m_Height": 1.8, "m_Direction": "Z"}]})",
                                "enemy.json");
    Ref<GameObject> enemy = Instantiate(prefab);
    EXPECT_EQ(enemy->GetComponent<Aim>()->m_layerMask.Value(), (1 << 0) | (1 << 8) | (1 << 12));
    const BoxCollider& box = *enemy->GetComponent<BoxCollider>();
    EXPECT_EQ(box.Size(), glm::vec3(1, 2, 3));
    EXPECT_EQ(box.Center(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_FLOAT_EQ(enemy->GetComponent<SphereCollider>()->Radius(), 0.25f);
    EXPECT_EQ(enemy->GetComponent<CapsuleCollider>()->Direction(), CapsuleDirection::Z);
    EXPECT_EQ(Physics::ColliderCount(), 2) << "the disabled sphere is not cast against";

    nlohmann::json written = nlohmann::json::parse(PrefabWriter::Write(*enemy));
    EXPECT_EQ(written["components"][0]["m_layerMask"], nlohmann::json({"Default", "Enemy", "12"}));
    EXPECT_EQ(written["components"][3]["m_Direction"], "Z");

    try {
        Instantiate(
            Prefab::Parse(R"({"components": [{"type": "Aim", "m_layerMask": ["Enemies"]}]})", "bad.json"));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("bad.json"));
        EXPECT_THAT(error.what(), HasSubstr("/components/0/m_layerMask"));
        EXPECT_THAT(error.what(), HasSubstr("no layer is named 'Enemies'"));
    }
}
