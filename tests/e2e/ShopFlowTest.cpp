#include "ProgramRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using e2e::ProgramHome;
using e2e::ProgramResult;

// A new player opens the gun shop from the board, buys the first gun with coins and closes the shop: the
// gun stands on one of the empty slots, the price is gone from the coins and the shop is closed.
TEST(ShopFlow, AGunBoughtInTheShopStandsOnTheBoard)
{
    ProgramHome home;
    const auto script = home.WriteFile("shop.json", R"([{"at": 0.5, "tap": "loginBtn"},
        {"at": 2.0, "tap": "btnShop"},
        {"at": 3.0, "tap": "ShopView/Panel/List/Viewport/Content/0/btnBuy"},
        {"at": 3.5, "tap": "ShopView/Panel/btnBack"}])");
    const ProgramResult result =
        home.Run({"--headless", "--seconds", "4.5", "--state", "--script", script.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json state = nlohmann::json::parse(result.out, nullptr, false);
    ASSERT_TRUE(state.is_object()) << result.out;

    const std::vector<int> board = state["board"].get<std::vector<int>>();
    EXPECT_EQ(board[0], 1) << "the starting gun stays where it was";
    EXPECT_EQ(std::count(board.begin(), board.end(), 1), 2) << state["board"].dump();
    // 1,000 coins to start, 100 for the gun, and the board's income since.
    const double gold = std::stod(state["gold"].get<std::string>());
    EXPECT_GT(gold, 900.0 - 1e-9);
    EXPECT_LT(gold, 1000.0);
    EXPECT_EQ(state["windows"], nlohmann::json::parse(R"(["PermanentView", "IdleWeaponView"])"));
    EXPECT_TRUE(state["toasts"].empty());
}
