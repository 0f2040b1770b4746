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
#include "game/core/GameComponents.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

std::atomic<long long> s_allocations{0};
// With MF_TRAP_ALLOCS set, each counted allocation of the timed frames stops under a debugger.
std::atomic<bool> s_trap{false};

} // namespace

// Counts every allocation of the program; only the difference over the timed frames is reported.
void* operator new(std::size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
    if (s_trap.load(std::memory_order_relaxed)) {
        std::raise(SIGTRAP);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kEnemies = 12;

// The player at the start of map 001, twelve enemies in one turn on the paths of its first two waves.
std::string TwelveEnemyScript()
{
    std::string text = "[1]\nID=\"1\"\nLevelID=\"10001\"\nRound=1\nOrder=1\nActorID=\"player\"\nPathID=1\n\n";
    const int paths[kEnemies] = {11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26};
    for (int i = 0; i < kEnemies; ++i) {
        const std::string id = std::to_string(i + 2);
        text += "[" + id + "]\nID=\"" + id + "\"\nLevelID=\"10001\"\nRound=1\nOrder=1\nActorID=\"" +
                (i % 3 == 0 ? "1002" : "1001") + "\"\nPathID=" + std::to_string(paths[i]) + "\n\n";
    }
    return text;
}

struct BattleRun
{
    BattleRun() : previous(engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>()))
    {
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::Resources::Reset();
        engine::Resources::SetRoot(MF_BENCH_ASSETS_DIR);
        engine::Resources::AddMemoryFile("Datas/QZLevelData.txt", TwelveEnemyScript());
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
        engine::SceneLoader::Install(*runtime);
        runtime->LoadScene("BattleScene");
        for (int i = 0; i < 60; ++i) {
            runtime->Frame(kStep);
        }
        // The player outlasts any run of the benchmark.
        if (auto battle = game::BattleManager::GetInstance()) {
            battle->GetPlayer()->GetComponent<game::EntityStateComponent>()->InitData(1 << 30, 12);
        }
    }
    ~BattleRun()
    {
        runtime.reset();
        engine::Resources::Reset();
        engine::PlayerPrefs::Install(std::move(previous));
    }

    std::unique_ptr<engine::KeyValueStore> previous;
    std::unique_ptr<engine::Runtime> runtime;
};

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
    const long long before = s_allocations.load();
    s_trap = std::getenv("MF_TRAP_ALLOCS") != nullptr;
    for (auto _ : state) {
        run.runtime->Frame(kStep);
    }
    s_trap = false;
    state.counters["allocs/frame"] =
        static_cast<double>(s_allocations.load() - before) / static_cast<double>(state.iterations());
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
    const long long before = s_allocations.load();
    for (auto _ : state) {
        runtime->Frame(kStep);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(s_allocations.load() - before) / static_cast<double>(state.iterations());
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
