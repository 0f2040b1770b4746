// One battle frame with twelve enemies walking their paths, checking their line of sight and firing at the
// player, all with their ray casts: the logic of the frame, without drawing. Target: at most 250 us a frame.
// The counter "allocs/frame" shows the heap allocations of a steady frame (target 0 once the pools are warm).
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EntityStateComponent.h"
#include "game/main/GameComponents.h"
#include "support/AllocationCounter.h"
#include "support/BattleRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kEnemies = bench::kBattleEnemies;

using bench::BattleRun;

// With MF_ALLOC_TRACE=N, the first N allocations of the counted frames print their call stacks on stderr.
void StartTrace()
{
    bench::TraceAllocations(bench::TraceCountAsked());
}

void BM_BattleFrameTwelveEnemies(benchmark::State& state)
{
    BattleRun run;
    auto battle = game::BattleManager::GetInstance();
    if (!battle || battle->EnemyNum() != kEnemies) {
        state.SkipWithError("the battle did not start with twelve enemies");
        return;
    }
    // Past the walks into the standing and shooting, with the marks and tracers of a few bursts made.
    for (int i = 0; i < 60 * 20; ++i) {
        run.runtime->Frame(kStep);
    }
    const long long before = bench::AllocationCount();
    bench::SetAllocationTrap(std::getenv("MF_TRAP_ALLOCS") != nullptr);
    StartTrace();
    for (auto _ : state) {
        run.runtime->Frame(kStep);
    }
    bench::TraceAllocations(0);
    bench::SetAllocationTrap(false);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["enemies"] = battle->EnemyNum();
}
BENCHMARK(BM_BattleFrameTwelveEnemies)->Unit(benchmark::kMicrosecond);

// The engine's own share: a frame of an empty scene in the same runtime set-up.
void BM_EmptySceneFrame(benchmark::State& state)
{
    std::unique_ptr<engine::KeyValueStore> previous =
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>());
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
    engine::SceneLoader::Install(*runtime);
    runtime->RegisterSceneBuilder("Empty", [](engine::Scene&, const std::string&) {});
    runtime->LoadScene("Empty");
    for (int i = 0; i < 10; ++i) {
        runtime->Frame(kStep);
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        runtime->Frame(kStep);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    runtime.reset();
    engine::PlayerPrefs::Install(std::move(previous));
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

// The same battle while its enemies still walk their paths (the first seconds of the turn).
void BM_BattleFrameTwelveEnemiesWalking(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BattleRun run;
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) {
            run.runtime->Frame(kStep);
        }
        state.PauseTiming();
        run.runtime.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_BattleFrameTwelveEnemiesWalking)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
