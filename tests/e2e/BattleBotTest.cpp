#include "ProgramScript.h"
#include "engine/storage/SqliteStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using e2e::ProgramHome;
using e2e::ProgramResult;

namespace {

// Login and the play button; the bot plays the battle and the run ends on the result screen.
constexpr const char* kPlay = R"([{"at": 0.5, "tap": "loginBtn"}, {"at": 2.0, "tap": "btnGame"}])";

nlohmann::json Play(const ProgramHome& home, const char* seconds = "80")
{
    return e2e::PlayScript(home, "play.json", kPlay, seconds, e2e::Bot::On);
}

} // namespace

TEST(BattleBot, WinsTheFirstLevelOnAFreshDataFolderAndTheProgressIsStored)
{
    ProgramHome home;
    nlohmann::json state = Play(home);
    EXPECT_EQ(state["scene"], "BattleScene");
    EXPECT_EQ(state["windows"].back(), "OverView");
    const nlohmann::json& battle = state["battle"];
    ASSERT_TRUE(battle.is_object()) << state.dump();
    EXPECT_EQ(battle["level"], 10001);
    EXPECT_EQ(battle["outcome"], "win");
    EXPECT_EQ(battle["enemiesLeft"], 0);
    EXPECT_GT(battle["enemyTotal"].get<int>(), 0);
    EXPECT_EQ(battle["kills"], battle["enemyTotal"]);
    EXPECT_GT(battle["hp"].get<int>(), 0);
    EXPECT_GE(battle["shots"].get<int>(), battle["hits"].get<int>());
    EXPECT_GE(battle["hits"].get<int>(), battle["kills"].get<int>());
    EXPECT_GT(battle["elapsed"].get<double>(), 1.0);
    EXPECT_EQ(state["stamina"], 95);
    EXPECT_EQ(state["currentLevel"], 10002);
    // The first win pays a tenth of the board price; the board's gun earns 4 coins a second beside it.
    const double gold = std::stod(state["gold"].get<std::string>());
    EXPECT_GE(gold, 1010.0);
    EXPECT_LE(gold, 1010.0 + 4.0 * state["time"].get<double>());
    const std::string log = e2e::ProgramLog(home);
    EXPECT_NE(log.find("PlayLevel levelid=10001 levelType=1"), std::string::npos);
    EXPECT_NE(log.find("PlayLevel levelid=10001 levelType=2"), std::string::npos);

    {
        engine::SqliteStore store(home.DataDir() / "prefs.db");
        EXPECT_EQ(store.GetString("LEVEL_m_Complete10001", ""), "true");
        EXPECT_EQ(store.GetString("LeaveBlood", "").rfind("1,1,", 0), 0u);
        EXPECT_EQ(store.GetInt("ContinueWinTime", 0), 1);
    }
    ProgramResult again = home.Run({"--headless", "--seconds", "1", "--state"});
    nlohmann::json later = nlohmann::json::parse(again.out, nullptr, false);
    ASSERT_TRUE(later.is_object()) << again.out;
    EXPECT_EQ(later["currentLevel"], 10002);
    EXPECT_EQ(later["battle"], nullptr) << "no battle in this run";
}

TEST(BattleBot, LosesALevelTheFirstGunIsTooWeakFor)
{
    ProgramHome home;
    std::filesystem::create_directories(home.DataDir());
    {
        engine::SqliteStore store(home.DataDir() / "prefs.db");
        store.SetString("LEVEL_m_Locked10031", "false");
    }
    nlohmann::json state = Play(home, "150");
    const nlohmann::json& battle = state["battle"];
    ASSERT_TRUE(battle.is_object()) << state.dump();
    EXPECT_EQ(battle["level"], 10031);
    EXPECT_EQ(battle["outcome"], "lose");
    EXPECT_LE(battle["hp"].get<int>(), 0);
    EXPECT_GT(battle["enemiesLeft"].get<int>(), 0);
    EXPECT_EQ(state["windows"].back(), "OverView");
    EXPECT_EQ(state["currentLevel"], 10031);
    EXPECT_EQ(state["stamina"], 95);
    // A loss pays nothing: only the board's income was added.
    const double gold = std::stod(state["gold"].get<std::string>());
    EXPECT_GE(gold, 1000.0);
    EXPECT_LE(gold, 1000.0 + 4.0 * state["time"].get<double>());
    EXPECT_NE(e2e::ProgramLog(home).find("PlayLevel levelid=10031 levelType=3"), std::string::npos);
    engine::SqliteStore store(home.DataDir() / "prefs.db");
    EXPECT_EQ(store.GetString("LeaveBlood", ""), "1,1,0");
    EXPECT_EQ(store.GetInt("ContinueWinTime", 0), -1);
}
