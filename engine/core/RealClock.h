#pragma once

#include <chrono>

namespace engine {

// Monotonic seconds for real-time measurement (`Time::RealtimeSinceStartup`, real-time waits). The program
// uses the system clock; the headless platform and tests use a manual one they advance themselves.
class RealClock
{
public:
    virtual ~RealClock() = default;
    virtual double Seconds() const = 0;
};

// Seconds of the system's steady clock since this clock was made.
class SystemRealClock final : public RealClock
{
public:
    double Seconds() const override;

private:
    std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
};

// A clock that moves only when told.
class ManualRealClock final : public RealClock
{
public:
    explicit ManualRealClock(double seconds = 0.0) : m_Seconds(seconds) {}
    double Seconds() const override { return m_Seconds; }
    void Advance(double seconds) { m_Seconds += seconds; }
    void Set(double seconds) { m_Seconds = seconds; }

private:
    double m_Seconds = 0.0;
};

} // namespace engine
