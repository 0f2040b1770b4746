#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/AppVersion.h"
#include "game/main/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <string>

TEST(VersionLabel, TheLoginScreenShowsTheBuildsVersion)
{
    scene_test::SceneWorld world;
    world.Load("LoginScene");
    engine::Ref<engine::GameObject> label = engine::GameObject::Find("Version");
    ASSERT_TRUE(label);
    engine::Ref<engine::Text> text = label->GetComponent<engine::Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "v" + std::string(game::AppVersion()));
}
