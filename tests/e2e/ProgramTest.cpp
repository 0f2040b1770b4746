#include "ProgramRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using e2e::ProgramHome;
using e2e::ProgramResult;
using testing::HasSubstr;
using testing::Not;

namespace {

// The --state line of a run; fails the test when stdout is not exactly one JSON object.
nlohmann::json State(const ProgramResult& result)
{
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
    nlohmann::json state = nlohmann::json::parse(result.out, nullptr, false);
    EXPECT_TRUE(state.is_object()) << result.out;
    return state;
}

int CountFilesStartingWith(const std::filesystem::path& folder, const std::string& prefix)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(Program, HeadlessRunPrintsItsStateAndMakesTheDataFolder)
{
    ProgramHome home;
    ProgramResult result = home.Run({"--headless", "--seconds", "2", "--state"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    nlohmann::json state = State(result);
    // The first scene goes on to the login scene on its second frame.
    EXPECT_EQ(state["scene"], "LoginScene");
    EXPECT_EQ(state["windows"], nlohmann::json::array());
    EXPECT_EQ(state["toasts"], nlohmann::json::array());
    EXPECT_EQ(state["time"], 2.0);
    EXPECT_EQ(state["frame"], 120);
    EXPECT_TRUE(std::filesystem::exists(home.DataDir() / "prefs.db"));
    EXPECT_GT(std::filesystem::file_size(home.DataDir() / "log.txt"), 0u);
    EXPECT_THAT(result.err, Not(HasSubstr("no window")));
}

TEST(Program, AHeadlessRunSaysOnceWhatItIgnoresAndUsesTheXdgDataFolder)
{
    ProgramHome home;
    ProgramResult result = home.Run({"--headless", "--seconds", "0.5", "--fps", "30", "--screenshot",
                                     "shot.png", "--showcase", "--state"},
                                    false);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("a headless run has no window (ignoring --screenshot, --showcase)"));
    EXPECT_EQ(result.err.find("no window"), result.err.rfind("no window"));
    EXPECT_EQ(State(result)["frame"], 15);
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "shot.png"));
    EXPECT_TRUE(std::filesystem::exists(home.Path() / "xdg-data" / "mergefire" / "prefs.db"));
}

TEST(Program, HelpListsEveryOptionAndBadCommandLinesExitWithTwo)
{
    ProgramHome home;
    ProgramResult help = home.Run({"--help"}, false);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless", "--seconds S", "--fps N", "--data-dir DIR", "--assets DIR",
                               "--script FILE", "--state", "--settings FILE", "--size WxH", "--offline",
                               "--screenshot FILE", "--showcase", "--help", "--version"}) {
        EXPECT_THAT(help.out, HasSubstr(option));
    }
    EXPECT_THAT(home.Run({"--version"}, false).out, HasSubstr("mergefire "));

    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "-1"}, "bad value '-1' for --seconds"},
        {{"--seconds", "2s"}, "bad value '2s' for --seconds"},
        {{"--fps", "0"}, "bad value '0' for --fps"},
        {{"--fps=sixty"}, "bad value 'sixty' for --fps"},
        {{"--size", "540"}, "bad value '540' for --size"},
        {{"--size", "0x960"}, "bad value '0x960' for --size"},
        {{"--state=yes"}, "--state takes no value"},
    };
    for (const auto& [arguments, message] : cases) {
        ProgramResult result = home.Run(arguments);
        EXPECT_EQ(result.exitCode, 2) << message;
        EXPECT_THAT(result.err, HasSubstr(message));
        EXPECT_THAT(result.err, HasSubstr("--help"));
    }
    EXPECT_FALSE(std::filesystem::exists(home.DataDir()));
}

TEST(Program, AScriptActionOnAMissingObjectFailsTheRunAndNamesIt)
{
    ProgramHome home;
    auto script =
        home.WriteFile("taps.json", R"([{"at": 0.5, "tap": "noSuchButton"}, {"at": 1, "key": "escape"}])");
    ProgramResult result = home.Run({"--headless", "--seconds", "2", "--state", "--script", script.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err,
                HasSubstr("action [0] at 0.5 s (tap \"noSuchButton\"): no object \"noSuchButton\""));
    EXPECT_THAT(result.err, HasSubstr("1 input script action(s) failed"));
    EXPECT_EQ(State(result)["frame"], 120);
}

TEST(Program, BrokenScriptsAndSettingsStopTheStartWithTheFileAndPlace)
{
    ProgramHome home;
    auto script = home.WriteFile("bad-script.json", "[{\"at\": 1,\n \"tap\" \"x\"}]");
    auto settings = home.WriteFile("bad-settings.json", "{\"title\": }");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--script", script.string()}, script.string() + ": line 2, column"},
        {{"--settings", settings.string()}, settings.string() + ": line 1, column"},
        {{"--settings", (home.Path() / "missing.json").string()},
         "missing.json: cannot open the settings file"},
        {{"--assets", (home.Path() / "no-assets").string()}, "no-assets given by --assets does not exist"},
    };
    for (const auto& [arguments, message] : cases) {
        std::vector<std::string> run = {"--headless", "--seconds", "1"};
        run.insert(run.end(), arguments.begin(), arguments.end());
        ProgramResult result = home.Run(run);
        EXPECT_EQ(result.exitCode, 1) << message;
        EXPECT_THAT(result.err, HasSubstr(message));
    }
    // The store is opened only after the user's files were read.
    EXPECT_FALSE(std::filesystem::exists(home.DataDir() / "prefs.db"));
}

TEST(Program, ACorruptStoreIsMovedAsideAndTheGameStarts)
{
    ProgramHome home;
    home.WriteFile("data/prefs.db", std::string(4096, 'x'));
    ProgramResult result = home.Run({"--headless", "--seconds", "1", "--state"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(State(result)["scene"], "LoginScene");
    EXPECT_EQ(CountFilesStartingWith(home.DataDir(), "prefs.db.corrupt-"), 1);
    EXPECT_TRUE(std::filesystem::exists(home.DataDir() / "prefs.db"));
}
