#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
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

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 10000;

// How fast the level queue empties against the local game server: 10,000 records queued while the server is
// down, then the server comes up and frames run (unpaced) until every record was accepted. One record goes
// per answered request, at most one each third frame, so this is bounded by the round trip and the frame
// cadence.
void DrainLevelQueue(benchmark::State& state)
{
    testing_support::GameServer server;
    testing_support::InstallSettings(server.SettingsJson(), "bench settings");
    engine::Resources::SetRoot(MF_BENCH_ASSETS_DIR);
    engine::Log::SetStderrLevel(engine::LogLevel::Error);

    for (auto _ : state) {
        state.PauseTiming();
        testing_support::TempFolder folder;
        auto previous =
            engine::PlayerPrefs::Install(std::make_unique<engine::SqliteStore>(folder.Path() / "prefs.db"));
        game::Dispatcher::ResetInstanceForTests();
        game::ProductModel::ResetInstanceForTests();
        std::int64_t frames = 0;
        {
            testing_support::TestRuntime test;
            server.Http().SetDown(true);
            game::NetWork& net = game::NetWork::Instance();
            game::LevelArgs level;
            for (int i = 0; i < kRecords; ++i) {
                level.levelid = i;
                game::Dispatcher::Instance().Notify(game::EventName::PlayLevel, level);
            }
            server.Http().SetDown(false);
            server.Http().ClearRequests();
            state.ResumeTiming();
            while (!net.ReportLevelLog().Empty()) {
                test.Frame();
                ++frames;
            }
            state.PauseTiming();
        }
        engine::PlayerPrefs::Install(std::move(previous));
        state.counters["frames"] = static_cast<double>(frames);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    engine::Settings::Install(std::make_unique<engine::Settings>());
}
BENCHMARK(DrainLevelQueue)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
