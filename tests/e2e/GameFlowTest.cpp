#include "ProgramScript.h"
#include "engine/storage/SqliteStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

using e2e::ProgramHome;
using e2e::ProgramResult;
using testing::ElementsAre;

namespace {

// One level report the battle scene wrote to the log.
struct LevelReport
{
    int levelid = 0;
    int levelType = 0;
    long long startTime = 0;
    long long endTime = 0;
    int uesTime = 0;
};

std::vector<LevelReport> LevelReports(const std::filesystem::path& log)
{
    const std::string all = e2e::ReadAll(log);
    const std::regex line(
        R"(PlayLevel levelid=(\d+) levelType=(\d+) startTime=(\d+) endTime=(\d+) uesTime=(\d+))");
    std::vector<LevelReport> reports;
    for (auto it = std::sregex_iterator(all.begin(), all.end(), line); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        reports.push_back(
            {std::stoi(m[1]), std::stoi(m[2]), std::stoll(m[3]), std::stoll(m[4]), std::stoi(m[5])});
    }
    return reports;
}

// The battles are played by the bot; the script taps through the menus and, once the battle is surely over,
// the result screen's back button.
nlohmann::json RunSession(const ProgramHome& home, const std::string& name, const std::string& script,
                          int seconds)
{
    return e2e::PlayScript(home, name, script, std::to_string(seconds), e2e::Bot::On);
}

// Login, the main menu, play (through the loading window), the battle, back to the menu from the result.
std::string Session(const char* backButton, int backAt)
{
    return std::string(R"([{"at": 0.5, "tap": "loginBtn"}, {"at": 2.0, "tap": "btnGame"}, {"at": )") +
           std::to_string(backAt) + R"(, "tap": ")" + backButton + R"("}])";
}

// Opens the levels up to `level`, as if the player had won his way there.
void UnlockLevel(const ProgramHome& home, int level)
{
    engine::SqliteStore store(home.DataDir() / "prefs.db");
    store.SetString("LEVEL_m_Locked" + std::to_string(level), "false");
}

} // namespace

TEST(GameFlow, APlayedLevelIsReportedPaidAndStoredAcrossRuns)
{
    ProgramHome home;
    nlohmann::json won = RunSession(home, "win.json", Session("btnWinBack_NoBox", 60), 62);
    EXPECT_EQ(won["scene"], "MainMenu");
    EXPECT_EQ(won["windows"], nlohmann::json::array({"PermanentView", "IdleWeaponView"}));
    EXPECT_EQ(won["stamina"], 95);
    EXPECT_EQ(won["currentLevel"], 10002);
    // The first win pays a tenth of the board price (100 of the fresh game); the board's gun earns beside it.
    const double wonGold = std::stod(won["gold"].get<std::string>());
    EXPECT_GE(wonGold, 1010.0);
    EXPECT_LE(wonGold, 1010.0 + 4.0 * won["time"].get<double>());
    EXPECT_EQ(won["toasts"], nlohmann::json::array());

    std::vector<LevelReport> reports = LevelReports(home.DataDir() / "log.txt");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].levelid, 10001);
    EXPECT_EQ(reports[0].levelType, 1);
    EXPECT_EQ(reports[0].endTime, 0);
    EXPECT_EQ(reports[1].levelid, 10001);
    EXPECT_EQ(reports[1].levelType, 2);
    EXPECT_EQ(reports[1].startTime, reports[0].startTime);
    EXPECT_GE(reports[1].endTime, reports[1].startTime);

    // A later run on the same data folder starts where the store says: a level the first gun loses.
    UnlockLevel(home, 10031);
    nlohmann::json lost = RunSession(home, "lose.json", Session("btnBack", 150), 152);
    EXPECT_EQ(lost["scene"], "MainMenu");
    EXPECT_EQ(lost["stamina"], 90);
    EXPECT_EQ(lost["currentLevel"], 10031);
    // A loss pays nothing: only the board's income (4 coins a second) was added while the run lasted.
    const double lostGold = std::stod(lost["gold"].get<std::string>());
    EXPECT_GE(lostGold, wonGold);
    EXPECT_LE(lostGold, wonGold + 4.0 * lost["time"].get<double>());
    reports = LevelReports(home.DataDir() / "log.txt");
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[2].levelid, 10031);
    EXPECT_EQ(reports[2].levelType, 1);
    EXPECT_EQ(reports[3].levelid, 10031);
    EXPECT_EQ(reports[3].levelType, 3);
}
