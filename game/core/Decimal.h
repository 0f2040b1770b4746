#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// Raised when a decimal result has an integer part beyond the 96-bit range, or when a value converted to or
// from a decimal does not fit the target.
class DecimalOverflowError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Raised by division and remainder when the divisor is zero.
class DecimalDivideByZeroError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Raised by Decimal::Parse when the text is not a plain decimal number.
class DecimalFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How Decimal::Round settles the dropped digits: the two midpoint rules and the three directed ones.
enum class MidpointRounding
{
    ToEven,
    AwayFromZero,
    ToZero,
    ToNegativeInfinity,
    ToPositiveInfinity,
};

// The money amount of the game, with the value, arithmetic and text form of .NET's System.Decimal: a 96-bit
// magnitude, a sign and a scale of 0 to 28 decimal places (value = ±magnitude / 10^scale).
class Decimal
{
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;

    // Integers convert exactly and implicitly, so `gold + 100` reads as it does in C#.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Decimal(T value) // NOLINT(google-explicit-constructor)
        : m_Low(MagnitudeOf(value)), m_Negative(value < 0)
    {
    }

    // Rounds the double to 15 significant digits (and at most 28 decimal places), then converts.
    explicit Decimal(double value);
    // Rounds the float to 7 significant digits (and at most 28 decimal places), then converts.
    explicit Decimal(float value);

    static constexpr Decimal Zero() { return {}; }
    static constexpr Decimal One() { return Decimal(1); }
    static constexpr Decimal MinusOne() { return Decimal(-1); }
    // 79228162514264337593543950335, the largest magnitude.
    static constexpr Decimal MaxValue() { return Decimal(~std::uint64_t{0}, ~std::uint32_t{0}, 0, false); }
    static constexpr Decimal MinValue() { return Decimal(~std::uint64_t{0}, ~std::uint32_t{0}, 0, true); }

    // Reads plain decimal text: optional blanks around, an optional sign, digits with an optional point
    // ("1000", "-2.50", ".5"). Digits beyond 28 places or beyond 96 bits are rounded half to even; the scale
    // is the number of digits after the point. Throws DecimalFormatError or DecimalOverflowError.
    static Decimal Parse(std::string_view text);
    [[nodiscard]] static std::optional<Decimal> TryParse(std::string_view text);

    // Plain text that keeps the scale ("12.50", "-0.5", "0.000"); never an exponent, never "-0".
    std::string ToString() const;

    // The nearest double or float (a tie goes to the even one), rounded once from the exact value.
    double ToDouble() const;
    float ToFloat() const;
    // The integer part, truncated toward zero; DecimalOverflowError when it does not fit.
    std::int64_t ToInt64() const;
    std::int32_t ToInt32() const;

    int Scale() const { return m_Scale; }
    bool IsZero() const { return m_Low == 0 && m_High == 0; }
    // True for every value below zero and for a negative zero.
    bool IsNegative() const { return m_Negative; }

    // Rounds to `decimals` places (0..28); a value with fewer places is returned as it is.
    static Decimal Round(const Decimal& value, int decimals = 0,
                         MidpointRounding mode = MidpointRounding::ToEven);
    static Decimal Round(const Decimal& value, MidpointRounding mode) { return Round(value, 0, mode); }
    static Decimal Truncate(const Decimal& value) { return Round(value, 0, MidpointRounding::ToZero); }
    static Decimal Floor(const Decimal& value)
    {
        return Round(value, 0, MidpointRounding::ToNegativeInfinity);
    }
    static Decimal Ceiling(const Decimal& value)
    {
        return Round(value, 0, MidpointRounding::ToPositiveInfinity);
    }
    static Decimal Abs(const Decimal& value);
    // The larger value; the first one when both are equal.
    static Decimal Max(const Decimal& a, const Decimal& b);
    // The smaller value; the second one when both are equal.
    static Decimal Min(const Decimal& a, const Decimal& b);
    // -1, 0 or 1 by numeric value, whatever the scales.
    static int Compare(const Decimal& a, const Decimal& b);

    Decimal operator+() const { return *this; }
    Decimal operator-() const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // The remainder of the truncated quotient; it takes the dividend's sign.
    friend Decimal operator%(const Decimal& a, const Decimal& b);

    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }
    Decimal& operator%=(const Decimal& other) { return *this = *this % other; }

    // Numeric comparison: 1.0 == 1 and -0 == 0, although their texts differ.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

private:
    constexpr Decimal(std::uint64_t low, std::uint32_t high, int scale, bool negative)
        : m_Low(low), m_High(high), m_Scale(static_cast<std::uint8_t>(scale)), m_Negative(negative)
    {
    }

    template <std::integral T> static constexpr std::uint64_t MagnitudeOf(T value)
    {
        const auto wide = static_cast<std::uint64_t>(value);
        return value < 0 ? std::uint64_t{0} - wide : wide;
    }

    // Reads and builds the raw parts; lives in Decimal.cpp.
    friend struct DecimalParts;

    std::uint64_t m_Low = 0;
    std::uint32_t m_High = 0;
    std::uint8_t m_Scale = 0;
    bool m_Negative = false;
};

std::ostream& operator<<(std::ostream& stream, const Decimal& value);

} // namespace game
