#include "ProgramRun.h"
#include "engine/storage/SqliteStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

TEST(HostileInput, ADamagedStoredCoinAmountStopsTheStartNamingTheKeyAndTheStore)
{
    ProgramHome home;
    const std::filesystem::path prefs = home.DataDir() / "prefs.db";
    StoreText(prefs, "m_Gold", "12x34");

    const auto script = home.WriteFile("login.json", R"([{"at": 1.0, "tap": "loginBtn"}])");
    ProgramResult result = home.Run({"--headless", "--seconds", "30", "--state", "--script", script.string()});

    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_THAT(result.err, HasSubstr("\"m_Gold\""));
    EXPECT_THAT(result.err, HasSubstr(prefs.string()));
    EXPECT_EQ(StoredText(prefs, "m_Gold"), "12x34");
    // The failed run still reports its state, with what stopped it.
    const nlohmann::json state = nlohmann::json::parse(result.out, nullptr, false);
    ASSERT_TRUE(state.is_object()) << result.out;
    ASSERT_TRUE(state.contains("error")) << result.out;
    EXPECT_THAT(state["error"].get<std::string>(), HasSubstr("m_Gold"));
    // It stopped when the main menu loaded the player, not at the end of its time.
    EXPECT_LT(state.value("time", 99.0), 10.0) << result.out;
}
