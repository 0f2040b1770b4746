#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using e2e::ProgramHome;
using e2e::ProgramResult;

// A new player's first merge brings the new-gun window; its video (watched at once on the desktop) pays five
// diamonds through the reward popup, whose claim closes both.
TEST(NewWeaponFlow, TheNewGunVideoPaysFiveDiamondsOnce)
{
    ProgramHome home;
    const auto script = home.WriteFile("newgun.json", R"([{"at": 0.5, "tap": "loginBtn"},
        {"at": 2.0, "tap": "btnBuyWeapon"}, {"at": 3.0, "drag": ["IdleWeapon0", "IdleWeapon1"]},
        {"at": 8.0, "tap": "NewWeaponWindow/View/btnRewardAd"}, {"at": 9.0, "tap": "WindowsView/Panel/btnClaim"}])");
    const ProgramResult result =
        home.Run({"--headless", "--seconds", "10.5", "--state", "--script", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json state = nlohmann::json::parse(result.out, nullptr, false);
    ASSERT_TRUE(state.is_object()) << result.out;
    EXPECT_EQ(state["board"], nlohmann::json::parse("[0,2,0,0,0,0,0,0,0,0,0,0]"));
    EXPECT_EQ(state["maxWeapon"], 2);
    EXPECT_EQ(state["diamond"], 5);
    EXPECT_EQ(state["windows"], nlohmann::json::parse(R"(["PermanentView", "IdleWeaponView"])"));
}
