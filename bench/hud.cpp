// The battle HUD over a battle of twelve enemies: the whole frame with the HUD, its twelve arrows at the
// screen edges and the second camera kept in step (target: the whole frame under 250 us), and a frame in
// which an enemy is hit, so a damage number and a health bar come from their pools. The counter
// "allocs/frame" shows the heap allocations of a steady frame (target 0 for the HUD's arrows, numbers and
// bars once warm).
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
#include "game/battle/GameView.h"
#include "game/battle/HealthComponent.h"
#include "game/battle/LocationIndicator.h"
#include "game/core/BattleArgs.h"
#include "game/core/Dispatcher.h"
#include "game/core/GameComponents.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long long> s_allocations{0};

} // namespace

// Counts every allocation of the program; only the difference over the timed frames is reported.
void* operator new(std::size_t size)
{
    s_allocations.fetch_add(1, std::memory_order_relaxed);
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

// Every arrow of the HUD shown, as when all twelve enemies are out of sight.
void ShowAllArrows(const std::vector<engine::Ref<game::LocationIndicator>>& arrows)
{
    for (const auto& arrow : arrows) {
        if (arrow) {
            arrow->SetShowing(false);
        }
    }
}

void BM_HudFrameTwelveEnemiesAllArrows(benchmark::State& state)
{
    BattleRun run;
    auto battle = game::BattleManager::GetInstance();
    if (!battle || battle->EnemyNum() != kEnemies || !engine::Object::FindObjectOfType<game::GameView>()) {
        state.SkipWithError("the battle did not start with twelve enemies and its HUD");
        return;
    }
    for (int i = 0; i < 60 * 20; ++i) {
        run.runtime->Frame(kStep);
    }
    const std::vector<engine::Ref<game::LocationIndicator>> arrows =
        engine::Object::FindObjectsOfType<game::LocationIndicator>(true);
    for (int i = 0; i < 10; ++i) {
        ShowAllArrows(arrows);
        run.runtime->Frame(kStep);
    }
    const long long before = s_allocations.load();
    for (auto _ : state) {
        ShowAllArrows(arrows);
        run.runtime->Frame(kStep);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(s_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["arrows"] = static_cast<double>(arrows.size());
}
BENCHMARK(BM_HudFrameTwelveEnemiesAllArrows)->Unit(benchmark::kMicrosecond);

// The same battle frame with the HUD switched off: the difference to the frame above is the HUD's share.
void BM_BattleFrameWithoutHud(benchmark::State& state)
{
    BattleRun run;
    const engine::Ref<game::GameView> hud = engine::Object::FindObjectOfType<game::GameView>();
    if (!hud) {
        state.SkipWithError("the battle did not open its HUD");
        return;
    }
    for (int i = 0; i < 60 * 20; ++i) {
        run.runtime->Frame(kStep);
    }
    hud->gameObject().SetActive(false);
    for (int i = 0; i < 10; ++i) {
        run.runtime->Frame(kStep);
    }
    const long long before = s_allocations.load();
    for (auto _ : state) {
        run.runtime->Frame(kStep);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(s_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleFrameWithoutHud)->Unit(benchmark::kMicrosecond);

// One "HPChange" on a living enemy: its damage number and health bar from their pools, and the frame after.
void BM_HudHitFeedback(benchmark::State& state)
{
    BattleRun run;
    auto battle = game::BattleManager::GetInstance();
    if (!battle || battle->EnemyNum() != kEnemies) {
        state.SkipWithError("the battle did not start with twelve enemies");
        return;
    }
    const auto bodies = engine::Object::FindObjectsOfType<game::HealthComponent>();
    engine::Ref<engine::GameObject> enemy;
    for (const auto& body : bodies) {
        if (body->gameObject().CompareTag("TAG_ENEMY")) {
            enemy = engine::Ref<engine::GameObject>(body->gameObject());
            break;
        }
    }
    if (!enemy) {
        state.SkipWithError("no enemy body to hit");
        return;
    }
    game::DamageArgs da;
    da.HP = 100;
    da.damageBeforeHP = 100;
    da.damageLaterHP = 90;
    da.damageGo = enemy;
    // Warm: the pools fill up to what a burst of hits keeps alive.
    for (int i = 0; i < 60 * 3; ++i) {
        game::Dispatcher::Instance().Notify("HPChange", da);
        run.runtime->Frame(kStep);
    }
    const long long before = s_allocations.load();
    for (auto _ : state) {
        game::Dispatcher::Instance().Notify("HPChange", da);
        run.runtime->Frame(kStep);
    }
    state.counters["allocs/frame"] =
        static_cast<double>(s_allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HudHitFeedback)->Unit(benchmark::kMicrosecond);

} // namespace
