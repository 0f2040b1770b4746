/*
 * Derives the calendar readings from two virtual values, UTC milliseconds and the zone offset, so
 * a clock has to supply only those.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

std::int64_t WallClock::UtcSeconds() const
{
    return UtcNow().ToUnixSeconds();
}

DateTime WallClock::UtcNow() const
{
    return DateTime::FromUnixMilliseconds(UtcMilliseconds());
}

DateTime WallClock::LocalNow() const
{
    // The offset is added to the timestamp itself, so the result reads as local time but no longer
    // marks the real instant.
    return DateTime::FromUnixMilliseconds(UtcMilliseconds() + std::int64_t{UtcOffsetSeconds()} * 1000);
}

std::int64_t SystemWallClock::UtcMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::UtcOffsetSeconds() const
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

void ManualWallClock::SetUtcMilliseconds(std::int64_t milliseconds)
{
    m_UtcMilliseconds = milliseconds;
    // A left-over fraction belongs to the old time and must not leak into the new one.
    m_FractionMs = 0.0;
}

void ManualWallClock::SetLocal(const DateTime& local)
{
    SetUtcMilliseconds(local.ToUnixMilliseconds() - std::int64_t{m_UtcOffsetSeconds} * 1000);
}

void ManualWallClock::Advance(double seconds)
{
    m_FractionMs += seconds * 1000.0;
    // Three advances of 0.0004 s make 0.4, 0.8, then 1.2 ms: one whole millisecond moves over and
    // 0.2 stays. The 1e-6 lets a sum that rounding left just under a whole count as whole.
    double whole = std::floor(m_FractionMs + 1e-6);
    m_UtcMilliseconds += static_cast<std::int64_t>(whole);
    m_FractionMs -= whole;
}

} // namespace engine
