#include "game/core/SingletonMono.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace game;
using testing_support::TestRuntime;

namespace {

class GameManager : public SingletonMono<GameManager>
{
public:
    static constexpr const char* TypeName = "GameManager";

    int m_Value = 0;
};

// Reaches its own accessor while it wakes, as managers that register themselves do.
class SelfRegisteringManager : public SingletonMono<SelfRegisteringManager>
{
public:
    static constexpr const char* TypeName = "SelfRegisteringManager";

    SelfRegisteringManager* m_SeenInAwake = nullptr;

protected:
    void Awake() override { m_SeenInAwake = &Instance(); }
};

void RegisterEmptyScene(TestRuntime& test, const std::string& name)
{
    test->RegisterSceneBuilder(name, [](engine::Scene&, const std::string&) {});
}

} // namespace

TEST(SingletonMono, KeepsOneInstanceOnANamedPersistentObjectAcrossSceneChanges)
{
    TestRuntime test;
    RegisterEmptyScene(test, "Battle");
    GameManager& first = GameManager::Instance();
    first.m_Value = 7;
    EXPECT_EQ(&GameManager::Instance(), &first);
    EXPECT_EQ(first.gameObject().Name(), "GameManager");
    EXPECT_TRUE(first.gameObject().ActiveInHierarchy());
    EXPECT_EQ(&first.gameObject().scene(), &test->PersistentScene());

    test->LoadScene("Battle");
    test.Frame();
    ASSERT_EQ(test->ActiveScene().Name(), "Battle");
    EXPECT_EQ(&GameManager::Instance(), &first);
    EXPECT_EQ(GameManager::Instance().m_Value, 7);
}

TEST(SingletonMono, MakesANewInstanceOnceTheStoredOneIsDestroyed)
{
    TestRuntime test;
    engine::Ref<GameManager> first(GameManager::Instance());
    engine::Object::Destroy(first->gameObject());
    EXPECT_EQ(GameManager::Instance().InstanceID(), first->InstanceID())
        << "still there until the frame ends";
    test.Frame();
    ASSERT_FALSE(first);

    GameManager& second = GameManager::Instance();
    EXPECT_EQ(second.gameObject().Name(), "GameManager");
    EXPECT_EQ(&GameManager::Instance(), &second);
}

TEST(SingletonMono, DoesNotAdoptAnInstanceMadeElsewhere)
{
    TestRuntime test;
    GameManager& placed = engine::GameObject::Create("Placed").AddComponent<GameManager>();
    GameManager& accessed = GameManager::Instance();
    EXPECT_NE(&accessed, &placed);
    EXPECT_EQ(accessed.gameObject().Name(), "GameManager");
}

TEST(SingletonMono, AnInstanceReachingItsAccessorWhileWakingFindsItself)
{
    TestRuntime test;
    SelfRegisteringManager& manager = SelfRegisteringManager::Instance();
    EXPECT_EQ(manager.m_SeenInAwake, &manager);
    EXPECT_EQ(engine::Object::FindObjectsOfType<SelfRegisteringManager>().size(), 1u);
}
