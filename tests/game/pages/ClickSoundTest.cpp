#include "game/pages/PagesTestSupport.h"

#include <gtest/gtest.h>

using pages_testing::PagesWorld;

// Every button of the system pages clicks once when pressed, the switches after their change (so turning the
// sound off is silent), and the quit button not at all.
TEST(PageButtons, EachPressClicksOnceExceptQuitAndTheSoundSwitchTurningTheSoundOff)
{
    struct Case
    {
        const char* window;
        const char* button;
        int clicks;
    };
    const Case cases[] = {
        {"SetView", "btnSound", 0},       {"SetView", "btnMusic", 1},
        {"SetView", "btnShake", 1},       {"SetView", "btnAdd", 1},
        {"SetView", "btnSub", 1},         {"SetView", "btnRecover", 1},
        {"SetView", "btnAboutUs", 1},     {"SetView", "btnFaceBook", 1},
        {"SetView", "btnClose", 1},       {"GameSetView", "btnSound", 0},
        {"GameSetView", "btnMusic", 1},   {"GameSetView", "btnShake", 1},
        {"GameSetView", "btnAdd", 1},     {"GameSetView", "btnSub", 1},
        {"GameSetView", "btnRecover", 1}, {"GameSetView", "btnHome", 1},
        {"GameSetView", "btnReplay", 1},  {"GameSetView", "btnClose", 1},
        {"AboutUsView", "btnRate", 1},    {"AboutUsView", "btnPrivacy", 1},
        {"AboutUsView", "btnClose", 1},   {"RateView", "Panel/Stars/Star2", 1},
        {"RateView", "btnClose", 1},      {"QuitUIPage", "btnQuit", 0},
        {"QuitUIPage", "btnPlayOn", 1},   {"NoNetPanel", "btnRetry", 1},
        {"NoNetPanel", "btnCancel", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.button);
        PagesWorld world;
        game::UIBase& page = world.Open(c.window);
        ASSERT_EQ(PagesWorld::ClickSounds(), 0);
        // The click sounds on the press itself; the action after the press animation is not waited for.
        PagesWorld::ButtonAt(page, c.button).Press();
        EXPECT_EQ(PagesWorld::ClickSounds(), c.clicks);
    }
}
