#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day to the millisecond, without a time zone: `Now()` gives local time,
// `UtcNow()` UTC. Values compare and subtract as points on the calendar; day arithmetic follows the
// proleptic Gregorian calendar.
class DateTime
{
public:
    // 1970-01-01 00:00:00.000
    DateTime() = default;
    // Throws std::invalid_argument for a field out of range (month 13, February 30, hour 24 ...).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    // The current local date-time, UTC date-time and UTC Unix time, from the current runtime's wall clock.
    static DateTime Now();
    static DateTime UtcNow();
    static std::int64_t UnixSecondsNow();
    static std::int64_t UnixMillisecondsNow();

    // The calendar fields of an instant given as Unix milliseconds, read in UTC.
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    static DateTime FromUnixSeconds(std::int64_t seconds) { return FromUnixMilliseconds(seconds * 1000); }
    // The Unix time of these fields read as UTC (subtract the UTC offset for a local value).
    std::int64_t ToUnixMilliseconds() const { return m_Milliseconds; }
    std::int64_t ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    // 1 for January 1st.
    int DayOfYear() const;

    // Midnight of the same day.
    DateTime Date() const;
    DateTime AddDays(int days) const;
    DateTime AddHours(std::int64_t hours) const;
    DateTime AddMinutes(std::int64_t minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(std::int64_t milliseconds) const;

    // Whole calendar days from `from`'s date to `to`'s date (negative when `to` is earlier).
    static int DaysBetween(const DateTime& from, const DateTime& to);
    // `to - from` in seconds.
    static double SecondsBetween(const DateTime& from, const DateTime& to);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Formats with the patterns yyyy, MM, dd, HH, mm, ss and fff; other characters stand as they are.
    std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;
    // Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd HH:mm:ss.fff" ('/' or '-' between the date
    // fields, ' ' or 'T' before the time).
    static std::optional<DateTime> TryParse(std::string_view text);
    // As TryParse; throws std::invalid_argument quoting the text when it is not a date-time.
    static DateTime Parse(std::string_view text);

    auto operator<=>(const DateTime& other) const = default;

private:
    explicit DateTime(std::int64_t milliseconds, int) : m_Milliseconds(milliseconds) {}

    std::int64_t m_Milliseconds = 0;
};

} // namespace engine
