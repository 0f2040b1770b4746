#include "ProgramScript.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using e2e::ProgramHome;
using e2e::ProgramResult;
using e2e::ScopedEnv;

namespace {

constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

nlohmann::json Play(const ProgramHome& home, const std::string& name, const std::string& script,
                    const char* seconds)
{
    return e2e::PlayScript(home, name, script, seconds, e2e::Bot::Off);
}

// The wall clock of the child runs moved on by `shift` (libfaketime's FAKETIME, such as "+1d").
class ShiftedClock
{
public:
    explicit ShiftedClock(const std::string& shift)
        : m_Preload("LD_PRELOAD", kFakeTime), m_Shift("FAKETIME", shift),
          m_Monotonic("DONT_FAKE_MONOTONIC", "1"), m_Asan("ASAN_OPTIONS", AsanOptions())
    {
    }

private:
    static std::string AsanOptions()
    {
        const char* asan = std::getenv("ASAN_OPTIONS");
        return std::string(asan ? asan : "") + ":verify_asan_link_order=0:detect_leaks=0";
    }

    ScopedEnv m_Preload;
    ScopedEnv m_Shift;
    ScopedEnv m_Monotonic;
    ScopedEnv m_Asan;
};

std::vector<int> TaskIds(const nlohmann::json& state)
{
    std::vector<int> ids;
    for (const nlohmann::json& task : state["tasks"]) {
        ids.push_back(task["id"].get<int>());
    }
    return ids;
}

// The first run's script: a pack that the desktop cannot sell, then a roulette spin claimed at its end.
constexpr const char* kFirstRun = R"([{"at": 0.5, "tap": "loginBtn"},
    {"at": 1.0, "tap": "btnDiamond"}, {"at": 1.5, "tap": "IAPItem10001/btnClick"}, {"at": 2.0, "tap": "btnClose"},
    {"at": 2.5, "tap": "btnZhuanPan"}, {"at": 3.0, "tap": "btnReward"}, {"at": 15.0, "tap": "btnClaim"}])";

} // namespace

// A new player on a fresh data folder: the shop's pack fails with the desktop's toast and the shop still
// closes; a spin lights its way to a prize, the claim closes the roulette and the spin is counted.
TEST(FeatureFlow, AFreshPlayerSpinsTheRouletteAndTheShopStaysClosable)
{
    ProgramHome home;
    const nlohmann::json state = Play(home, "first.json", kFirstRun, "16");
    EXPECT_EQ(state["scene"], "MainMenu");
    EXPECT_EQ(state["windows"], nlohmann::json::parse(R"(["PermanentView","IdleWeaponView"])"));
    EXPECT_EQ(state["toasts"], nlohmann::json::parse(R"(["Store unavailable."])"));
    EXPECT_EQ(state["zhuanPanAdNum"], 1);
    EXPECT_EQ(state["taskDay"], 1);
    EXPECT_EQ(TaskIds(state), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(state["verification"], 0) << "nothing was paid";
}

// The next day (shifted wall clock) brings the second day's tasks and a fresh spin count; the day's spin
// completes "Spin the wheel once", whose 30 diamonds are collected once (the row then shows its collected
// mark in place of the button). The day after draws new tasks.
TEST(FeatureFlow, TheNextDaysBringNewTasksAndASpinTaskIsCollectedOnce)
{
    if (!std::filesystem::exists(kFakeTime)) {
        GTEST_SKIP() << "libfaketime is missing (scripts/setup installs the faketime package)";
    }
    ProgramHome home;
    const nlohmann::json first = Play(home, "first.json", kFirstRun, "16");
    ASSERT_EQ(first["zhuanPanAdNum"], 1);
    const int diamondsBefore = first["diamond"].get<int>();
    {
        const ShiftedClock nextDay("+1d");
        const nlohmann::json opened =
            Play(home, "look.json", R"([{"at": 0.5, "tap": "loginBtn"}, {"at": 1.5, "tap": "btnClaim"},
                {"at": 2.0, "tap": "btnTask"}])",
                 "3");
        EXPECT_EQ(opened["taskDay"], 2);
        EXPECT_EQ(TaskIds(opened), (std::vector<int>{3, 4, 5}));
        EXPECT_EQ(opened["zhuanPanAdNum"], 0) << "the spin count is per day";
        EXPECT_EQ(opened["windows"],
                  nlohmann::json::parse(R"(["PermanentView","IdleWeaponView","TaskView"])"));

        const nlohmann::json collected = Play(home, "collect.json", R"([{"at": 0.5, "tap": "loginBtn"},
            {"at": 1.0, "tap": "btnZhuanPan"}, {"at": 1.5, "tap": "btnReward"}, {"at": 14.0, "tap": "btnClaim"},
            {"at": 15.0, "tap": "btnTask"}, {"at": 16.0, "tap": "TaskItem1/btnGet"}, {"at": 17.0, "tap": "btnClaim"},
            {"at": 17.5, "tap": "TaskItem1/goGeted"}])",
                                              "18");
        ASSERT_EQ(collected["tasks"].size(), 3u);
        EXPECT_EQ(collected["tasks"][1]["id"], 4);
        EXPECT_EQ(collected["tasks"][1]["collected"], true);
        EXPECT_EQ(collected["zhuanPanAdNum"], 1);
        // The roulette's prize may be diamonds too; the task's 30 come on top, once.
        EXPECT_GE(collected["diamond"].get<int>(), diamondsBefore + 30);
        EXPECT_LE(collected["diamond"].get<int>(), diamondsBefore + 30 + 100);
    }
    const ShiftedClock dayThree("+2d");
    const nlohmann::json third = Play(home, "third.json", R"([{"at": 0.5, "tap": "loginBtn"}])", "2");
    EXPECT_EQ(third["taskDay"], 3);
    ASSERT_EQ(third["tasks"].size(), 3u);
    for (const int id : TaskIds(third)) {
        EXPECT_GE(id, 6) << "from the third day on the tasks are drawn from the pools";
    }
}
