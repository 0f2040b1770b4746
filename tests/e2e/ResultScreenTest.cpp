#include "ProgramScript.h"
#include "engine/storage/SqliteStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

using e2e::ProgramHome;
using e2e::ProgramResult;

namespace {

nlohmann::json RunBot(const ProgramHome& home, const std::string& seconds, const std::string& script)
{
    return e2e::PlayScript(home, "play.json", script, seconds, e2e::Bot::On);
}

} // namespace

// A player at level 10009 with a strong gun and a box at 325 wins: the box reaches 350, the win back button
// comes after the diamonds' flight, the rating page that this level makes due opens first, and closing it
// leads to the board with the first win's coins. The safebox window that the box's new stage opens is closed
// first.
TEST(ResultScreen, AWinFillsTheSafeboxAsksForARatingAndLeadsBackToTheBoard)
{
    ProgramHome home;
    std::filesystem::create_directories(home.DataDir());
    {
        engine::SqliteStore store(home.DataDir() / "prefs.db");
        store.SetString("LEVEL_m_Locked10009", "false");
        store.SetInt("m_CurrentWeaponID", 12);
        store.SetString("m_Locked_Safebox", "false");
        store.SetInt("m_Diamond_Safebox", 325);
        store.SetInt("m_SafeBoxTYPE", 2);
    }
    nlohmann::json state = RunBot(home, "50",
                                  R"([{"at": 0.5, "tap": "loginBtn"}, {"at": 2.0, "tap": "btnGame"},
                                      {"at": 36.0, "tap": "SafeBoxView/Panel/btnClose"},
                                      {"at": 40.0, "tap": "btnWinBack_HasBox"}, {"at": 43.0, "tap": "btnClose"}])");
    EXPECT_EQ(state["scene"], "MainMenu");
    EXPECT_EQ(state["windows"], nlohmann::json::array({"PermanentView", "IdleWeaponView"}));
    EXPECT_EQ(state["currentLevel"], 10010);
    EXPECT_EQ(state["stamina"], 95);
    // The first win's coins, beside the board gun's 4 coins a second.
    const double gold = std::stod(state["gold"].get<std::string>());
    EXPECT_GE(gold, 1010.0);
    EXPECT_LE(gold, 1010.0 + 4.0 * state["time"].get<double>());
    EXPECT_EQ(state["diamond"], 0);
    EXPECT_EQ(state["safebox"], nlohmann::json::parse(R"({"locked": false, "diamond": 350, "stage": 3})"));
    EXPECT_NE(e2e::ProgramLog(home).find("PlayLevel levelid=10009 levelType=2"), std::string::npos);
    engine::SqliteStore store(home.DataDir() / "prefs.db");
    EXPECT_EQ(store.GetInt("ShowRateNum", 0), 1) << "the rating page was closed once";
}

// A fresh player loses a level the first gun is too weak for: the try gun is offered (the first offer of the
// day) and the replay spends one stamina point and starts the level again.
TEST(ResultScreen, ALossOffersTheTryGunAndTheReplaySpendsOneStamina)
{
    ProgramHome home;
    std::filesystem::create_directories(home.DataDir());
    {
        engine::SqliteStore store(home.DataDir() / "prefs.db");
        store.SetString("LEVEL_m_Locked10012", "false");
    }
    const std::string play = R"([{"at": 0.5, "tap": "loginBtn"}, {"at": 2.0, "tap": "btnGame"})";
    nlohmann::json lost = RunBot(home, "97", play + "]");
    EXPECT_EQ(lost["battle"]["outcome"], "lose");
    EXPECT_EQ(lost["result"], nlohmann::json::parse(R"({"isWin": false, "bonus": "none", "tryOffered": true,
                                                         "tryOffersToday": 1})"));

    nlohmann::json replayed = RunBot(home, "99", play + R"(, {"at": 96.0, "tap": "btnReplay"}])");
    EXPECT_EQ(replayed["scene"], "BattleScene");
    EXPECT_EQ(replayed["result"], nullptr) << "a new battle runs";
    // 5 for each game from the board, 1 for the replay.
    EXPECT_EQ(replayed["stamina"], 89);
    EXPECT_LE(std::stod(replayed["gold"].get<std::string>()), 1000.0 + 4.0 * replayed["time"].get<double>())
        << "a loss pays nothing but the board's income";
    EXPECT_EQ(replayed["currentLevel"], 10012);
    const std::string log = e2e::ProgramLog(home);
    EXPECT_EQ(e2e::CountOf(log, "PlayLevel levelid=10012 levelType=1"), 3u);
    EXPECT_EQ(e2e::CountOf(log, "PlayLevel levelid=10012 levelType=3"), 2u);
}
