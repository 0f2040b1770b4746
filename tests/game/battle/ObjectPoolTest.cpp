#include "game/battle/ObjectPool.h"

#include "PoolTestSupport.h"
#include "engine/assets/AssetError.h"
#include "engine/core/GameObject.h"
#include "support/Paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Ref;
using game::ObjectPool;
using game::ObjectPoolList;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ObjectPoolTest : public pool_test::PoolTest
{
};

} // namespace

TEST_F(ObjectPoolTest, AFullPoolDestroysItsOldestInstanceToMakeANewOne)
{
    ObjectPool pool = MakePool("Coins", "Test/Coin", 2);
    Ref<GameObject> first = pool.GetObject();
    Ref<GameObject> second = pool.GetObject();
    EXPECT_EQ(first->Name(), "Coin");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->ActiveSelf()) << "a new instance is left as the prefab has it";
    EXPECT_FALSE(first->transform().Parent());

    Ref<GameObject> third = pool.GetObject();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_THAT(pool.PrefabList(), ElementsAre(second, third));
    EXPECT_TRUE(first->IsDestroyRequested());
    m_Test.Frame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(ObjectPoolTest, AHiddenInstanceIsHandedOutAgainBeforeANewOneIsMade)
{
    ObjectPool pool = MakePool("Coins", "Test/Coin");
    Ref<GameObject> first = pool.GetObject();
    Ref<GameObject> second = pool.GetObject();
    EXPECT_TRUE(pool.HideObject(*second));
    EXPECT_TRUE(pool.HideObject(*first));
    EXPECT_FALSE(second->ActiveSelf());

    EXPECT_EQ(Ref<GameObject>(pool.GetObject()), first) << "the first inactive one in list order";
    EXPECT_FALSE(first->ActiveSelf()) << "the pool does not activate what it hands out";
    first->SetActive(true);
    EXPECT_EQ(Ref<GameObject>(pool.GetObject()), second);
    EXPECT_EQ(pool.PrefabList().size(), 2u);
}

TEST_F(ObjectPoolTest, PrewarmMakesInactiveInstancesUnderTheParentThatAreHandedOutFirst)
{
    ObjectPool pool = MakePool("Coins", "Test/Coin", 3);
    GameObject& holder = GameObject::Create("Holder");
    pool.Prewarm(5, &holder.transform());
    ASSERT_EQ(pool.PrefabList().size(), 3u) << "no more than MaxCount";
    for (const Ref<GameObject>& made : pool.PrefabList()) {
        EXPECT_FALSE(made->ActiveSelf());
        EXPECT_EQ(made->transform().Parent(), &holder.transform());
    }
    const std::vector<Ref<GameObject>> warm = pool.PrefabList();
    Ref<GameObject> first = pool.GetObject();
    EXPECT_EQ(first, warm[0]);
    first->SetActive(true);
    EXPECT_EQ(Ref<GameObject>(pool.GetObject()), warm[1]);
    pool.Prewarm(2, &holder.transform());
    EXPECT_EQ(pool.PrefabList().size(), 3u) << "a warm pool makes nothing more";
}

TEST_F(ObjectPoolTest, HideObjectAndHideAllTouchOnlyThePoolsOwnObjects)
{
    ObjectPool pool = MakePool("Coins", "Test/Coin");
    GameObject& stranger = GameObject::Create("Coin");
    EXPECT_FALSE(pool.Contains(stranger));
    EXPECT_FALSE(pool.HideObject(stranger));
    EXPECT_TRUE(stranger.ActiveSelf());

    Ref<GameObject> a = pool.GetObject();
    Ref<GameObject> b = pool.GetObject();
    EXPECT_TRUE(pool.Contains(*a));
    pool.HideAllObject();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(stranger.ActiveSelf());
}

TEST_F(ObjectPoolTest, DestroyedInstancesAreDroppedAndNoLongerCountTowardsTheCap)
{
    // Pooled objects parented to a window go with it, hidden ones included.
    ObjectPool pool = MakePool("Coins", "Test/Coin", 2);
    GameObject& hud = GameObject::Create("Hud");
    Ref<GameObject> shown = pool.GetObject();
    Ref<GameObject> hidden = pool.GetObject();
    shown->transform().SetParent(hud.transform());
    hidden->transform().SetParent(hud.transform());
    pool.HideObject(*hidden);
    engine::Object::Destroy(hud);
    m_Test.Frame();
    ASSERT_FALSE(shown);
    ASSERT_FALSE(hidden);

    Ref<GameObject> fresh = pool.GetObject();
    EXPECT_TRUE(fresh);
    EXPECT_THAT(pool.PrefabList(), ElementsAre(fresh));
    Ref<GameObject> another = pool.GetObject();
    EXPECT_FALSE(fresh->IsDestroyRequested()) << "the dead entries freed their places";
    EXPECT_THAT(pool.PrefabList(), ElementsAre(fresh, another));
    pool.HideAllObject();
    EXPECT_FALSE(fresh->ActiveSelf());
}

TEST_F(ObjectPoolTest, InitPoolForgetsItsInstancesWithoutDestroyingThem)
{
    ObjectPool pool = MakePool("Coins", "Test/Coin");
    Ref<GameObject> old = pool.GetObject();
    pool.HideObject(*old);
    pool.InitPool();
    EXPECT_TRUE(pool.PrefabList().empty());
    EXPECT_FALSE(pool.Contains(*old));
    EXPECT_NE(Ref<GameObject>(pool.GetObject()), old);
    m_Test.Frame();
    EXPECT_TRUE(old);
}

TEST_F(ObjectPoolTest, PoolListReadsNamesPrefabsAndCountsInFileOrder)
{
    engine::Resources::AddMemoryFile("Resources/pool.json", R"({"PoolList": [
        {"Name": "Coins", "Prefab": "Test/Coin", "MaxCount": 3},
        {"Name": "Labels", "Prefab": "Test/Label"}]})");
    std::shared_ptr<const ObjectPoolList> list = ObjectPoolList::Load("pool");
    ASSERT_EQ(list->PoolList().size(), 2u);
    const ObjectPool& coins = list->PoolList()[0];
    const ObjectPool& labels = list->PoolList()[1];
    EXPECT_EQ(coins.Name(), "Coins");
    EXPECT_EQ(coins.Prefab()->Name(), "Coin");
    EXPECT_EQ(coins.MaxCount(), 3);
    EXPECT_EQ(labels.Prefab()->Name(), "Label");
    EXPECT_EQ(labels.MaxCount(), 20);
    EXPECT_EQ(list->Source(), "Resources/pool.json");
}

TEST_F(ObjectPoolTest, ABrokenPoolListNamesTheFileAndThePlace)
{
    struct Case
    {
        const char* json;
        const char* where;
        const char* what;
    };
    const std::vector<Case> cases = {
        {R"({"PoolList": [)", "Resources/pool.json: line 1, column 15", "JSON"},
        {R"([])", "Resources/pool.json: /: ", "PoolList"},
        {R"({"PoolList": {}})", "Resources/pool.json: /PoolList: ", "list"},
        {R"({"PoolList": [], "Extra": 1})", "Resources/pool.json: /Extra: ", "unknown key"},
        {R"({"PoolList": [7]})", "Resources/pool.json: /PoolList/0: ", "pool object"},
        {R"({"PoolList": [{"Prefab": "Test/Coin"}]})", "Resources/pool.json: /PoolList/0/Name: ", "name"},
        {R"({"PoolList": [{"Name": "A", "Prefab": "Test/Coin"}, {"Name": "B", "Prefab": "Test/Nope"}]})",
         "Resources/pool.json: /PoolList/1/Prefab: ", "Test/Nope"},
        {R"({"PoolList": [{"Name": "A"}]})", "Resources/pool.json: /PoolList/0/Prefab: ", "missing"},
        {R"({"PoolList": [{"Name": "A", "Prefab": "Test/Coin", "MaxCount": 0}]})",
         "Resources/pool.json: /PoolList/0/MaxCount: ", "at least 1"},
        {R"({"PoolList": [{"Name": "A", "Prefab": "Test/Coin", "MaxCount": 2.5}]})",
         "Resources/pool.json: /PoolList/0/MaxCount: ", "whole number"},
        {R"({"PoolList": [{"Name": "A", "Prefab": "Test/Coin", "Maxcount": 5}]})",
         "Resources/pool.json: /PoolList/0/Maxcount: ", "unknown key"},
        {R"({"PoolList": [{"Name": "A", "Prefab": "Test/Coin", "MaxCount": 1e999}]})",
         "Resources/pool.json: line 1, column 64", "beyond the range"},
        {R"({"PoolList": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[)",
         "Resources/pool.json: line 1, column ", "nested more than"},
    };
    for (const Case& c : cases) {
        engine::Resources::AddMemoryFile("Resources/pool.json", c.json);
        try {
            ObjectPoolList::Load("pool");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::AssetError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.where)) << c.json;
            EXPECT_THAT(error.what(), HasSubstr(c.what)) << c.json;
        }
    }
}

TEST_F(ObjectPoolTest, TheShippedPoolListLoadsWithItsPrefabs)
{
    engine::Resources::SetRoot(testing_support::AssetsDir());
    std::shared_ptr<const ObjectPoolList> list = ObjectPoolList::Load("pool");
    std::vector<std::string> names;
    for (const ObjectPool& pool : list->PoolList()) {
        names.push_back(pool.Name());
        EXPECT_EQ(pool.Prefab()->Name(), pool.Name());
        ObjectPool copy = pool;
        EXPECT_EQ(copy.GetObject().Name(), pool.Name());
    }
    EXPECT_THAT(names, ElementsAre("ShowDamage", "HPItem", "TextGoldPrefab"));
}
