#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/3d/PrimitiveGeometry.h"
#include "game/config/GunData.h"
#include "support/Paths.h"
#include "support/TestRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>

// The shipped gun models: every model the gun table names loads, is built of meshes, and carries its "Muzzle"
// at the front of the barrel, in the axes the battle rig and the board pictures expect.

namespace {

struct Bounds
{
    glm::vec3 Low{std::numeric_limits<float>::max()};
    glm::vec3 High{-std::numeric_limits<float>::max()};
};

// The box around every mesh below `root`, in the space of `root` (which sits at the origin).
Bounds MeshBounds(const engine::GameObject& root)
{
    Bounds bounds;
    for (const auto& renderer :
         root.GetComponentsInChildren<engine::MeshRenderer>(engine::Inactive::Include)) {
        const engine::MeshDraw draw = renderer->ToDraw();
        const glm::vec3 extents = engine::PrimitiveGeometry::Extents(draw.Mesh);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                 (corner & 4) ? 1.0f : -1.0f);
            const glm::vec3 point(draw.Model * glm::vec4(sign * extents, 1.0f));
            bounds.Low = glm::min(bounds.Low, point);
            bounds.High = glm::max(bounds.High, point);
        }
    }
    return bounds;
}

class GunModels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::RegisterEngineComponents();
        engine::Resources::Reset();
        engine::Resources::SetRoot(testing_support::AssetsDir());
    }
    void TearDown() override { engine::Resources::Reset(); }

    // The gun model names of the table, player guns and enemy guns alike.
    static std::set<std::string> TableModels()
    {
        game::GunData guns;
        std::set<std::string> models;
        for (const auto& [key, row] : guns.DictData()) {
            models.insert(guns.GetGunModel(key));
        }
        return models;
    }

    testing_support::TestRuntime m_Test;
};

} // namespace

TEST_F(GunModels, EveryModelOfTheTableIsMeshesWithAMuzzleAtTheBarrelTip)
{
    std::set<std::string> expected;
    for (int i = 1; i <= 20; ++i) {
        expected.insert((i < 10 ? "Gun_0" : "Gun_") + std::to_string(i));
    }
    EXPECT_EQ(TableModels(), expected);

    for (const std::string& model : expected) {
        SCOPED_TRACE(model);
        const auto prefab =
            engine::Resources::LoadRequired<engine::Prefab>("Guns/PlayerGun/" + model + "/Gun");
        const engine::Ref<engine::GameObject> gun = engine::Instantiate(prefab);
        ASSERT_TRUE(gun);
        EXPECT_EQ(gun->Name(), "Gun");
        EXPECT_FALSE(gun->GetComponent<engine::MeshRenderer>()) << "the root carries no mesh of its own";
        const auto meshes = gun->GetComponentsInChildren<engine::MeshRenderer>(engine::Inactive::Include);
        EXPECT_GE(meshes.size(), 8U) << "a gun of a few boxes is not recognisable";

        const engine::Ref<engine::Transform> muzzle = gun->transform().Find("Muzzle");
        ASSERT_TRUE(muzzle);
        EXPECT_FALSE(muzzle->gameObject().GetComponent<engine::MeshRenderer>());
        EXPECT_EQ(muzzle->ChildCount(), 0);

        // Barrel along +z, grip down, origin at the grip: the muzzle is the front-most point, the grip's
        // hand-hold sits inside the gun's length, and the gun is as long as a hand gun up to a long gun.
        const Bounds bounds = MeshBounds(*gun);
        const glm::vec3 tip = muzzle->LocalPosition();
        EXPECT_NEAR(tip.z, bounds.High.z, 0.02F);
        EXPECT_NEAR(tip.x, 0.0F, 1e-4F);
        EXPECT_GT(tip.y, 0.0F) << "the barrel runs above the hand";
        EXPECT_LT(bounds.Low.y, -0.15F) << "the grip hangs down";
        EXPECT_LT(bounds.Low.z, 0.0F);
        const float length = bounds.High.z - bounds.Low.z;
        EXPECT_GT(length, 0.5F);
        EXPECT_LT(length, 1.6F);
        EXPECT_LT(bounds.High.x - bounds.Low.x, 0.3F) << "a gun is narrow seen from above";
        engine::Object::DestroyImmediate(*gun);
    }
}

TEST(GunModelFiles, AreWhatTheirToolWrites)
{
    if (std::system("python3 --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no python3 to run tools/make_guns.py";
    }
    const std::filesystem::path tool =
        std::filesystem::path(testing_support::AssetsDir()).parent_path() / "tools" / "make_guns.py";
    ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
    const std::string command = "python3 '" + tool.string() + "' --check";
    EXPECT_EQ(std::system(command.c_str()), 0)
        << "the gun prefabs or their README differ from tools/make_guns.py: edit its table and run it";
}
