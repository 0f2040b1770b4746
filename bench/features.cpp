// The side windows in the main menu, headless. Targets: a frame of the roulette while its light runs costs
// a few microseconds of logic beyond the menu's own frame (the light swaps sprites and plays a tick on each
// step; the steps' few allocations are the sound player's); opening and closing each side window, its
// template loaded afresh as the board opens it, takes less than a frame (16 ms) in a release build.
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Input.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/system/Screen.h"
#include "game/features/DuBoJiRotate.h"
#include "game/features/ZhuanPanView.h"
#include "game/main/GameComponents.h"
#include "game/model/PlayerModel.h"
#include "game/ui/UIMgr.h"
#include "support/MenuRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

// The main menu with every lesson done, its side windows opened by name.
class Menu : public bench::MenuRun
{
public:
    static engine::Ref<game::UIBase> Open(const char* name)
    {
        return game::UIMgr::Instance().LoadUIByName(name, game::UIMgr::Instance().UIActive().TryGet(), false);
    }
};

void BM_MenuFrame(benchmark::State& state)
{
    Menu menu;
    menu.MeasureFrames(state);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

// The roulette open with its light running; a ring that has stopped is started again towards the next slot.
void BM_RouletteSpinningFrame(benchmark::State& state)
{
    Menu menu;
    engine::Ref<game::UIBase> window = Menu::Open("ZhuanPanView");
    menu.Frames(2);
    game::DuBoJiRotate& ring = *window->FindInChild<game::DuBoJiRotate>("Ring");
    std::int32_t target = 0;
    ring.StartRotate(target, {});
    long long allocations = 0;
    for (auto _ : state) {
        if (ring.State() == game::DuBoJiRotate::DuBoJiState::No) {
            state.PauseTiming();
            target = (target + 3) % 8;
            ring.StartRotate(target, {});
            state.ResumeTiming();
        }
        allocations += menu.Frame();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RouletteSpinningFrame)->Unit(benchmark::kMicrosecond);

// Opening a side window (its template loaded afresh, as the board opens it), its first frame, and closing it.
void BM_OpenAndCloseWindow(benchmark::State& state, const char* name)
{
    Menu menu;
    for (auto _ : state) {
        engine::Ref<game::UIBase> window = Menu::Open(name);
        menu.Frame();
        window->Close();
        menu.Frame();
    }
}
BENCHMARK_CAPTURE(BM_OpenAndCloseWindow, StaminaView, "StaminaView")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseWindow, SafeBoxView, "SafeBoxView")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseWindow, ZhuanPanView, "ZhuanPanView")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseWindow, TaskView, "TaskView")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseWindow, IAPView, "IAPView")->Unit(benchmark::kMillisecond);

} // namespace
