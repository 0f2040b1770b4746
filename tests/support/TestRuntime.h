#pragma once

#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace testing_support {

// A runtime for tests: manual real and wall clocks, a seeded random source and helpers that run frames of a
// fixed step. Each frame first moves the real clock (and, unless turned off, the wall clock) by its step,
// as the headless platform does. Make one per test; it is the current runtime while it lives. Its end
// tears the objects down (OnDisable, OnDestroy), so declare what components write to before it.
class TestRuntime
{
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit TestRuntime(std::uint64_t seed = 12345);
    ~TestRuntime();
    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    engine::Runtime& Runtime() { return *m_Runtime; }
    engine::Runtime* operator->() { return m_Runtime.get(); }
    engine::ManualRealClock& RealClock() { return *m_RealClock; }
    engine::ManualWallClock& WallClock() { return *m_WallClock; }

    // Whether frames move the wall clock too (on by default).
    void SetWallClockFollowsFrames(bool follows) { m_WallClockFollows = follows; }

    void Frame(double dt = kStep);
    void RunFrames(int count, double dt = kStep);
    // Frames of `dt` until at least `seconds` of unscaled time have gone by, or the run has quit.
    void RunFor(double seconds, double dt = kStep);
    // Frames until `done` holds, at most `maxFrames` and none once the run has quit; returns whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 10000, double dt = kStep);
    // Frames a millisecond of real time apart until `done` holds or `seconds` of real time have passed, for
    // answers that come from another thread (a local server); returns whether it held.
    bool RunUntilReal(const std::function<bool()>& done, double seconds = 20.0);

private:
    std::unique_ptr<engine::Runtime> m_Runtime;
    engine::ManualRealClock* m_RealClock = nullptr;
    engine::ManualWallClock* m_WallClock = nullptr;
    bool m_WallClockFollows = true;
};

} // namespace testing_support
