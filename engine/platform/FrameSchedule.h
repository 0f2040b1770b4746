#pragma once

#include <chrono>

namespace engine {

// The due times of paced frames: start + n periods, so time spent late in one frame is taken back in the
// next and the rate averages exactly 1/period. Sleeping to "frame start + period" instead would add each
// frame's lateness to the next one and never reach the rate. After a stall longer than a few periods the
// schedule starts again from now, rather than running a burst of frames to catch up.
class FrameSchedule
{
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameSchedule(Clock::duration period) : m_Period(period) {}

    // Starts the schedule at `now` (the first frame, or after a pause).
    void Restart(Clock::time_point now) { m_Due = now; }
    // The time the next frame is due, given the time the current one ended.
    Clock::time_point Next(Clock::time_point now);
    Clock::duration Period() const { return m_Period; }

private:
    static constexpr int kMaxLatePeriods = 4;

    Clock::duration m_Period;
    Clock::time_point m_Due{};
};

} // namespace engine
