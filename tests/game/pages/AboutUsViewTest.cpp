#include "game/pages/AboutUsView.h"

#include "game/core/AppVersion.h"
#include "game/pages/PagesTestSupport.h"

#include <gtest/gtest.h>
#include <regex>

using pages_testing::PagesWorld;

TEST(AboutUsView, ShowsTheProgramsVersion)
{
    PagesWorld world;
    const game::UIBase& page = world.Open("AboutUsView");
    EXPECT_TRUE(std::regex_match(std::string(game::AppVersion()), std::regex(R"(\d+\.\d+\.\d+)")))
        << game::AppVersion();
    EXPECT_EQ(PagesWorld::TextOf(page, "txtVersion"), game::AppVersion());
}

TEST(AboutUsView, RateAndPrivacyOpenTheirPagesAndCloseEndsIt)
{
    PagesWorld world;
    game::UIBase& page = world.Open("AboutUsView");
    world.Press(PagesWorld::ButtonAt(page, "btnRate"));
    world.Press(PagesWorld::ButtonAt(page, "btnPrivacy"));
    EXPECT_EQ(world.Opened(),
              (std::vector<std::string>{"https://store.example/mergefire", "https://example.com/privacy"}));
    EXPECT_EQ(world.Windows(), std::vector<std::string>{"AboutUsView"});

    world.Press(PagesWorld::ButtonAt(page, "btnClose"));
    EXPECT_TRUE(world.Windows().empty());
}
