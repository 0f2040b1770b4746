// The merge board in the main menu, headless. Targets: one frame with a full board (twelve guns ticking and
// popping coins, the income routine, the counters animating) takes at most 25 us of logic; a merge, from
// the finger's press to the merge-done callback, allocates nothing in the frames between the press and the
// release and in the frames of the animation. The empty menu's frame is the baseline: what the engine's
// frame allocates on its own (its frame hooks copy their lists) is in every figure.
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/system/Screen.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiLocator.h"
#include "game/board/IdleWeapon.h"
#include "game/board/IdleWeaponView.h"
#include "game/main/GameComponents.h"
#include "game/session/GameManager.h"
#include "game/model/PlayerModel.h"
#include "game/model/WeaponModel.h"
#include "support/MenuRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

// The main menu with every lesson done and the board laid out as `ids`, driven by the finger.
class Menu : public bench::MenuRun
{
public:
    explicit Menu(const std::vector<std::int32_t>& ids) : MenuRun(ids) {}

    long long Pointer(engine::PointerAction action, glm::vec2 window)
    {
        engine::PointerEvent event;
        event.Action = action;
        event.WindowPosition = window;
        engine::Input::Queue(event);
        return Frame();
    }

    static glm::vec2 WindowPoint(const char* name)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find(name);
        return engine::Input::ScreenToWindow(engine::UiLocator::Locate(*object).value_or(glm::vec2(0.0f)));
    }
};

void BM_FullBoardMenuFrame(benchmark::State& state)
{
    Menu menu({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    menu.MeasureFrames(state);
}
BENCHMARK(BM_FullBoardMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyBoardMenuFrame(benchmark::State& state)
{
    Menu menu({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    menu.MeasureFrames(state);
}
BENCHMARK(BM_EmptyBoardMenuFrame)->Unit(benchmark::kMicrosecond);

// One merge of two guns of level 3, then the board is laid out again for the next round. The counters are the
// allocations of the frames of each stage.
void BM_MergeFromPressToDone(benchmark::State& state)
{
    Menu menu({3, 3, 1, 2, 4, 5, 6, 7});
    const glm::vec2 a = Menu::WindowPoint("IdleWeapon0");
    const glm::vec2 b = Menu::WindowPoint("IdleWeapon1");
    long long press = 0;
    long long drag = 0;
    long long release = 0;
    long long animation = 0;
    long long rounds = 0;
    for (auto _ : state) {
        press += menu.Pointer(engine::PointerAction::Down, a);
        // The first move of the press takes the drag start; count the moves after it.
        menu.Pointer(engine::PointerAction::Move, a + (b - a) * 0.1f);
        for (int i = 2; i <= 10; ++i) {
            drag += menu.Pointer(engine::PointerAction::Move, a + (b - a) * (static_cast<float>(i) / 10.0f));
        }
        release += menu.Pointer(engine::PointerAction::Up, b);
        // The frame that starts the flight's tweens, then the flight itself (0.3 s).
        menu.Frame();
        for (int i = 0; i < 16; ++i) {
            animation += menu.Frame();
        }
        menu.Frames(4);
        state.PauseTiming();
        game::IdleWeaponView& board = *game::GameManager::Instance().m_IdleWeaponView;
        board.Slot(0).WeaponComeIn(3);
        board.Slot(1).WeaponComeIn(3);
        menu.Frames(2);
        state.ResumeTiming();
        ++rounds;
    }
    const double n = static_cast<double>(rounds);
    state.counters["press"] = benchmark::Counter(static_cast<double>(press) / n);
    state.counters["drag/frame"] = benchmark::Counter(static_cast<double>(drag) / n / 9.0);
    state.counters["release"] = benchmark::Counter(static_cast<double>(release) / n);
    state.counters["anim/frame"] = benchmark::Counter(static_cast<double>(animation) / n / 16.0);
}
BENCHMARK(BM_MergeFromPressToDone)->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace
