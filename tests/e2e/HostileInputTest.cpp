#include "ProgramRun.h"
#include "engine/storage/SqliteStore.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <unistd.h>

using e2e::ProgramHome;
using e2e::ProgramResult;
using testing::HasSubstr;

namespace {

void StoreText(const std::filesystem::path& file, const std::string& key, const std::string& value)
{
    std::filesystem::create_directories(file.parent_path());
    engine::SqliteStore store(file);
    store.SetString(key, value);
}

std::string StoredText(const std::filesystem::path& file, const std::string& key)
{
    engine::SqliteStore store(file);
    return store.GetString(key, "<missing>");
}

} // namespace

TEST(HostileInput, ADamagedStoredValueStopsTheStartNamingTheKeyAndTheStore)
{
    struct Case
    {
        const char* key;
        const char* stored;
    };
    // The coins (read by the player model) and the board (read by the weapon model, in its own form).
    for (const Case& c : {Case{"m_Gold", "12x34"}, Case{"m_IdleWeaponIDs", "1,x,0"}}) {
        SCOPED_TRACE(c.key);
        ProgramHome home;
        const std::filesystem::path prefs = home.DataDir() / "prefs.db";
        StoreText(prefs, c.key, c.stored);

        const auto script = home.WriteFile("login.json", R"([{"at": 1.0, "tap": "loginBtn"}])");
        ProgramResult result =
            home.Run({"--headless", "--seconds", "30", "--state", "--script", script.string()});

        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_THAT(result.err, HasSubstr(std::string("\"") + c.key + "\""));
        EXPECT_THAT(result.err, HasSubstr(prefs.string()));
        EXPECT_EQ(StoredText(prefs, c.key), c.stored);
        // The failed run still reports its state, with what stopped it.
        const nlohmann::json state = nlohmann::json::parse(result.out, nullptr, false);
        ASSERT_TRUE(state.is_object()) << result.out;
        ASSERT_TRUE(state.contains("error")) << result.out;
        EXPECT_THAT(state["error"].get<std::string>(), HasSubstr(c.key));
        // It stopped when the main menu loaded the models, not at the end of its time.
        EXPECT_LT(state.value("time", 99.0), 10.0) << result.out;
    }
}

TEST(HostileInput, ASecondGameOnTheSameDataFolderSaysSoAndTouchesNothing)
{
    ProgramHome home;
    std::filesystem::create_directories(home.DataDir());
    // The first game, as far as the second can tell.
    const int held = ::open((home.DataDir() / "mergefire.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ProgramResult second = home.Run({"--headless", "--seconds", "1", "--state"});
    EXPECT_NE(second.exitCode, 0);
    EXPECT_THAT(second.err, HasSubstr("already running on the data folder " + home.DataDir().string()));
    EXPECT_FALSE(std::filesystem::exists(home.DataDir() / "prefs.db"));
    EXPECT_FALSE(std::filesystem::exists(home.DataDir() / "log.txt"));
    EXPECT_THAT(second.out, HasSubstr("already running"));

    ::close(held);
    ProgramResult after = home.Run({"--headless", "--seconds", "1"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

TEST(HostileInput, DeeplyNestedOrHugeSettingsStopTheStartWithTheFileAndPlace)
{
    ProgramHome home;
    const std::string nested = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    for (const std::string& text : {nested, std::string("{\"http\": {\"timeout\": 1e999}}")}) {
        const auto file = home.WriteFile("hostile-settings.json", text);
        ProgramResult result = home.Run({"--headless", "--seconds", "1", "--settings", file.string()});
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_THAT(result.err, HasSubstr(file.string() + ": line 1, column "));
    }
}
