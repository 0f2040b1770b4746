#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>

namespace engine {

// The calendar time: UTC Unix milliseconds and the local zone's offset from UTC. The program uses the
// system's; tests set one by hand to cross midnight, stay offline for days or change zones.
class WallClock
{
public:
    virtual ~WallClock() = default;
    virtual std::int64_t UtcMilliseconds() const = 0;
    // Seconds to add to UTC to get local time (UTC+8 is 28800).
    virtual int UtcOffsetSeconds() const = 0;

    std::int64_t UtcSeconds() const;
    DateTime UtcNow() const;
    DateTime LocalNow() const;
};

// The operating system's clock and local time zone.
class SystemWallClock final : public WallClock
{
public:
    std::int64_t UtcMilliseconds() const override;
    int UtcOffsetSeconds() const override;
};

// A wall clock that moves only when told; starts at 2024-01-01 00:00:00 UTC with offset 0.
class ManualWallClock final : public WallClock
{
public:
    ManualWallClock() = default;
    explicit ManualWallClock(std::int64_t utcMilliseconds, int utcOffsetSeconds = 0)
        : m_UtcMilliseconds(utcMilliseconds), m_UtcOffsetSeconds(utcOffsetSeconds)
    {
    }

    std::int64_t UtcMilliseconds() const override { return m_UtcMilliseconds; }
    int UtcOffsetSeconds() const override { return m_UtcOffsetSeconds; }

    void SetUtcMilliseconds(std::int64_t milliseconds);
    void SetUtcSeconds(std::int64_t seconds) { SetUtcMilliseconds(seconds * 1000); }
    void SetUtcOffsetSeconds(int seconds) { m_UtcOffsetSeconds = seconds; }
    // Sets the time so that the local date-time reads `local` (with the current offset).
    void SetLocal(const DateTime& local);
    // Moves on by any number of seconds; parts of a millisecond add up over many calls.
    void Advance(double seconds);

private:
    std::int64_t m_UtcMilliseconds = 1704067200000;
    double m_FractionMs = 0.0;
    int m_UtcOffsetSeconds = 0;
};

} // namespace engine
