#include "ProgramScript.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using e2e::ProgramHome;
using e2e::ProgramResult;
using e2e::ReadAll;
using e2e::ScopedEnv;

namespace {

nlohmann::json Play(const ProgramHome& home, const std::string& name, const std::string& script,
                    const char* seconds)
{
    return e2e::PlayScript(home, name, script, seconds, e2e::Bot::Off);
}

double Gold(const nlohmann::json& state)
{
    return state.contains("gold") ? std::stod(state["gold"].get<std::string>()) : 0.0;
}

constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

} // namespace

// A new player's first lesson on a fresh data folder: the buy fills slot 1, the drag merges the two guns into
// gun 2 (announced by the new-gun window, closed once its content shows), and the play step's button starts
// a level.
TEST(BoardFlow, TheFirstLessonBuysMergesIntoGunTwoAndLeadsToPlay)
{
    ProgramHome home;
    const nlohmann::json state = Play(home, "lesson.json", R"([{"at": 0.5, "tap": "loginBtn"},
        {"at": 2.0, "tap": "btnBuyWeapon"}, {"at": 3.0, "drag": ["IdleWeapon0", "IdleWeapon1"]},
        {"at": 8.0, "tap": "NewWeaponWindow/View/btnBack"}, {"at": 8.5, "tap": "btnGame"}])",
                                      "10");
    EXPECT_EQ(state["board"], nlohmann::json::parse("[0,2,0,0,0,0,0,0,0,0,0,0]"));
    EXPECT_EQ(state["maxWeapon"], 2);
    EXPECT_EQ(state["currentWeapon"], 2);
    EXPECT_EQ(state["tutorial"]["guideHechengBtn"], true);
    EXPECT_EQ(state["tutorial"]["guideHecheng"], true);
    EXPECT_EQ(state["tutorial"]["guideHechengBtnSecond"], false);
    EXPECT_EQ(state["stamina"], 95) << "the play step spent a game's stamina";
    EXPECT_EQ(state["scene"], "BattleScene");
    // The new-gun window celebrated gun 2 and was closed before the play step.
    EXPECT_NE(ReadAll(home.DataDir() / "log.txt").find("NewWeaponWindow"), std::string::npos);
}

// The wall clock of the second start is ten minutes on (libfaketime): the board offers half its income for
// the 600 s away, and claiming pays it.
TEST(BoardFlow, ARestartAfterTenMinutesAwayOffersAndPaysTheOfflineEarnings)
{
    if (!std::filesystem::exists(kFakeTime)) {
        GTEST_SKIP() << "libfaketime is missing (scripts/setup installs the faketime package)";
    }
    ProgramHome home;
    const nlohmann::json first = Play(home, "first.json", R"([{"at": 0.5, "tap": "loginBtn"}])", "3");
    ASSERT_EQ(first["earnings"], "4");
    const ScopedEnv preload("LD_PRELOAD", kFakeTime);
    const ScopedEnv shift("FAKETIME", "+10m");
    const ScopedEnv monotonic("DONT_FAKE_MONOTONIC", "1");
    const char* asan = std::getenv("ASAN_OPTIONS");
    const ScopedEnv order("ASAN_OPTIONS",
                          std::string(asan ? asan : "") + ":verify_asan_link_order=0:detect_leaks=0");
    // The claim button exists only in the offline window: a run without it would fail its script.
    const nlohmann::json paid =
        Play(home, "claim.json", R"([{"at": 0.5, "tap": "loginBtn"}, {"at": 2.0, "tap": "btnClaim"}])", "3");
    EXPECT_EQ(paid["windows"], nlohmann::json::parse(R"(["PermanentView","IdleWeaponView"])"));
    // 4 coins a second at half rate for 600 s, beside the few seconds of income of the run itself.
    EXPECT_GE(Gold(paid), Gold(first) + 1200.0);
    EXPECT_LT(Gold(paid), Gold(first) + 1200.0 + 40.0);
}

// Every board button on a fresh board: each window opens and is closed again, the refusals answer with their
// toasts, and the game goes on in the main menu.
TEST(BoardFlow, NoBoardButtonStopsTheGame)
{
    ProgramHome home;
    const nlohmann::json state = Play(home, "buttons.json", R"([{"at": 0.5, "tap": "loginBtn"},
        {"at": 1.5, "tap": "btnTask"}, {"at": 1.7, "tap": "btnBack"}, {"at": 1.9, "tap": "btnZhuanPan"},
        {"at": 2.1, "tap": "btnBack"}, {"at": 2.3, "tap": "btnShop"}, {"at": 2.6, "tap": "ShopView/Panel/btnBack"},
        {"at": 2.8, "tap": "btnSelectWeapon"}, {"at": 3.1, "tap": "WeaponView/Panel/btnBack"},
        {"at": 3.3, "tap": "btnAddSpeed"}, {"at": 3.6, "tap": "Window_AddSpeed/Panel/btnClose"},
        {"at": 3.8, "tap": "btnSupply"},
        {"at": 4.3, "tap": "btnDiamond"}, {"at": 4.5, "tap": "btnClose"}, {"at": 4.7, "tap": "btnStamina"},
        {"at": 4.9, "tap": "btnClose"}, {"at": 5.1, "tap": "btnDelete"},
        {"at": 5.4, "tap": "btnBuyWeapon"}, {"at": 5.7, "tap": "btnBuyWeapon"}, {"at": 6.0, "tap": "btnBuyWeapon"},
        {"at": 6.3, "drag": ["IdleWeapon0", "btnDelete"]}])",
                                      "7");
    EXPECT_EQ(state["scene"], "MainMenu");
    EXPECT_EQ(state["windows"], nlohmann::json::parse(R"(["PermanentView","IdleWeaponView"])"));
    EXPECT_EQ(state["toasts"], nlohmann::json::parse(R"(["Unlock at LV.5","No fewer than five guns."])"));
    EXPECT_EQ(state["board"], nlohmann::json::parse("[1,1,1,1,0,0,0,0,0,0,0,0]"));
    const std::string log = ReadAll(home.DataDir() / "log.txt");
    EXPECT_EQ(log.find("Resources no ui:"), std::string::npos) << "every board button has its window";
}
