#include "game/pages/RateView.h"

#include "engine/core/DateTime.h"
#include "game/model/UserModel.h"
#include "game/pages/PagesTestSupport.h"

#include <gtest/gtest.h>

using pages_testing::PagesWorld;

namespace {

std::vector<std::string> StarSprites(const game::UIBase& page)
{
    std::vector<std::string> sprites;
    for (int i = 0; i < 5; ++i) {
        sprites.push_back(PagesWorld::SpriteOf(page, "Star" + std::to_string(i)));
    }
    return sprites;
}

} // namespace

TEST(RateView, SubmitWaitsForAStarThatLightsItAndTheStarsBeforeIt)
{
    PagesWorld world;
    auto& page = world.Open<game::RateView>("RateView");
    engine::Button& submit = PagesWorld::ButtonAt(page, "btnSubmit");
    EXPECT_FALSE(submit.Interactable());
    EXPECT_EQ(PagesWorld::SpriteOf(page, "btnSubmit"), "button_gray");
    EXPECT_EQ(StarSprites(page), std::vector<std::string>(5, "star_empty"));
    world.Press(submit);
    EXPECT_EQ(world.Windows(), std::vector<std::string>{"RateView"});

    world.Press(PagesWorld::ButtonAt(page, "Star3"));
    EXPECT_EQ(page.Star(), 4);
    EXPECT_EQ(StarSprites(page), (std::vector<std::string>{"star", "star", "star", "star", "star_empty"}));
    EXPECT_TRUE(submit.Interactable());
    EXPECT_EQ(PagesWorld::SpriteOf(page, "btnSubmit"), "button_green");

    world.Press(PagesWorld::ButtonAt(page, "Star1"));
    EXPECT_EQ(page.Star(), 2);
    EXPECT_EQ(StarSprites(page),
              (std::vector<std::string>{"star", "star", "star_empty", "star_empty", "star_empty"}));
}

TEST(RateView, LowRatingsAreThankedAndHighOnesGoToTheStore)
{
    struct Case
    {
        int m_Stars;
        bool m_Store;
    };
    for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.m_Stars);
        PagesWorld world;
        auto& page = world.Open<game::RateView>("RateView");
        world.Press(PagesWorld::ButtonAt(page, "Star" + std::to_string(c.m_Stars - 1)));
        world.Press(PagesWorld::ButtonAt(page, "btnSubmit"));

        EXPECT_TRUE(world.Windows().empty());
        if (c.m_Store) {
            EXPECT_EQ(world.Opened(), std::vector<std::string>{"https://store.example/mergefire"});
            EXPECT_TRUE(game::SDKMgr::ShownToasts().empty());
        } else {
            EXPECT_TRUE(world.Opened().empty());
            EXPECT_EQ(game::SDKMgr::ShownToasts(), std::vector<std::string>{"Thank you for your comments."});
        }
    }
}

TEST(RateView, OnlyTheFirstCloseRecordsWhen)
{
    PagesWorld world;
    world.Test().SetWallClockFollowsFrames(false);
    const engine::DateTime first = world.Models().Now();
    world.Press(PagesWorld::ButtonAt(world.Open("RateView"), "btnClose"));
    EXPECT_TRUE(world.Windows().empty());
    EXPECT_EQ(game::UserModel::Instance().ShowRateNum(), 1);
    EXPECT_EQ(game::UserModel::Instance().CloseRate(), first);

    world.Models().Clock().SetLocal(engine::DateTime(2024, 5, 3, 9, 0, 0));
    world.Press(PagesWorld::ButtonAt(world.Open("RateView"), "btnClose"));
    EXPECT_EQ(game::UserModel::Instance().ShowRateNum(), 1);
    EXPECT_EQ(game::UserModel::Instance().CloseRate(), first);
}
