#include "engine/assets/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteStore.h"
#include "engine/system/Settings.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventName.h"
#include "game/model/ProductModel.h"
#include "game/net/NetWork.h"
#include "support/GameServer.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "support/TestSettings.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

enum Fault
{
    Down,
    Slow,
    Garbage,
    Healthy
};

void SetFault(testing_support::LocalHttpServer& http, Fault fault)
{
    http.ClearFaults();
    http.SetDown(fault == Down);
    if (fault == Slow) {
        http.SetSlow(5.0);
    }
    if (fault == Garbage) {
        http.SetGarbage(true);
    }
}

// The longest frame of a game that keeps queueing reports and one-shot messages while the server is down,
// slow (5 s replies), answers garbage, or is healthy. Frames are paced at 60 per second of real time, so
// transfers progress between them as in the program. Reported as counters (milliseconds); the aim is a
// longest frame under 2 ms whatever the server does.
void LongestFrame(benchmark::State& state)
{
    const auto fault = static_cast<Fault>(state.range(0));
    testing_support::GameServer server;
    testing_support::InstallSettings(server.SettingsJson(), "bench settings");
    engine::Resources::SetRoot(MF_BENCH_ASSETS_DIR);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    testing_support::TempFolder folder;
    auto previous =
        engine::PlayerPrefs::Install(std::make_unique<engine::SqliteStore>(folder.Path() / "prefs.db"));
    game::Dispatcher::ResetInstanceForTests();
    game::ProductModel::ResetInstanceForTests();

    double longest = 0.0;
    double total = 0.0;
    std::int64_t frames = 0;
    {
        testing_support::TestRuntime test;
        SetFault(server.Http(), fault);
        // The shop's catalogue is loaded at start-up in the game, before the area reply reaches it.
        game::ProductModel::Instance();
        game::NetWork::Instance();
        game::LevelArgs level;
        game::GunLevelArgs gun;
        for (auto _ : state) {
            // Two seconds of play: a level record and a one-shot report every tenth frame.
            for (int i = 0; i < 120; ++i) {
                const auto start = std::chrono::steady_clock::now();
                if (i % 10 == 0) {
                    level.levelid = i;
                    game::Dispatcher::Instance().Notify(game::EventName::PlayLevel, level);
                    game::Dispatcher::Instance().Notify(game::EventName::GunLevel, gun);
                }
                test.Frame();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
                longest = std::max(longest, ms);
                total += ms;
                ++frames;
                std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
            }
        }
        server.Http().ClearFaults();
        server.Http().SetDown(false);
    }
    state.counters["longest_ms"] = longest;
    state.counters["mean_ms"] = total / static_cast<double>(std::max<std::int64_t>(frames, 1));
    engine::PlayerPrefs::Install(std::move(previous));
    engine::Settings::Install(std::make_unique<engine::Settings>());
}
BENCHMARK(LongestFrame)
    ->ArgName("fault")
    ->Arg(Down)
    ->Arg(Slow)
    ->Arg(Garbage)
    ->Arg(Healthy)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
