// The merge board in the main menu, headless. Targets: one frame with a full board (twelve guns ticking and
// popping coins, the income routine, the counters animating) takes at most 25 us of logic; a merge, from
// the finger's press to the merge-done callback, allocates nothing in any of its frames once warm. The empty
// menu's frame is the baseline: what the engine's frame allocates on its own is in every figure. The drag
// benchmarks report an error when a counted drag frame allocates; MF_ALLOC_TRACE=N prints the first N
// allocations of each counted stage (the merge's press, drag, release and flight; the held drag's frames)
// as call stacks on stderr.
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/system/Screen.h"
#include "engine/ui/UiLocator.h"
#include "game/board/IdleWeapon.h"
#include "game/board/IdleWeaponView.h"
#include "game/main/GameComponents.h"
#include "game/model/PlayerModel.h"
#include "game/model/WeaponModel.h"
#include "game/session/GameManager.h"
#include "support/AllocationCounter.h"
#include "support/MenuRun.h"

#include <benchmark/benchmark.h>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// Merges the benchmarks run before they count: the first merge loads the merged gun's art, and the coin pops
// of the guns' income fill their pool over the first seconds.
constexpr int kWarmUpMerges = 8;
// Frames of a merge's drag after the one that takes the drag start.
constexpr int kDragFrames = 9;

// The allocations of each stage of one merge.
struct MergeAllocations
{
    long long Press = 0;
    long long Drag = 0;
    long long Release = 0;
    long long Animation = 0;
};

// The guns of level 3 at `a` merged onto `b`, the finger's press to the flight's end; `trace` allocations of
// each counted stage print their call stacks.
MergeAllocations MergeOnce(Menu& menu, glm::vec2 a, glm::vec2 b, int trace)
{
    MergeAllocations counts;
    bench::TraceAllocations(trace);
    counts.Press = menu.Pointer(engine::PointerAction::Down, a);
    bench::TraceAllocations(0);
    // The first move of the press takes the drag start; count the moves after it.
    menu.Pointer(engine::PointerAction::Move, a + (b - a) * 0.1f);
    bench::TraceAllocations(trace);
    for (int i = 1; i <= kDragFrames; ++i) {
        const float along = 0.1f + 0.9f * static_cast<float>(i) / static_cast<float>(kDragFrames);
        counts.Drag += menu.Pointer(engine::PointerAction::Move, a + (b - a) * along);
    }
    bench::TraceAllocations(trace);
    counts.Release = menu.Pointer(engine::PointerAction::Up, b);
    bench::TraceAllocations(0);
    // The frame that starts the flight's tweens, then the flight itself (0.3 s).
    menu.Frame();
    bench::TraceAllocations(trace);
    for (int i = 0; i < 16; ++i) {
        counts.Animation += menu.Frame();
    }
    bench::TraceAllocations(0);
    menu.Frames(4);
    return counts;
}

// The two merged slots get their guns of level 3 back.
void RefillPair(Menu& menu)
{
    game::IdleWeaponView& board = *game::GameManager::Instance().m_IdleWeaponView;
    board.Slot(0).WeaponComeIn(3);
    board.Slot(1).WeaponComeIn(3);
    menu.Frames(2);
}

// One merge of two guns of level 3, then the board is laid out again for the next round. The counters are the
// allocations of the frames of each stage, once warmed up; the drag frames must allocate nothing.
void BM_MergeFromPressToDone(benchmark::State& state)
{
    Menu menu({3, 3, 1, 2, 4, 5, 6, 7});
    const glm::vec2 a = Menu::WindowPoint("IdleWeapon0");
    const glm::vec2 b = Menu::WindowPoint("IdleWeapon1");
    for (int i = 0; i < kWarmUpMerges; ++i) {
        MergeOnce(menu, a, b, 0);
        RefillPair(menu);
    }
    const int trace = bench::TraceCountAsked();
    MergeAllocations total;
    long long rounds = 0;
    for (auto _ : state) {
        const MergeAllocations counts = MergeOnce(menu, a, b, rounds == 0 ? trace : 0);
        total.Press += counts.Press;
        total.Drag += counts.Drag;
        total.Release += counts.Release;
        total.Animation += counts.Animation;
        state.PauseTiming();
        RefillPair(menu);
        state.ResumeTiming();
        ++rounds;
    }
    const double n = static_cast<double>(rounds);
    state.counters["press"] = benchmark::Counter(static_cast<double>(total.Press) / n);
    state.counters["drag/frame"] = benchmark::Counter(static_cast<double>(total.Drag) / n / kDragFrames);
    state.counters["release"] = benchmark::Counter(static_cast<double>(total.Release) / n);
    state.counters["anim/frame"] = benchmark::Counter(static_cast<double>(total.Animation) / n / 16.0);
    if (total.Drag != 0) {
        const std::string error = "the drag frames of a merge allocated " + std::to_string(total.Drag) +
                                  " times (MF_ALLOC_TRACE=N shows where)";
        state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_MergeFromPressToDone)->Unit(benchmark::kMicrosecond)->Iterations(50);

// Counts the allocations of the input phase of each frame (the pointer routing and the handlers it calls)
// while it lives, apart from the rest of the frame.
class InputPhaseAllocations
{
public:
    InputPhaseAllocations()
    {
        engine::CallbackList<>& hooks = engine::Runtime::Current().PhaseHooks(engine::FramePhase::Input);
        // After the input's BeginFrame, and after everything else of the phase.
        m_Start = hooks.Add([this] { m_Before = bench::AllocationCount(); }, INT_MIN + 1);
        m_End = hooks.Add([this] { m_Count += bench::AllocationCount() - m_Before; }, INT_MAX);
    }
    ~InputPhaseAllocations()
    {
        engine::CallbackList<>& hooks = engine::Runtime::Current().PhaseHooks(engine::FramePhase::Input);
        hooks.Remove(m_Start);
        hooks.Remove(m_End);
    }
    InputPhaseAllocations(const InputPhaseAllocations&) = delete;
    InputPhaseAllocations& operator=(const InputPhaseAllocations&) = delete;

    long long Take() { return std::exchange(m_Count, 0); }

private:
    int m_Start = 0;
    int m_End = 0;
    long long m_Before = 0;
    long long m_Count = 0;
};

// A finger held on a gun and dragged round the board without letting go, one step a frame: over the other
// guns (their hints, the enter and exit of each slot), the drag ghost following. "allocs/frame" counts the
// input phase of those frames, the pointer routing and the board's drag handling, which must allocate
// nothing once the first laps are done; "frame allocs/frame" counts the whole frames (the guns' income and
// its counters included).
void BM_HeldDragFrame(benchmark::State& state)
{
    Menu menu({3, 3, 1, 2, 4, 5, 6, 7});
    std::vector<glm::vec2> stops;
    for (int slot = 0; slot < 8; ++slot) {
        stops.push_back(Menu::WindowPoint(("IdleWeapon" + std::to_string(slot)).c_str()));
    }
    constexpr int kStepsPerStop = 6;
    int step = 0;
    auto next = [&] {
        const glm::vec2 from = stops[static_cast<size_t>(step / kStepsPerStop) % stops.size()];
        const glm::vec2 to = stops[static_cast<size_t>(step / kStepsPerStop + 1) % stops.size()];
        const float along = static_cast<float>(step % kStepsPerStop + 1) / kStepsPerStop;
        ++step;
        return menu.Pointer(engine::PointerAction::Move, from + (to - from) * along);
    };
    menu.Pointer(engine::PointerAction::Down, stops[0]);
    const int laps = 2 * kStepsPerStop * static_cast<int>(stops.size());
    for (int i = 0; i < laps; ++i) {
        next();
    }
    InputPhaseAllocations input;
    // The counter's own hooks grow the input phase's hook list: its first walk makes the larger copy.
    next();
    input.Take();
    bench::TraceAllocations(bench::TraceCountAsked());
    long long frames = 0;
    for (auto _ : state) {
        frames += next();
    }
    bench::TraceAllocations(0);
    const long long routing = input.Take();
    menu.Pointer(engine::PointerAction::Up, stops[0]);
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(routing) / n);
    state.counters["frame allocs/frame"] = benchmark::Counter(static_cast<double>(frames) / n);
    if (routing != 0) {
        const std::string error = "a held drag's input phase allocated " + std::to_string(routing) +
                                  " times (MF_ALLOC_TRACE=N shows where)";
        state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_HeldDragFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
