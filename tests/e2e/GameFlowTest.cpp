#include "ProgramRun.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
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
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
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

nlohmann::json RunSession(const ProgramHome& home, const std::string& name, const std::string& script)
{
    const auto path = home.WriteFile(name, script);
    ProgramResult result = home.Run({"--headless", "--seconds", "8", "--state", "--script", path.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    nlohmann::json state = nlohmann::json::parse(result.out, nullptr, false);
    EXPECT_TRUE(state.is_object()) << result.out;
    return state;
}

// Login, the main menu, play (through the loading window), the battle's result button, back to the menu.
std::string Session(const char* resultButton, const char* backButton)
{
    return std::string(
               R"([{"at": 0.5, "tap": "loginBtn"}, {"at": 2.0, "tap": "btnGame"}, {"at": 4.5, "tap": ")") +
           resultButton + R"("}, {"at": 6.0, "tap": ")" + backButton + R"("}])";
}

} // namespace

TEST(GameFlow, APlayedLevelIsReportedPaidAndStoredAcrossRuns)
{
    ProgramHome home;
    nlohmann::json won = RunSession(home, "win.json", Session("btnWin", "btnWinBack_NoBox"));
    EXPECT_EQ(won["scene"], "MainMenu");
    EXPECT_EQ(won["windows"], nlohmann::json::array({"PermanentView", "IdleWeaponView"}));
    EXPECT_EQ(won["stamina"], 95);
    EXPECT_EQ(won["currentLevel"], 10002);
    // The first win pays a tenth of the board price (100 of the fresh game); the board's gun earns beside it.
    const double wonGold = std::stod(won["gold"].get<std::string>());
    EXPECT_GE(wonGold, 1010.0);
    EXPECT_LT(wonGold, 1100.0);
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

    // A second run on the same data folder starts where the first ended and plays the next level.
    nlohmann::json lost = RunSession(home, "lose.json", Session("btnDef", "btnBack"));
    EXPECT_EQ(lost["scene"], "MainMenu");
    EXPECT_EQ(lost["stamina"], 90);
    EXPECT_EQ(lost["currentLevel"], 10002);
    // A loss pays nothing: only the board's income was added.
    const double lostGold = std::stod(lost["gold"].get<std::string>());
    EXPECT_GE(lostGold, wonGold);
    EXPECT_LT(lostGold, wonGold + 90.0);
    reports = LevelReports(home.DataDir() / "log.txt");
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[2].levelid, 10002);
    EXPECT_EQ(reports[2].levelType, 1);
    EXPECT_EQ(reports[3].levelid, 10002);
    EXPECT_EQ(reports[3].levelType, 3);
}
