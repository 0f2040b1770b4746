#include "ProgramRun.h"
#include "engine/storage/SqliteStore.h"
#include "support/GameServer.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

using e2e::ProgramHome;
using e2e::ProgramResult;
using testing_support::GameServer;

namespace {

const std::string kPlayerInfo = "GeneralClientServer/playerInfoReport";
const std::string kSnapshots = "NetWork.ReportGameInfoData";

// The snapshot queue's counters in the program's store: records ever queued, and the first not yet accepted.
struct QueueCounters
{
    std::int32_t head = 0;
    std::int32_t tail = 0;
};

QueueCounters ReadCounters(const ProgramHome& home)
{
    engine::SqliteStore store(home.DataDir() / "prefs.db");
    return {store.GetInt(kSnapshots + ".head"), store.GetInt(kSnapshots + ".tail")};
}

// Marks the snapshots of the next run: the player's diamonds travel in every snapshot.
void SetDiamonds(const ProgramHome& home, std::int32_t diamonds)
{
    engine::SqliteStore store(home.DataDir() / "prefs.db");
    store.SetInt("m_Diamond", diamonds);
}

std::int32_t DiamondsOf(const testing_support::GameRequest& report)
{
    const nlohmann::json info = nlohmann::json::parse(report.Field("info"), nullptr, false);
    return info.is_object() ? info.value("Diamond", -1) : -1;
}

} // namespace

// Four runs of the headless game on one data folder, each reaching the main menu (which reports a snapshot
// every 60 s of game time and at quit): the server is down, then answers after 5 s, then answers garbage,
// then is healthy. Each run's snapshots carry the run's number as the diamond count. Nothing may be lost
// (every snapshot queued before the last run is accepted by its end) and the order must hold (the accepted
// run numbers never go down; a reply given up on at quit may bring one record twice).
TEST(NetFault, ReportsSurviveOutageSlownessAndGarbageInOrder)
{
    GameServer server;
    ProgramHome home;
    const auto settings = home.WriteFile("server.json", server.SettingsJson());
    const auto script = home.WriteFile("login.json", R"([{"at": 1.0, "tap": "loginBtn"}])");
    // A coarse step keeps the four runs short under the sanitizers; reports follow game time, not frames.
    const std::vector<std::string> run = {"--headless", "--seconds",     "130",        "--fps",          "20",
                                          "--script",   script.string(), "--settings", settings.string()};
    const std::vector<std::function<void()>> phases = {
        [&] { server.Http().SetDown(true); },
        [&] {
            server.Http().SetDown(false);
            server.Http().SetSlow(5.0);
        },
        [&] {
            server.Http().ClearFaults();
            server.Http().SetGarbage(true);
        },
        [&] { server.Http().ClearFaults(); },
    };

    std::vector<QueueCounters> after;
    std::map<std::int32_t, std::int32_t> queuedByRun;
    for (std::size_t phase = 0; phase < phases.size(); ++phase) {
        const auto runNumber = static_cast<std::int32_t>(phase + 1);
        phases[phase]();
        std::filesystem::create_directories(home.DataDir());
        SetDiamonds(home, runNumber);
        const std::size_t acceptedBefore = server.Accepted(kPlayerInfo).size();
        const ProgramResult result = home.Run(run);
        ASSERT_EQ(result.exitCode, 0) << "run " << runNumber << ":\n" << result.err;
        after.push_back(ReadCounters(home));
        const std::int32_t before = phase == 0 ? 0 : after[phase - 1].tail;
        queuedByRun[runNumber] = after.back().tail - before;
        EXPECT_GE(queuedByRun[runNumber], 2)
            << "run " << runNumber << " reported too little to show anything";
        if (phase == 0) {
            EXPECT_EQ(server.ReceivedCount(), 0u) << "the server was down";
            EXPECT_EQ(after.back().head, 0);
        }
        if (phase == 2) {
            EXPECT_EQ(server.Accepted(kPlayerInfo).size(), acceptedBefore) << "garbage is no acceptance";
            EXPECT_EQ(after.back().head, after[1].head) << "a garbled answer removed a record";
        }
    }

    // Nothing lost: every snapshot queued before the healthy run was accepted in it.
    EXPECT_GE(after[3].head, after[2].tail);
    const auto accepted = server.Accepted(kPlayerInfo);
    std::map<std::int32_t, std::int32_t> acceptedByRun;
    std::int32_t previous = 0;
    for (const auto& report : accepted) {
        const std::int32_t runNumber = DiamondsOf(report);
        EXPECT_GE(runNumber, previous)
            << "a snapshot of run " << runNumber << " came after one of run " << previous;
        previous = runNumber;
        ++acceptedByRun[runNumber];
    }
    for (std::int32_t runNumber = 1; runNumber <= 3; ++runNumber) {
        EXPECT_GE(acceptedByRun[runNumber], queuedByRun[runNumber])
            << "snapshots of run " << runNumber << " lost";
    }
    // The last run's own snapshots went too, but for those queued as it ended.
    EXPECT_GE(acceptedByRun[4] + (after[3].tail - after[3].head), queuedByRun[4]);
    for (const auto& report : server.Received()) {
        EXPECT_TRUE(report.signatureOk) << report.message;
        EXPECT_EQ(report.fieldError, "") << report.message;
    }
}
