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
#include "game/main/GameComponents.h"
#include "support/AllocationCounter.h"
#include "support/BattleRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kEnemies = bench::kBattleEnemies;

using bench::BattleRun;

// With MF_ALLOC_TRACE=N, the first N allocations of the counted frames print their call stacks on stderr.
void StartTrace()
{
    bench::TraceAllocations(bench::TraceCountAsked());
}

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
        engine::Object::FindObjectsOfType<game::LocationIndicator>(engine::Inactive::Include);
    for (int i = 0; i < 10; ++i) {
        ShowAllArrows(arrows);
        run.runtime->Frame(kStep);
    }
    const long long before = bench::AllocationCount();
    StartTrace();
    for (auto _ : state) {
        ShowAllArrows(arrows);
        run.runtime->Frame(kStep);
    }
    bench::TraceAllocations(0);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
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
    const long long before = bench::AllocationCount();
    StartTrace();
    for (auto _ : state) {
        run.runtime->Frame(kStep);
    }
    bench::TraceAllocations(0);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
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
    // Warm as the other battle frames do (the player's first bursts fill the flash, tracer and sound pools),
    // then the damage number and health bar pools fill up to what a burst of hits keeps alive.
    for (int i = 0; i < 60 * 20; ++i) {
        run.runtime->Frame(kStep);
    }
    for (int i = 0; i < 60 * 3; ++i) {
        game::Dispatcher::Instance().Notify("HPChange", da);
        run.runtime->Frame(kStep);
    }
    const long long before = bench::AllocationCount();
    StartTrace();
    for (auto _ : state) {
        game::Dispatcher::Instance().Notify("HPChange", da);
        run.runtime->Frame(kStep);
    }
    bench::TraceAllocations(0);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HudHitFeedback)->Unit(benchmark::kMicrosecond);

} // namespace
