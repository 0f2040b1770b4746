#include "game/pages/QuitUIPage.h"

#include "engine/core/Time.h"
#include "game/model/UserModel.h"
#include "game/pages/PagesTestSupport.h"

#include <gtest/gtest.h>

using pages_testing::PagesWorld;

TEST(QuitUIPage, TheBackKeyIsOffWhileItIsUpAndPlayOnClosesIt)
{
    PagesWorld world;
    game::UIBase& page = world.Open("QuitUIPage");
    EXPECT_FALSE(game::UIMgr::Instance().CanBack());
    world.PressBack();
    EXPECT_EQ(world.Windows(), std::vector<std::string>{"QuitUIPage"});

    world.Press(PagesWorld::ButtonAt(page, "btnPlayOn"));
    EXPECT_TRUE(world.Windows().empty());
    EXPECT_TRUE(game::UIMgr::Instance().CanBack());
    EXPECT_FALSE(world.Test()->HasQuit());
}

TEST(QuitUIPage, QuitEndsTheProgramOneAndAHalfSecondsAfterThePress)
{
    PagesWorld world;
    game::UIBase& page = world.Open("QuitUIPage");
    ASSERT_TRUE(game::UserModel::Instance().FirstGameTime());
    ASSERT_TRUE(game::UserModel::Instance().FirstCloseApp());

    PagesWorld::ButtonAt(page, "btnQuit").Press();
    EXPECT_FALSE(game::UserModel::Instance().FirstGameTime());
    EXPECT_FALSE(game::UserModel::Instance().FirstCloseApp());
    const float pressed = engine::Time::GameTime();
    world.Test().RunFor(1.4);
    EXPECT_FALSE(world.Test()->HasQuit());
    world.Test().RunUntil([&] { return world.Test()->HasQuit(); }, 60);
    EXPECT_TRUE(world.Test()->HasQuit());
    EXPECT_NEAR(engine::Time::GameTime() - pressed, game::QuitUIPage::kQuitDelay, 0.05);
}
