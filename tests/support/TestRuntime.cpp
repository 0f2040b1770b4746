#include "support/TestRuntime.h"

#include "engine/core/RandomSource.h"

#include <chrono>
#include <thread>

namespace testing_support {

TestRuntime::TestRuntime(std::uint64_t seed) : m_Runtime(std::make_unique<engine::Runtime>())
{
    auto realClock = std::make_unique<engine::ManualRealClock>();
    m_RealClock = realClock.get();
    m_Runtime->SetRealClock(std::move(realClock));
    auto wallClock = std::make_unique<engine::ManualWallClock>();
    m_WallClock = wallClock.get();
    m_Runtime->SetWallClock(std::move(wallClock));
    m_Runtime->SetRandom(std::make_unique<engine::SeededRandom>(seed));
}

TestRuntime::~TestRuntime() = default;

void TestRuntime::Frame(double dt)
{
    m_RealClock->Advance(dt);
    if (m_WallClockFollows) {
        m_WallClock->Advance(dt);
    }
    m_Runtime->Frame(dt);
}

void TestRuntime::RunFrames(int count, double dt)
{
    for (int i = 0; i < count; ++i) {
        Frame(dt);
    }
}

void TestRuntime::RunFor(double seconds, double dt)
{
    double start = m_Runtime->UnscaledTime();
    while (!m_Runtime->HasQuit() && m_Runtime->UnscaledTime() - start + 1e-9 < seconds) {
        Frame(dt);
    }
}

bool TestRuntime::RunUntil(const std::function<bool()>& done, int maxFrames, double dt)
{
    for (int i = 0; i < maxFrames && !m_Runtime->HasQuit(); ++i) {
        if (done()) {
            return true;
        }
        Frame(dt);
    }
    return done();
}

bool TestRuntime::RunUntilReal(const std::function<bool()>& done, double seconds)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= giveUp || m_Runtime->HasQuit()) {
            return done();
        }
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testing_support
