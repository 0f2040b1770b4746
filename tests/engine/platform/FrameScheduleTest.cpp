#include "engine/platform/FrameSchedule.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;

namespace {

using Clock = FrameSchedule::Clock;

const Clock::time_point kStart = Clock::time_point{} + 1000s;

// Each frame ends `work` after the time it was due (or after the start, for the first) and asks for the
// next due time.
std::vector<Clock::time_point> DueTimes(FrameSchedule& schedule, const std::vector<Clock::duration>& work)
{
    schedule.Restart(kStart);
    std::vector<Clock::time_point> due;
    Clock::time_point frameStart = kStart;
    for (const Clock::duration spent : work) {
        const Clock::time_point end = frameStart + spent;
        due.push_back(schedule.Next(end));
        frameStart = std::max(end, due.back());
    }
    return due;
}

TEST(FrameSchedule, DueTimesStayOnTheGridWhateverEachFrameTakes)
{
    // Frames late by a little, by most of a period and by more than one: the lateness never carries over.
    const std::vector<std::vector<Clock::duration>> cases = {
        {1ms, 1ms, 1ms, 1ms},
        {15ms, 2ms, 16ms, 3ms, 12ms},
        {25ms, 1ms, 1ms, 1ms},
    };
    for (const auto& work : cases) {
        FrameSchedule schedule(16ms);
        const std::vector<Clock::time_point> due = DueTimes(schedule, work);
        for (std::size_t i = 0; i < due.size(); ++i) {
            EXPECT_EQ(due[i], kStart + 16ms * static_cast<int>(i + 1)) << "frame " << i;
        }
    }
}

TEST(FrameSchedule, AverageRateIsThePeriodOverManyFrames)
{
    FrameSchedule schedule(16ms);
    std::vector<Clock::duration> work(600, 3ms);
    const std::vector<Clock::time_point> due = DueTimes(schedule, work);
    EXPECT_EQ(due.back() - kStart, 16ms * 600);
}

TEST(FrameSchedule, LongStallStartsAgainFromNowInsteadOfABurst)
{
    FrameSchedule schedule(16ms);
    schedule.Restart(kStart);
    const Clock::time_point afterStall = kStart + 1s;
    EXPECT_EQ(schedule.Next(afterStall), afterStall);
    EXPECT_EQ(schedule.Next(afterStall + 1ms), afterStall + 16ms);
}

TEST(FrameSchedule, RestartAfterPauseMovesTheGrid)
{
    FrameSchedule schedule(16ms);
    schedule.Restart(kStart);
    EXPECT_EQ(schedule.Next(kStart + 1ms), kStart + 16ms);
    const Clock::time_point resumed = kStart + 10s + 5ms;
    schedule.Restart(resumed);
    EXPECT_EQ(schedule.Next(resumed + 1ms), resumed + 16ms);
}

} // namespace
