#include "engine/core/GameObject.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Runtime.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestRuntime;

namespace {

class Health : public Component
{
};

class Armor : public Component
{
};

// Canvas/Window/Button, a second Window that is inactive with its own Button, and a Player root.
struct Fixture
{
    TestRuntime test;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& hiddenWindow = GameObject::Create("Window", canvas.transform());
    GameObject& hiddenButton = GameObject::Create("Button", hiddenWindow.transform());
    GameObject& window = GameObject::Create("Window", canvas.transform());
    GameObject& button = GameObject::Create("Button", window.transform());
    GameObject& player = GameObject::Create("Player");

    Fixture()
    {
        hiddenWindow.SetActive(false);
        player.SetTag("TAG_PLAYER");
        button.SetTag("TAG_PLAYER");
        hiddenButton.AddComponent<Health>();
        button.AddComponent<Health>();
        player.AddComponent<Health>();
        player.AddComponent<Armor>();
    }
};

} // namespace

TEST(Find, ObjectsByNamePathAndTagSkipInactiveOnes)
{
    Fixture f;
    EXPECT_EQ(GameObject::Find("Window"), Ref<GameObject>(f.window));
    EXPECT_EQ(GameObject::Find("Canvas/Window/Button"), Ref<GameObject>(f.button));
    EXPECT_EQ(GameObject::Find("Window/Button"), Ref<GameObject>(f.button));
    EXPECT_EQ(GameObject::Find("/Canvas/Window"), Ref<GameObject>(f.window));
    EXPECT_FALSE(GameObject::Find("/Window/Button"));
    EXPECT_FALSE(GameObject::Find("Canvas/Missing"));
    EXPECT_FALSE(GameObject::Find(""));

    EXPECT_EQ(GameObject::FindWithTag("TAG_PLAYER"), Ref<GameObject>(f.button));
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("TAG_PLAYER"),
                testing::ElementsAre(Ref<GameObject>(f.button), Ref<GameObject>(f.player)));
    EXPECT_EQ(f.canvas.Tag(), "Untagged");
    EXPECT_FALSE(GameObject::FindWithTag("TAG_ENEMY"));
}

TEST(Find, ObjectsOfATypeInHierarchyOrder)
{
    Fixture f;
    EXPECT_EQ(Object::FindObjectOfType<Health>(), f.button.GetComponent<Health>());
    EXPECT_EQ(Object::FindObjectOfType<Health>(engine::Inactive::Include),
              f.hiddenButton.GetComponent<Health>());
    EXPECT_EQ(Object::FindObjectsOfType<Health>().size(), 2u);
    EXPECT_EQ(Object::FindObjectsOfType<Health>(engine::Inactive::Include).size(), 3u);
    EXPECT_EQ(Object::FindObjectOfType<Armor>(), f.player.GetComponent<Armor>());
    EXPECT_EQ(Object::FindObjectOfType<GameObject>(), Ref<GameObject>(f.canvas));
}

TEST(Find, ComponentQueriesOnTheObjectItsChildrenAndParents)
{
    Fixture f;
    EXPECT_EQ(f.player.GetComponents<Component>().size(), 3u);
    EXPECT_EQ(f.player.GetComponent<Transform>(), Ref<Transform>(f.player.transform()));
    EXPECT_FALSE(f.canvas.GetComponent<Armor>());
    EXPECT_THAT([&] { f.canvas.GetComponent<Armor>()->Enabled(); },
                testing::ThrowsMessage<MissingReferenceError>(testing::HasSubstr("Armor")));

    EXPECT_EQ(f.canvas.GetComponentInChildren<Health>(), f.button.GetComponent<Health>());
    EXPECT_EQ(f.canvas.GetComponentInChildren<Health>(engine::Inactive::Include),
              f.hiddenButton.GetComponent<Health>());
    EXPECT_EQ(f.canvas.GetComponentsInChildren<Health>().size(), 1u);
    EXPECT_EQ(f.canvas.GetComponentsInChildren<Health>(engine::Inactive::Include).size(), 2u);
    Ref<Health> health = f.button.GetComponent<Health>();
    EXPECT_EQ(health->GetComponentInParent<Transform>(), Ref<Transform>(f.button.transform()));
    EXPECT_FALSE(f.window.GetComponentInParent<Health>());
    EXPECT_EQ(f.hiddenButton.GetComponentInParent<Health>(engine::Inactive::Include),
              f.hiddenButton.GetComponent<Health>());
}
