// Heap allocations of one steady headless frame, render phase included (the null renderer and the render
// layers, as `--headless` runs them): the main menu as a new player sees it, the main menu with a full board,
// and a battle. Each scene is warmed up first; the counter "allocs/frame" is the figure. Target: 0 for each.
// With MF_ALLOC_TRACE set, the first allocations of the counted frames print their call stacks on stderr,
// to find where a new one comes from.
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EntityStateComponent.h"
#include "game/main/GameComponents.h"
#include "game/model/PlayerModel.h"
#include "game/model/WeaponModel.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWarmUpFrames = 600;

// A game run as `--headless` makes it, without a window: the runtime, the headless platform (null renderer
// and audio, its frame hooks) and an in-memory store.
class HeadlessGame
{
public:
    HeadlessGame() : m_Previous(engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>()))
    {
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::Resources::Reset();
        engine::Resources::SetRoot(MF_BENCH_ASSETS_DIR);
        m_Runtime = std::make_unique<engine::Runtime>();
        engine::HeadlessConfig config;
        m_Platform = std::make_unique<engine::HeadlessPlatform>(*m_Runtime, config);
        engine::SceneLoader::Install(*m_Runtime);
    }
    ~HeadlessGame()
    {
        m_Platform.reset();
        m_Runtime.reset();
        engine::Resources::Reset();
        engine::PlayerPrefs::Install(std::move(m_Previous));
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Load(const std::string& scene, int frames = kWarmUpFrames)
    {
        engine::SceneManager::LoadScene(scene);
        Frames(frames);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_Platform->StepFrame();
        }
    }

    void Measure(benchmark::State& state)
    {
        const long long before = bench::AllocationCount();
        bench::TraceAllocations(bench::TraceCountAsked());
        for (auto _ : state) {
            m_Platform->StepFrame();
        }
        bench::TraceAllocations(0);
        state.counters["allocs/frame"] =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
        // The size of what the frame draws, so a change of the figures above can be told from a bigger
        // screen.
        if (const auto* renderer = dynamic_cast<const engine::NullRenderer*>(&engine::Graphics::Renderer())) {
            std::size_t vertices = 0;
            for (const engine::UiDrawList& list : renderer->LastUi()) {
                vertices += list.Vertices().size();
            }
            state.counters["ui lists"] = static_cast<double>(renderer->LastUi().size());
            state.counters["ui vertices"] = static_cast<double>(vertices);
        }
    }

private:
    std::unique_ptr<engine::KeyValueStore> m_Previous;
    std::unique_ptr<engine::Runtime> m_Runtime;
    std::unique_ptr<engine::HeadlessPlatform> m_Platform;
};

void LessonsDone()
{
    game::PlayerModel& player = game::PlayerModel::Instance();
    player.SetGuideHechengBtn(true);
    player.SetGuideHecheng(true);
    player.SetGuideHechengBtn_Second(true);
    player.SetGuideHecheng_Second(true);
}

void BM_MainMenuFrame(benchmark::State& state)
{
    HeadlessGame game;
    game.Load("MainMenu");
    game.Measure(state);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_FullBoardFrame(benchmark::State& state)
{
    HeadlessGame game;
    LessonsDone();
    game::WeaponModel& weapons = game::WeaponModel::Instance();
    for (std::int32_t slot = 0; slot < 12; ++slot) {
        weapons.SetIdleWeaponID(slot, slot + 1);
    }
    for (std::int32_t id = 2; id <= 12; ++id) {
        weapons.UnlockedCar(id);
    }
    game.Load("MainMenu");
    game.Measure(state);
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMicrosecond);

// The first level's first turn, with the player made to outlast the run: the enemies walk in, stand and
// shoot, and the marks and tracers of their bursts come and go.
void BM_BattleFrame(benchmark::State& state)
{
    HeadlessGame game;
    LessonsDone();
    game.Load("BattleScene", 60);
    auto battle = game::BattleManager::GetInstance();
    if (!battle || !battle->GetPlayer()) {
        state.SkipWithError("the battle did not start");
        return;
    }
    battle->GetPlayer()->GetComponent<game::EntityStateComponent>()->InitData(1 << 30, 12);
    game.Frames(60 * 20);
    game.Measure(state);
    state.counters["enemies"] = battle->EnemyNum();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
