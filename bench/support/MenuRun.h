#pragma once

#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>

// The main menu with every lesson done, headless on manual clocks with the input queue drained and the audio
// advanced each frame, run for its first ten seconds: by then a full board's income ticks and the counter
// animations they start have met the overlaps that grow the engine's tween and coroutine pools.
namespace bench {

class MenuRun
{
public:
    // A non-empty `board` lays the board out as those gun ids and unlocks guns 2 to 12 first.
    explicit MenuRun(const std::vector<std::int32_t>& board = {});
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    void Frames(int count);
    // One frame; returns the heap allocations it made.
    long long Frame();
    // A frame for each timed iteration of `state`, reporting their heap allocations as "allocs/frame";
    // MF_ALLOC_TRACE=N prints the call stacks of the first N of them on stderr.
    void MeasureFrames(benchmark::State& state);

private:
    std::unique_ptr<engine::Runtime> m_Runtime;
};

} // namespace bench
