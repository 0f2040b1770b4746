#include "game/battle/PoolManager.h"

#include "PoolTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "support/Paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using game::DuplicatePoolError;
using game::MissingPoolError;
using game::ObjectPoolList;
using game::PoolManager;
using testing::HasSubstr;

namespace {

class PoolManagerTest : public pool_test::PoolTest
{
protected:
    ObjectPoolList CoinsAndLabels() const
    {
        return ObjectPoolList({MakePool("Coins", "Test/Coin"), MakePool("Labels", "Test/Label")},
                              "test pools");
    }
};

} // namespace

TEST_F(PoolManagerTest, AnUnknownPoolNameIsLoggedAndGivesNothing)
{
    PoolManager manager(CoinsAndLabels());
    Ref<GameObject> label = manager.GetObject("Labels");
    LogCapture log;

    EXPECT_FALSE(manager.GetObject("Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有这个 Nope 池子！"));
    log.Clear();
    manager.HideAllObject("Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有这个 Missing 池子！"));
    EXPECT_TRUE(label->ActiveSelf());
}

TEST_F(PoolManagerTest, PlacingGetObjectPlacesTheObjectAndThrowsForAnUnknownPool)
{
    PoolManager manager(CoinsAndLabels());
    const glm::vec3 pos(1.0f, 2.0f, 3.0f);
    const glm::quat qua = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    GameObject& coin = manager.GetObject("Coins", pos, qua);
    EXPECT_EQ(coin.Name(), "Coin");
    EXPECT_NEAR(glm::distance(coin.transform().Position(), pos), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Quaternion::Angle(coin.transform().Rotation(), qua), 0.0f, 1e-3f);
    EXPECT_TRUE(manager.FindPool("Coins")->Contains(coin));

    EXPECT_THROW(manager.GetObject("Nope", pos, qua), MissingPoolError);
}

TEST_F(PoolManagerTest, HideObjectReturnsPoolObjectsAndLeavesOthersAlone)
{
    PoolManager manager(CoinsAndLabels());
    Ref<GameObject> coin = manager.GetObject("Coins");
    Ref<GameObject> secondCoin = manager.GetObject("Coins");
    Ref<GameObject> label = manager.GetObject("Labels");
    GameObject& stranger = GameObject::Create("Coin");

    manager.HideObject(label);
    manager.HideObject(stranger);
    manager.HideObject(nullptr);
    EXPECT_FALSE(label->ActiveSelf());
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(manager.GetObject("Labels"), label);
    label->SetActive(true);

    manager.HideAllObject("Coins");
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_FALSE(secondCoin->ActiveSelf());
    EXPECT_TRUE(label->ActiveSelf()) << "another pool's objects stay";
}

TEST_F(PoolManagerTest, InitAllPoolStartsEveryPoolEmpty)
{
    PoolManager manager(CoinsAndLabels());
    Ref<GameObject> coin = manager.GetObject("Coins");
    manager.GetObject("Labels");
    manager.HideObject(coin);
    manager.InitAllPool();
    EXPECT_TRUE(manager.FindPool("Coins")->PrefabList().empty());
    EXPECT_TRUE(manager.FindPool("Labels")->PrefabList().empty());
    EXPECT_NE(manager.GetObject("Coins"), coin);
}

TEST_F(PoolManagerTest, ADuplicatePoolNameIsRefusedAndAResetKeepsThePoolsItHad)
{
    engine::Resources::AddMemoryFile("Resources/pool.json", R"({"PoolList": [
        {"Name": "Coins", "Prefab": "Test/Coin"},
        {"Name": "Labels", "Prefab": "Test/Label"},
        {"Name": "Coins", "Prefab": "Test/Label"}]})");
    std::shared_ptr<const ObjectPoolList> duplicated = ObjectPoolList::Load("pool");
    try {
        PoolManager refused(*duplicated);
        ADD_FAILURE() << "a second pool named Coins was accepted";
    } catch (const DuplicatePoolError& error) {
        EXPECT_THAT(error.what(), HasSubstr("Resources/pool.json: /PoolList/2/Name: "));
        EXPECT_THAT(error.what(), HasSubstr("\"Coins\" is already used by /PoolList/0"));
    }

    PoolManager manager(CoinsAndLabels());
    Ref<GameObject> coin = manager.GetObject("Coins");
    EXPECT_THROW(manager.Reset(*duplicated), DuplicatePoolError);
    EXPECT_TRUE(manager.FindPool("Coins")->Contains(*coin));

    manager.Reset(ObjectPoolList({MakePool("Labels", "Test/Label")}));
    EXPECT_EQ(manager.FindPool("Coins"), nullptr);
    EXPECT_EQ(manager.GetObject("Labels")->Name(), "Label");
}

TEST_F(PoolManagerTest, TheInstanceServesTheShippedPools)
{
    engine::Resources::SetRoot(testing_support::AssetsDir());
    PoolManager& manager = PoolManager::Instance();
    EXPECT_EQ(&PoolManager::Instance(), &manager);
    // A damage number lives 1.3 s: its pool holds what a hit in every frame keeps on screen.
    const std::pair<const char*, int> pools[] = {{"ShowDamage", 96}, {"HPItem", 20}, {"TextGoldPrefab", 20}};
    for (const auto& [name, maxCount] : pools) {
        Ref<GameObject> object = manager.GetObject(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->Name(), name);
        EXPECT_EQ(manager.FindPool(name)->MaxCount(), maxCount);
    }
}
