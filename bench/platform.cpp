// The headless platform's own share of a frame and the input path: what a scripted run costs beyond the
// game's work. Targets: an empty headless frame (input, renderer and audio hooks) under 2 us; applying a
// frame's pointer moves under 50 ns each, with no allocation once the queue has grown; reading a 1,000-action
// script under 5 ms.
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/InputScript.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void BM_HeadlessEmptyFrame(benchmark::State& state)
{
    engine::Runtime runtime;
    engine::HeadlessPlatform platform(runtime, {});
    platform.SetScript(engine::InputScript::Parse("[]"));
    for (auto _ : state) {
        platform.StepFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadlessEmptyFrame);

void BM_InputFrameOfPointerMoves(benchmark::State& state)
{
    engine::Input::Reset();
    const int moves = static_cast<int>(state.range(0));
    engine::PointerEvent down;
    down.Action = engine::PointerAction::Down;
    engine::Input::Queue(down);
    engine::Input::BeginFrame();
    float x = 0.0f;
    auto frame = [&] {
        for (int i = 0; i < moves; ++i) {
            engine::PointerEvent move;
            move.WindowPosition = {x += 1.0f, 10.0f};
            engine::Input::Queue(move);
        }
        engine::Input::BeginFrame();
        benchmark::DoNotOptimize(engine::Input::GetTouch(0));
    };
    // The first frame grows the queue and the frame's event list to their size.
    frame();
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        frame();
    }
    const long long allocations = bench::AllocationCount() - before;
    state.SetItemsProcessed(state.iterations() * moves);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    engine::Input::Reset();
}
BENCHMARK(BM_InputFrameOfPointerMoves)->Arg(1)->Arg(16)->Arg(256);

void BM_ParseScript(benchmark::State& state)
{
    std::string text = "[";
    for (int i = 0; i < 1000; ++i) {
        text.append(i ? "," : "").append(R"({"at": )").append(std::to_string(i * 0.1));
        text.append(i % 3 == 0   ? R"(, "tap": "Canvas/Board/Slot3"})"
                    : i % 3 == 1 ? R"(, "drag": [[10, 20], "Canvas/Trash"]})"
                                 : R"(, "key": "escape"})");
    }
    text += "]";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::InputScript::Parse(text, "bench.json"));
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ParseScript);

} // namespace
