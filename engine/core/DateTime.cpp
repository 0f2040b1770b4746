#include "engine/core/DateTime.h"

#include "engine/core/Runtime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

struct CivilDate
{
    int year = 1970;
    int month = 1;
    int day = 1;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int year, int month, int day)
{
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t days)
{
    days += 719468;
    std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    std::int64_t doe = days - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

std::int64_t DayNumber(std::int64_t milliseconds)
{
    return FloorDiv(milliseconds, kMsPerDay);
}

std::int64_t MillisecondOfDay(std::int64_t milliseconds)
{
    return milliseconds - DayNumber(milliseconds) * kMsPerDay;
}

void AppendNumber(std::string& out, int value, int width)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    out += buffer;
}

// Reads exactly `width` digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, size_t width, int& value)
{
    if (pos + width > text.size()) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < width; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += width;
    return true;
}

bool ReadSeparator(std::string_view text, size_t& pos, std::string_view allowed)
{
    if (pos >= text.size() || allowed.find(text[pos]) == std::string_view::npos) {
        return false;
    }
    ++pos;
    return true;
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    if (!ValidFields(year, month, day, hour, minute, second, millisecond)) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "not a valid date-time: %04d-%02d-%02d %02d:%02d:%02d.%03d",
                      year, month, day, hour, minute, second, millisecond);
        throw std::invalid_argument(buffer);
    }
    m_Milliseconds = DaysFromCivil(year, month, day) * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute +
                     second * kMsPerSecond + millisecond;
}

DateTime DateTime::Now()
{
    return Runtime::Current().WallClockService().LocalNow();
}

DateTime DateTime::UtcNow()
{
    return Runtime::Current().WallClockService().UtcNow();
}

std::int64_t DateTime::UnixSecondsNow()
{
    return Runtime::Current().WallClockService().UtcSeconds();
}

std::int64_t DateTime::UnixMillisecondsNow()
{
    return Runtime::Current().WallClockService().UtcMilliseconds();
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds)
{
    return DateTime(milliseconds, 0);
}

std::int64_t DateTime::ToUnixSeconds() const
{
    return FloorDiv(m_Milliseconds, kMsPerSecond);
}

int DateTime::Year() const
{
    return CivilFromDays(DayNumber(m_Milliseconds)).year;
}

int DateTime::Month() const
{
    return CivilFromDays(DayNumber(m_Milliseconds)).month;
}

int DateTime::Day() const
{
    return CivilFromDays(DayNumber(m_Milliseconds)).day;
}

int DateTime::Hour() const
{
    return static_cast<int>(MillisecondOfDay(m_Milliseconds) / kMsPerHour);
}

int DateTime::Minute() const
{
    return static_cast<int>(MillisecondOfDay(m_Milliseconds) % kMsPerHour / kMsPerMinute);
}

int DateTime::Second() const
{
    return static_cast<int>(MillisecondOfDay(m_Milliseconds) % kMsPerMinute / kMsPerSecond);
}

int DateTime::Millisecond() const
{
    return static_cast<int>(MillisecondOfDay(m_Milliseconds) % kMsPerSecond);
}

int DateTime::DayOfWeek() const
{
    // 1970-01-01 was a Thursday.
    std::int64_t weekday = (DayNumber(m_Milliseconds) + 4) % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

int DateTime::DayOfYear() const
{
    std::int64_t days = DayNumber(m_Milliseconds);
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const
{
    return DateTime(DayNumber(m_Milliseconds) * kMsPerDay, 0);
}

DateTime DateTime::AddDays(int days) const
{
    return DateTime(m_Milliseconds + days * kMsPerDay, 0);
}

DateTime DateTime::AddHours(std::int64_t hours) const
{
    return DateTime(m_Milliseconds + hours * kMsPerHour, 0);
}

DateTime DateTime::AddMinutes(std::int64_t minutes) const
{
    return DateTime(m_Milliseconds + minutes * kMsPerMinute, 0);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return DateTime(m_Milliseconds + static_cast<std::int64_t>(std::llround(seconds * 1000.0)), 0);
}

DateTime DateTime::AddMilliseconds(std::int64_t milliseconds) const
{
    return DateTime(m_Milliseconds + milliseconds, 0);
}

int DateTime::DaysBetween(const DateTime& from, const DateTime& to)
{
    return static_cast<int>(DayNumber(to.m_Milliseconds) - DayNumber(from.m_Milliseconds));
}

double DateTime::SecondsBetween(const DateTime& from, const DateTime& to)
{
    return static_cast<double>(to.m_Milliseconds - from.m_Milliseconds) / 1000.0;
}

bool DateTime::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::string DateTime::ToString(std::string_view format) const
{
    CivilDate date = CivilFromDays(DayNumber(m_Milliseconds));
    struct Pattern
    {
        std::string_view text;
        int value;
        int width;
    };
    const Pattern patterns[] = {{"yyyy", date.year, 4},   {"MM", date.month, 2}, {"dd", date.day, 2},
                                {"HH", Hour(), 2},        {"mm", Minute(), 2},   {"ss", Second(), 2},
                                {"fff", Millisecond(), 3}};
    std::string out;
    size_t pos = 0;
    while (pos < format.size()) {
        bool matched = false;
        for (const Pattern& pattern : patterns) {
            if (format.substr(pos, pattern.text.size()) == pattern.text) {
                AppendNumber(out, pattern.value, pattern.width);
                pos += pattern.text.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            out += format[pos++];
        }
    }
    return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text)
{
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    if (!ReadNumber(text, pos, 4, year) || !ReadSeparator(text, pos, "-/") ||
        !ReadNumber(text, pos, 2, month) || !ReadSeparator(text, pos, "-/") ||
        !ReadNumber(text, pos, 2, day)) {
        return std::nullopt;
    }
    if (pos < text.size()) {
        if (!ReadSeparator(text, pos, " T") || !ReadNumber(text, pos, 2, hour) ||
            !ReadSeparator(text, pos, ":") || !ReadNumber(text, pos, 2, minute) ||
            !ReadSeparator(text, pos, ":") || !ReadNumber(text, pos, 2, second)) {
            return std::nullopt;
        }
        if (pos < text.size() && (!ReadSeparator(text, pos, ".") || !ReadNumber(text, pos, 3, millisecond))) {
            return std::nullopt;
        }
    }
    if (pos != text.size() || !ValidFields(year, month, day, hour, minute, second, millisecond)) {
        return std::nullopt;
    }
    return DateTime(year, month, day, hour, minute, second, millisecond);
}

DateTime DateTime::Parse(std::string_view text)
{
    if (auto parsed = TryParse(text)) {
        return *parsed;
    }
    throw std::invalid_argument("not a date-time: \"" + std::string(text) +
                                "\" (expected yyyy-MM-dd HH:mm:ss)");
}

} // namespace engine
