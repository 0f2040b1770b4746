#include "game/core/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <type_traits>

namespace game {

namespace {

__extension__ typedef unsigned __int128 UInt128;

constexpr UInt128 kTwoTo96 = static_cast<UInt128>(1) << 96;
constexpr UInt128 kMax96 = kTwoTo96 - 1;
// A magnitude that rounded up to 2^96 keeps one decimal place less: 2^96 / 10 = ...033.6 rounds to ...034.
constexpr UInt128 kTwoTo96TenthRounded = kTwoTo96 / 10 + 1;
constexpr const char* kRangeText = "±79228162514264337593543950335";

constexpr std::array<UInt128, 39> kPow10 = [] {
    std::array<UInt128, 39> powers{};
    UInt128 value = 1;
    for (auto& power : powers) {
        power = value;
        value *= 10;
    }
    return powers;
}();

// The largest magnitude that still fits 96 bits once multiplied by 10^k.
constexpr std::array<UInt128, Decimal::MaxScale + 1> kMaxScalable = [] {
    std::array<UInt128, Decimal::MaxScale + 1> limits{};
    for (std::size_t k = 0; k < limits.size(); ++k)
        limits[k] = kMax96 / kPow10[k];
    return limits;
}();

// The doubles nearest to 10^k, the same constants .NET scales with when converting binary floating point.
constexpr std::array<double, Decimal::MaxScale + 1> kDoublePow10 = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

constexpr std::uint64_t Low64(UInt128 value)
{
    return static_cast<std::uint64_t>(value);
}

constexpr std::uint64_t High64(UInt128 value)
{
    return static_cast<std::uint64_t>(value >> 64);
}

int BitLength(UInt128 value)
{
    if (High64(value) != 0)
        return 128 - std::countl_zero(High64(value));
    return 64 - std::countl_zero(Low64(value));
}

// (high * 2^64 + low) / divisor for high < divisor, so that the quotient fits 64 bits.
std::uint64_t DivideNarrow(std::uint64_t high, std::uint64_t low, std::uint64_t divisor,
                           std::uint64_t& remainder)
{
#if defined(__x86_64__)
    std::uint64_t quotient = 0;
    __asm__("divq %[divisor]"
            : "=a"(quotient), "=d"(remainder)
            : [divisor] "rm"(divisor), "a"(low), "d"(high));
    return quotient;
#else
    const UInt128 dividend = (static_cast<UInt128>(high) << 64) | low;
    const auto quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = static_cast<std::uint64_t>(dividend - static_cast<UInt128>(quotient) * divisor);
    return quotient;
#endif
}

// A 128-bit quotient; a divisor below 2^64 takes two machine divisions instead of the generic routine.
UInt128 Divide(UInt128 dividend, UInt128 divisor, UInt128& remainder)
{
    if (High64(divisor) != 0) {
        const UInt128 quotient = dividend / divisor;
        remainder = dividend - quotient * divisor;
        return quotient;
    }
    const std::uint64_t narrow = Low64(divisor);
    const std::uint64_t high = High64(dividend) / narrow;
    std::uint64_t rest = 0;
    const std::uint64_t low = DivideNarrow(High64(dividend) % narrow, Low64(dividend), narrow, rest);
    remainder = rest;
    return (static_cast<UInt128>(high) << 64) | low;
}

// A fixed 64-bit divisor with its precomputed reciprocal, so that dividing by it takes two multiplications
// instead of a divide instruction (Moeller and Granlund, "Improved division by invariant integers").
struct Reciprocal
{
    std::uint64_t m_Divisor = 0; // shifted left until its top bit is set
    std::uint64_t m_Inverse = 0; // floor((2^128 - 1) / m_Divisor) - 2^64
    int m_Shift = 0;

    static constexpr Reciprocal Of(std::uint64_t divisor)
    {
        const int shift = std::countl_zero(divisor);
        const std::uint64_t normalized = divisor << shift;
        const UInt128 inverse = ~static_cast<UInt128>(0) / normalized - (static_cast<UInt128>(1) << 64);
        return Reciprocal{normalized, Low64(inverse), shift};
    }

    // (high * 2^64 + low) / m_Divisor for high < m_Divisor, both in the shifted form.
    std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t& remainder) const
    {
        UInt128 estimate = static_cast<UInt128>(m_Inverse) * high;
        estimate += (static_cast<UInt128>(high + 1) << 64) | low;
        std::uint64_t quotient = High64(estimate);
        std::uint64_t rest = low - quotient * m_Divisor;
        if (rest > Low64(estimate)) {
            --quotient;
            rest += m_Divisor;
        }
        if (rest >= m_Divisor) {
            ++quotient;
            rest -= m_Divisor;
        }
        remainder = rest;
        return quotient;
    }
};

// Reciprocals of 10^0 .. 10^19.
constexpr std::array<Reciprocal, 20> kPow10Reciprocals = [] {
    std::array<Reciprocal, 20> reciprocals{};
    for (std::size_t k = 0; k < reciprocals.size(); ++k)
        reciprocals[k] = Reciprocal::Of(static_cast<std::uint64_t>(kPow10[k]));
    return reciprocals;
}();

// A non-negative 192-bit integer: the exact sums and products before they are rounded back to 96 bits.
struct Wide
{
    std::array<std::uint64_t, 3> m_Words{}; // least significant first

    static Wide From(UInt128 value) { return Wide{{Low64(value), High64(value), 0}}; }

    UInt128 Low128() const { return (static_cast<UInt128>(m_Words[1]) << 64) | m_Words[0]; }
    bool IsZero() const { return (m_Words[0] | m_Words[1] | m_Words[2]) == 0; }
    bool FitsIn96() const { return m_Words[2] == 0 && (m_Words[1] >> 32) == 0; }

    bool operator<(const Wide& other) const
    {
        return std::lexicographical_compare(m_Words.rbegin(), m_Words.rend(), other.m_Words.rbegin(),
                                            other.m_Words.rend());
    }

    int BitLength() const
    {
        if (m_Words[2] != 0)
            return 192 - std::countl_zero(m_Words[2]);
        return game::BitLength(Low128());
    }

    void Add(UInt128 value)
    {
        const UInt128 low = Low128() + value;
        m_Words[2] += low < value ? 1 : 0;
        m_Words[0] = Low64(low);
        m_Words[1] = High64(low);
    }

    // Only for a value not above this one.
    void Subtract(UInt128 value)
    {
        const UInt128 low = Low128();
        m_Words[2] -= low < value ? 1 : 0;
        const UInt128 difference = low - value;
        m_Words[0] = Low64(difference);
        m_Words[1] = High64(difference);
    }

    // Divides in place and returns the remainder.
    std::uint64_t DivideBy(const Reciprocal& divisor)
    {
        const int shift = divisor.m_Shift;
        std::size_t top = m_Words.size();
        while (top > 0 && m_Words[top - 1] == 0)
            --top;
        if (top == 0)
            return 0;
        // The dividend is shifted along with the divisor, one word at a time.
        std::uint64_t rest = shift == 0 ? 0 : m_Words[top - 1] >> (64 - shift);
        for (std::size_t i = top; i-- > 0;) {
            const std::uint64_t below = i == 0 || shift == 0 ? 0 : m_Words[i - 1] >> (64 - shift);
            m_Words[i] = divisor.Divide(rest, (m_Words[i] << shift) | below, rest);
        }
        return rest >> shift;
    }
};

// The exact product of two values below 2^96.
Wide Multiply(UInt128 a, UInt128 b)
{
    const UInt128 lowLow = static_cast<UInt128>(Low64(a)) * Low64(b);
    const UInt128 lowHigh = static_cast<UInt128>(Low64(a)) * High64(b);
    const UInt128 highLow = static_cast<UInt128>(High64(a)) * Low64(b);
    const UInt128 highHigh = static_cast<UInt128>(High64(a)) * High64(b);
    const UInt128 middle = (lowLow >> 64) + Low64(lowHigh) + Low64(highLow);
    const UInt128 top = (middle >> 64) + High64(lowHigh) + High64(highLow) + highHigh;
    return Wide{{Low64(lowLow), Low64(middle), Low64(top)}};
}

// value * 2^shift for a product below 2^192.
Wide ShiftLeft(UInt128 value, int shift)
{
    Wide shifted;
    const int words = shift / 64;
    const int bits = shift % 64;
    const std::array<std::uint64_t, 2> parts = {Low64(value), High64(value)};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t at = i + static_cast<std::size_t>(words);
        if (at < shifted.m_Words.size())
            shifted.m_Words[at] |= parts[i] << bits;
        if (bits != 0 && at + 1 < shifted.m_Words.size())
            shifted.m_Words[at + 1] |= parts[i] >> (64 - bits);
    }
    return shifted;
}

// 2^96 * 10^k: a value below it fits 96 bits once k places are dropped.
constexpr std::array<Wide, Decimal::MaxScale + 1> kFitLimits = [] {
    std::array<Wide, Decimal::MaxScale + 1> limits{};
    for (std::size_t k = 0; k < limits.size(); ++k) {
        const UInt128 power = kPow10[k];
        limits[k] = Wide{{0, Low64(power) << 32, (Low64(power) >> 32) | (High64(power) << 32)}};
    }
    return limits;
}();

// What a division by a power of ten dropped: the remainder of its last (most significant) step, that step's
// divisor, and whether an earlier step left anything.
struct Dropped
{
    std::uint64_t m_Remainder = 0;
    std::uint64_t m_Divisor = 1;
    bool m_Sticky = false;

    void Push(std::uint64_t remainder, std::uint64_t divisor)
    {
        m_Sticky = m_Sticky || m_Remainder != 0;
        m_Remainder = remainder;
        m_Divisor = divisor;
    }

    bool RoundsUpToEven(bool odd) const
    {
        const std::uint64_t half = m_Divisor / 2;
        return m_Remainder > half || (m_Remainder == half && (m_Sticky || odd));
    }
};

Dropped DropPlaces(Wide& value, int places)
{
    Dropped dropped;
    while (places > 0) {
        const int step = std::min(places, 19);
        const auto index = static_cast<std::size_t>(step);
        dropped.Push(value.DivideBy(kPow10Reciprocals[index]), static_cast<std::uint64_t>(kPow10[index]));
        places -= step;
    }
    return dropped;
}

[[noreturn]] void ThrowOverflow(const char* operation)
{
    throw DecimalOverflowError(std::string("decimal overflow: the result of ") + operation + " is beyond " +
                               kRangeText);
}

// The most places a magnitude below 2^96 can be scaled up by and still fit 96 bits, at most 28.
int ScaleRoom(UInt128 magnitude)
{
    // 77 / 256 is just under log10(2), so this first guess is never too high.
    int places = (96 - BitLength(magnitude)) * 77 >> 8;
    while (places < Decimal::MaxScale && magnitude <= kMaxScalable[static_cast<std::size_t>(places + 1)])
        ++places;
    return places;
}

// How many places a value can be scaled up by within 128 bits (a safe lower bound).
int RemainderRoom(UInt128 value)
{
    return std::min(38, (128 - BitLength(value)) * 77 >> 8);
}

UInt128 Pow10(int places)
{
    return kPow10[static_cast<std::size_t>(places)];
}

// value / 10^places for 1 to 19 places, with the remainder.
UInt128 DivideByPowerOfTen(UInt128 value, int places, std::uint64_t& remainder)
{
    Wide wide = Wide::From(value);
    remainder = wide.DivideBy(kPow10Reciprocals[static_cast<std::size_t>(places)]);
    return wide.Low128();
}

// 5^k's inverse modulo 2^128 and the largest multiple of 5^k divided by it: n is a multiple of 5^k exactly
// when n * inverse (mod 2^128) is at most that bound, and the product is then n / 5^k.
struct FiveInverse
{
    UInt128 m_Inverse = 0;
    UInt128 m_Limit = 0;
};

constexpr std::array<FiveInverse, 17> kFiveInverses = [] {
    std::array<FiveInverse, 17> inverses{};
    UInt128 power = 1;
    for (auto& entry : inverses) {
        // Newton's iteration doubles the correct low bits each time, from 3 (an odd a has a * a = 1 mod 8).
        UInt128 inverse = power;
        for (int i = 0; i < 6; ++i)
            inverse *= 2 - power * inverse;
        entry = FiveInverse{inverse, ~static_cast<UInt128>(0) / power};
        power *= 5;
    }
    return inverses;
}();

// Removes the trailing zeros of a division result, down to no decimal places at all.
void StripTrailingZeros(UInt128& magnitude, int& scale)
{
    for (const int step : {16, 8, 4, 2, 1}) {
        const UInt128 lowBits = (static_cast<UInt128>(1) << step) - 1;
        const FiveInverse& five = kFiveInverses[static_cast<std::size_t>(step)];
        while (scale >= step && (magnitude & lowBits) == 0) {
            const UInt128 quotient = (magnitude >> step) * five.m_Inverse;
            if (quotient > five.m_Limit)
                break;
            magnitude = quotient;
            scale -= step;
        }
    }
}

} // namespace

// The raw parts of a Decimal for the arithmetic below.
struct DecimalParts
{
    static UInt128 Magnitude(const Decimal& value)
    {
        return (static_cast<UInt128>(value.m_High) << 64) | value.m_Low;
    }

    // The magnitude must fit 96 bits and the scale be 0..28.
    static Decimal Make(UInt128 magnitude, int scale, bool negative)
    {
        return Decimal(Low64(magnitude), static_cast<std::uint32_t>(High64(magnitude)), scale, negative);
    }

    static Decimal WithSign(Decimal value, bool negative)
    {
        value.m_Negative = negative;
        return value;
    }
};

namespace {

using Parts = DecimalParts;

// The integer part, truncated toward zero, or an overflow error naming the value.
template <typename Integer> Integer IntegerPart(const Decimal& value, const char* target)
{
    const UInt128 whole = Parts::Magnitude(Decimal::Truncate(value));
    constexpr auto kLimit = static_cast<UInt128>(std::numeric_limits<Integer>::max());
    if (whole <= kLimit || (value.IsNegative() && whole == kLimit + 1)) {
        const auto bits = static_cast<std::uint64_t>(whole);
        return static_cast<Integer>(value.IsNegative() ? std::uint64_t{0} - bits : bits);
    }
    throw DecimalOverflowError("decimal overflow: " + value.ToString() + " does not fit " + target);
}

// Rounds an exact non-negative value at `scale` half to even to the most places (at most 28) at which the
// magnitude fits 96 bits; when not even whole units fit, the result is out of range.
Decimal RoundToFit(Wide& value, int scale, bool negative, const char* operation)
{
    int drop = std::max(0, scale - Decimal::MaxScale);
    const int bits = value.BitLength();
    if (bits > 96)
        drop = std::max(drop, ((bits - 97) * 77 >> 8) + 1);
    // The guess from the bit length can be one place short; any 192-bit value fits after 29 places.
    while (drop <= Decimal::MaxScale && !(value < kFitLimits[static_cast<std::size_t>(drop)]))
        ++drop;
    if (drop == 0)
        return Parts::Make(value.Low128(), scale, negative);
    if (drop > scale)
        ThrowOverflow(operation);
    const Dropped dropped = DropPlaces(value, drop);
    UInt128 magnitude = value.Low128();
    if (dropped.RoundsUpToEven((magnitude & 1) != 0) && ++magnitude > kMax96) {
        if (++drop > scale)
            ThrowOverflow(operation);
        magnitude = kTwoTo96TenthRounded;
    }
    return Parts::Make(magnitude, scale - drop, negative);
}

// The sum when the operand with fewer places no longer fits 96 bits at the other one's scale.
Decimal AddWide(UInt128 scaledUp, bool negativeUp, int places, UInt128 other, bool negativeOther, int scale,
                const char* operation)
{
    Wide sum = Multiply(scaledUp, Pow10(places));
    // The scaled operand is at least 2^96, above the other one, so it gives the sign.
    if (negativeUp == negativeOther)
        sum.Add(other);
    else
        sum.Subtract(other);
    return RoundToFit(sum, scale, negativeUp, operation);
}

Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB, const char* operation)
{
    UInt128 magnitudeA = Parts::Magnitude(a);
    UInt128 magnitudeB = Parts::Magnitude(b);
    bool negativeA = a.IsNegative();
    bool negativeB = b.IsNegative() != negateB;
    int scaleA = a.Scale();
    int scale = b.Scale();
    if (scaleA != scale) {
        if (scaleA > scale) {
            std::swap(magnitudeA, magnitudeB);
            std::swap(negativeA, negativeB);
            std::swap(scaleA, scale);
        }
        const int places = scale - scaleA;
        if (magnitudeA > kMaxScalable[static_cast<std::size_t>(places)])
            return AddWide(magnitudeA, negativeA, places, magnitudeB, negativeB, scale, operation);
        magnitudeA *= Pow10(places);
    }
    if (negativeA == negativeB) {
        const UInt128 sum = magnitudeA + magnitudeB;
        if (sum > kMax96) {
            Wide wide = Wide::From(sum);
            return RoundToFit(wide, scale, negativeA, operation);
        }
        return Parts::Make(sum, scale, negativeA);
    }
    if (magnitudeA >= magnitudeB)
        return Parts::Make(magnitudeA - magnitudeB, scale, negativeA);
    return Parts::Make(magnitudeB - magnitudeA, scale, negativeB);
}

// Zero products take the scale .NET gives them: a product of two magnitudes below 2^32 keeps its scale (28 at
// most) unless it lies more than 19 places below the 28th, any other zero product has no places.
Decimal MultiplySmall(std::uint64_t product, int scale, bool negative)
{
    if (scale <= Decimal::MaxScale)
        return Parts::Make(product, scale, negative);
    if (scale > Decimal::MaxScale + 19)
        return Decimal();
    Wide wide = Wide::From(product);
    return RoundToFit(wide, scale, negative, "a multiplication");
}

// Finishes a division whose new digits carried past 96 bits: one place less, rounded half to even.
Decimal FinishCarriedQuotient(UInt128 quotient, bool sticky, int scale, bool negative)
{
    if (scale <= 0)
        ThrowOverflow("a division");
    std::uint64_t digit = 0;
    quotient = DivideByPowerOfTen(quotient, 1, digit);
    --scale;
    if (digit > 5 || (digit == 5 && (sticky || (quotient & 1) != 0)))
        ++quotient;
    StripTrailingZeros(quotient, scale);
    return Parts::Make(quotient, scale, negative);
}

// Continues a division that did not come out even at its natural scale: more places while the quotient fits
// 96 bits and 28 places, then half-to-even rounding, then the trailing zeros go.
Decimal DivideFurther(UInt128 quotient, UInt128 remainder, UInt128 divisor, int scale, bool negative)
{
    while (remainder != 0 || scale < 0) {
        const int places =
            std::min({ScaleRoom(quotient), Decimal::MaxScale - scale, RemainderRoom(remainder)});
        if (places == 0)
            break;
        const UInt128 power = Pow10(places);
        const UInt128 extended = remainder * power;
        const UInt128 digits = Divide(extended, divisor, remainder);
        quotient = quotient * power + digits;
        scale += places;
        if (quotient > kMax96)
            return FinishCarriedQuotient(quotient, remainder != 0, scale, negative);
    }
    if (scale < 0)
        ThrowOverflow("a division");
    const UInt128 twice = remainder * 2;
    if (remainder != 0 && (twice > divisor || (twice == divisor && (quotient & 1) != 0)) &&
        ++quotient > kMax96) {
        if (scale == 0)
            ThrowOverflow("a division");
        quotient = kTwoTo96TenthRounded;
        --scale;
    }
    StripTrailingZeros(quotient, scale);
    return Parts::Make(quotient, scale, negative);
}

// -1, 0 or 1 comparing |a| with |b|.
int CompareMagnitudes(const Decimal& a, const Decimal& b)
{
    UInt128 magnitudeA = Parts::Magnitude(a);
    UInt128 magnitudeB = Parts::Magnitude(b);
    const int places = a.Scale() - b.Scale();
    if (places < 0) {
        if (magnitudeA > kMaxScalable[static_cast<std::size_t>(-places)])
            return 1;
        magnitudeA *= Pow10(-places);
    } else if (places > 0) {
        if (magnitudeB > kMaxScalable[static_cast<std::size_t>(places)])
            return -1;
        magnitudeB *= Pow10(places);
    }
    return magnitudeA < magnitudeB ? -1 : (magnitudeA > magnitudeB ? 1 : 0);
}

bool RoundsAway(UInt128 rest, UInt128 power, UInt128 quotient, MidpointRounding mode, bool negative)
{
    if (rest == 0)
        return false;
    const UInt128 half = power / 2;
    switch (mode) {
    case MidpointRounding::ToEven:
        return rest > half || (rest == half && (quotient & 1) != 0);
    case MidpointRounding::AwayFromZero:
        return rest >= half;
    case MidpointRounding::ToZero:
        return false;
    case MidpointRounding::ToNegativeInfinity:
        return negative;
    case MidpointRounding::ToPositiveInfinity:
        return !negative;
    }
    return false;
}

// magnitude / 10^scale rounded once to the nearest Binary, ties to even.
template <typename Binary> Binary NearestBinary(UInt128 magnitude, int scale)
{
    constexpr int kDigits = std::numeric_limits<Binary>::digits;
    // Both operands exact and one IEEE division: already correctly rounded.
    constexpr int kExactPowers = std::is_same_v<Binary, float> ? 10 : 22;
    if (magnitude < (UInt128{1} << kDigits) && scale <= kExactPowers)
        return static_cast<Binary>(magnitude) /
               static_cast<Binary>(kDoublePow10[static_cast<std::size_t>(scale)]);
    if (magnitude == 0)
        return 0;
    // q = floor(magnitude * 2^shift / 10^scale) has 64 or 65 bits; `sticky` says whether q dropped anything.
    const int shift = 64 + BitLength(Pow10(scale)) - BitLength(magnitude);
    Wide scaled;
    bool sticky = false;
    if (shift >= 0) {
        scaled = ShiftLeft(magnitude, shift);
    } else {
        sticky = (magnitude & ((UInt128{1} << -shift) - 1)) != 0;
        scaled = Wide::From(magnitude >> -shift);
    }
    const Dropped dropped = DropPlaces(scaled, scale);
    sticky = sticky || dropped.m_Remainder != 0 || dropped.m_Sticky;
    const UInt128 q = scaled.Low128();
    const int drop = BitLength(q) - kDigits;
    auto mantissa = static_cast<std::uint64_t>(q >> drop);
    const UInt128 rest = q & ((UInt128{1} << drop) - 1);
    const UInt128 half = UInt128{1} << (drop - 1);
    if (rest > half || (rest == half && (sticky || (mantissa & 1) != 0)))
        ++mantissa;
    return std::ldexp(static_cast<Binary>(mantissa), drop - shift);
}

template <typename Binary> std::string BinaryText(Binary value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// .NET's conversion from binary floating point: scale the value in double arithmetic to an integer of
// `digits` digits, round that half to even, and keep only the trailing zeros that are whole-unit digits.
template <typename Binary> Decimal FromBinary(Binary input, int digits)
{
    const auto value = static_cast<double>(input);
    const int exponent = static_cast<int>((std::bit_cast<std::uint64_t>(value) >> 52) & 0x7FF) - 1022;
    if (exponent < -94)
        return Decimal(); // below half of 10^-28, zero and subnormals included
    if (exponent > 96)
        throw DecimalOverflowError("cannot convert " + BinaryText(input) +
                                   " to a decimal: it is not within " + kRangeText);
    const bool negative = value < 0;
    double scaled = std::fabs(value);
    // 19728 / 65536 is just under log10(2): a first guess at the places that give `digits` digits.
    int power = digits - 1 - ((exponent * 19728) >> 16);
    if (power >= 0) {
        power = std::min(power, Decimal::MaxScale);
        scaled *= kDoublePow10[static_cast<std::size_t>(power)];
    } else if (power != -1 || scaled >= kDoublePow10[static_cast<std::size_t>(digits)]) {
        scaled /= kDoublePow10[static_cast<std::size_t>(-power)];
    } else {
        power = 0;
    }
    if (scaled < kDoublePow10[static_cast<std::size_t>(digits - 1)] && power < Decimal::MaxScale) {
        scaled *= 10;
        ++power;
    }
    auto mantissa = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(mantissa);
    if (fraction > 0.5 || (fraction == 0.5 && (mantissa & 1) != 0))
        ++mantissa;
    if (mantissa == 0)
        return Decimal();
    if (power < 0) {
        const UInt128 magnitude = static_cast<UInt128>(mantissa) * Pow10(-power);
        if (magnitude > kMax96)
            throw DecimalOverflowError("cannot convert " + BinaryText(input) +
                                       " to a decimal: it is not within " + kRangeText);
        return Parts::Make(magnitude, 0, negative);
    }
    for (int strippable = std::min(power, digits - 1); strippable > 0 && mantissa % 10 == 0; --strippable) {
        mantissa /= 10;
        --power;
    }
    return Parts::Make(mantissa, power, negative);
}

enum class ParseStatus
{
    Ok,
    Format,
    Overflow,
};

struct ParseResult
{
    Decimal m_Value;
    ParseStatus m_Status = ParseStatus::Ok;
    std::size_t m_Index = 0; // of the first character that does not belong, when that is the fault
};

bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Plain decimal text into a value; digits that do not fit 28 places or 96 bits are rounded half to even.
ParseResult ParseText(std::string_view text)
{
    std::size_t index = 0;
    while (index < text.size() && IsBlank(text[index]))
        ++index;
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-'))
        negative = text[index++] == '-';
    UInt128 magnitude = 0;
    int scale = 0;
    bool anyDigit = false;
    bool tooLarge = false;
    for (; index < text.size() && IsDigit(text[index]); ++index) {
        anyDigit = true;
        if (!tooLarge)
            magnitude = magnitude * 10 + static_cast<unsigned>(text[index] - '0');
        tooLarge = tooLarge || magnitude > kMax96;
    }
    int roundingDigit = -1;
    bool sticky = false;
    if (index < text.size() && text[index] == '.') {
        for (++index; index < text.size() && IsDigit(text[index]); ++index) {
            anyDigit = true;
            const auto digit = static_cast<unsigned>(text[index] - '0');
            if (roundingDigit >= 0) {
                sticky = sticky || digit != 0;
            } else if (!tooLarge && scale < Decimal::MaxScale && magnitude * 10 + digit <= kMax96) {
                magnitude = magnitude * 10 + digit;
                ++scale;
            } else {
                roundingDigit = static_cast<int>(digit);
            }
        }
    }
    while (index < text.size() && IsBlank(text[index]))
        ++index;
    if (index != text.size() || !anyDigit)
        return {Decimal(), ParseStatus::Format, index};
    if (tooLarge)
        return {Decimal(), ParseStatus::Overflow, index};
    if (roundingDigit > 5 || (roundingDigit == 5 && (sticky || (magnitude & 1) != 0))) {
        if (++magnitude > kMax96) {
            if (scale == 0)
                return {Decimal(), ParseStatus::Overflow, index};
            magnitude = kTwoTo96TenthRounded;
            --scale;
        }
    }
    return {Parts::Make(magnitude, scale, negative), ParseStatus::Ok, index};
}

constexpr std::string_view kHexDigits = "0123456789abcdef";

// The text in double quotes, with bytes that would not print shown as \xNN.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c >= ' ' && c <= '~') {
            quoted += c;
            continue;
        }
        const auto code = static_cast<unsigned char>(c);
        quoted += "\\x";
        quoted += kHexDigits[code >> 4];
        quoted += kHexDigits[code & 0xF];
    }
    return quoted + "\"";
}

std::string CharacterText(char c)
{
    if (c >= ' ' && c <= '~')
        return std::string("'") + c + "'";
    const auto code = static_cast<unsigned char>(c);
    return std::string("byte 0x") + kHexDigits[code >> 4] + kHexDigits[code & 0xF];
}

} // namespace

Decimal::Decimal(double value) : Decimal(FromBinary(value, 15)) {}

Decimal::Decimal(float value) : Decimal(FromBinary(value, 7)) {}

Decimal Decimal::Parse(std::string_view text)
{
    const ParseResult result = ParseText(text);
    switch (result.m_Status) {
    case ParseStatus::Ok:
        break;
    case ParseStatus::Format:
        if (result.m_Index < text.size())
            throw DecimalFormatError("not a decimal number: " + Quoted(text) + " (unexpected " +
                                     CharacterText(text[result.m_Index]) + " at index " +
                                     std::to_string(result.m_Index) + ")");
        throw DecimalFormatError("not a decimal number: " + Quoted(text) + " (no digits)");
    case ParseStatus::Overflow:
        throw DecimalOverflowError("decimal overflow: " + Quoted(text) + " is beyond " + kRangeText);
    }
    return result.m_Value;
}

std::optional<Decimal> Decimal::TryParse(std::string_view text)
{
    const ParseResult result = ParseText(text);
    if (result.m_Status != ParseStatus::Ok)
        return std::nullopt;
    return result.m_Value;
}

std::string Decimal::ToString() const
{
    std::array<char, 48> buffer{};
    char* const end = buffer.data() + buffer.size();
    char* begin = end;
    UInt128 magnitude = Parts::Magnitude(*this);
    constexpr auto kChunk = static_cast<std::uint64_t>(10'000'000'000'000'000'000ULL);
    while (magnitude >= kChunk) {
        std::uint64_t chunk = 0;
        magnitude = DivideByPowerOfTen(magnitude, 19, chunk);
        for (int i = 0; i < 19; ++i, chunk /= 10)
            *--begin = static_cast<char>('0' + chunk % 10);
    }
    auto rest = static_cast<std::uint64_t>(magnitude);
    do {
        *--begin = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (end - begin <= m_Scale)
        *--begin = '0';

    std::string text;
    if (m_Negative && !IsZero())
        text += '-';
    const auto wholeDigits = static_cast<std::size_t>(end - begin) - m_Scale;
    text.append(begin, wholeDigits);
    if (m_Scale > 0) {
        text += '.';
        text.append(begin + wholeDigits, m_Scale);
    }
    return text;
}

double Decimal::ToDouble() const
{
    const double magnitude = NearestBinary<double>(Parts::Magnitude(*this), m_Scale);
    return m_Negative ? -magnitude : magnitude;
}

float Decimal::ToFloat() const
{
    const float magnitude = NearestBinary<float>(Parts::Magnitude(*this), m_Scale);
    return m_Negative ? -magnitude : magnitude;
}

std::int64_t Decimal::ToInt64() const
{
    return IntegerPart<std::int64_t>(*this, "a 64-bit integer");
}

std::int32_t Decimal::ToInt32() const
{
    return IntegerPart<std::int32_t>(*this, "a 32-bit integer");
}

Decimal Decimal::Round(const Decimal& value, int decimals, MidpointRounding mode)
{
    if (decimals < 0 || decimals > MaxScale)
        throw std::out_of_range("Decimal::Round: decimals must be 0 to 28, not " + std::to_string(decimals));
    if (value.m_Scale <= decimals)
        return value;
    const int places = value.m_Scale - decimals;
    const UInt128 power = Pow10(places);
    const UInt128 magnitude = Parts::Magnitude(value);
    UInt128 rest = 0;
    UInt128 quotient = 0;
    if (places <= 19) {
        std::uint64_t narrowRest = 0;
        quotient = DivideByPowerOfTen(magnitude, places, narrowRest);
        rest = narrowRest;
    } else {
        quotient = Divide(magnitude, power, rest);
    }
    if (RoundsAway(rest, power, quotient, mode, value.m_Negative))
        ++quotient;
    return Parts::Make(quotient, decimals, value.m_Negative);
}

Decimal Decimal::Abs(const Decimal& value)
{
    return Parts::WithSign(value, false);
}

Decimal Decimal::Max(const Decimal& a, const Decimal& b)
{
    return Compare(a, b) >= 0 ? a : b;
}

Decimal Decimal::Min(const Decimal& a, const Decimal& b)
{
    return Compare(a, b) < 0 ? a : b;
}

int Decimal::Compare(const Decimal& a, const Decimal& b)
{
    const int signA = a.IsZero() ? 0 : (a.m_Negative ? -1 : 1);
    const int signB = b.IsZero() ? 0 : (b.m_Negative ? -1 : 1);
    if (signA != signB)
        return signA < signB ? -1 : 1;
    if (signA == 0)
        return 0;
    const int order = CompareMagnitudes(a, b);
    return signA < 0 ? -order : order;
}

Decimal Decimal::operator-() const
{
    return Parts::WithSign(*this, !m_Negative);
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    return AddSigned(a, b, false, "an addition");
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    return AddSigned(a, b, true, "a subtraction");
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    const bool negative = a.m_Negative != b.m_Negative;
    const int scale = a.m_Scale + b.m_Scale;
    if (a.m_High == 0 && b.m_High == 0 && (a.m_Low >> 32) == 0 && (b.m_Low >> 32) == 0)
        return MultiplySmall(a.m_Low * b.m_Low, scale, negative);
    Wide product = a.m_High == 0 && b.m_High == 0 ? Wide::From(static_cast<UInt128>(a.m_Low) * b.m_Low)
                                                  : Multiply(Parts::Magnitude(a), Parts::Magnitude(b));
    if (product.IsZero())
        return Decimal();
    if (scale <= Decimal::MaxScale && product.FitsIn96())
        return Parts::Make(product.Low128(), scale, negative);
    return RoundToFit(product, scale, negative, "a multiplication");
}

Decimal operator/(const Decimal& a, const Decimal& b)
{
    if (b.IsZero())
        throw DecimalDivideByZeroError("decimal division by zero: " + a.ToString() + " / " + b.ToString());
    const bool negative = a.m_Negative != b.m_Negative;
    const int scale = a.m_Scale - b.m_Scale;
    const UInt128 dividend = Parts::Magnitude(a);
    const UInt128 divisor = Parts::Magnitude(b);
    UInt128 quotient = 0;
    UInt128 remainder = 0;
    if (a.m_High == 0 && b.m_High == 0) {
        quotient = a.m_Low / b.m_Low;
        remainder = a.m_Low % b.m_Low;
    } else {
        quotient = Divide(dividend, divisor, remainder);
    }
    if (remainder != 0)
        return DivideFurther(quotient, remainder, divisor, scale, negative);
    if (scale >= 0)
        return Parts::Make(quotient, scale, negative);
    if (quotient > kMaxScalable[static_cast<std::size_t>(-scale)])
        ThrowOverflow("a division");
    return Parts::Make(quotient * Pow10(-scale), 0, negative);
}

Decimal operator%(const Decimal& a, const Decimal& b)
{
    if (b.IsZero())
        throw DecimalDivideByZeroError("decimal remainder by zero: " + a.ToString() + " % " + b.ToString());
    if (a.IsZero())
        return a;
    const int order = CompareMagnitudes(a, b);
    if (order < 0)
        return a;
    const int scale = std::max(a.Scale(), b.Scale());
    if (order == 0)
        return Parts::Make(0, scale, a.IsNegative());
    const UInt128 dividend = Parts::Magnitude(a);
    const UInt128 divisor = Parts::Magnitude(b);
    if (a.Scale() >= b.Scale())
        return Parts::Make(dividend % (divisor * Pow10(a.Scale() - b.Scale())), scale, a.IsNegative());
    // (dividend * 10^places) mod divisor, a few places at a time so each step stays within 128 bits.
    UInt128 rest = dividend % divisor;
    for (int places = b.Scale() - a.Scale(); places > 0;) {
        const int step = std::min(places, RemainderRoom(rest));
        rest = rest * Pow10(step) % divisor;
        places -= step;
    }
    return Parts::Make(rest, scale, a.IsNegative());
}

std::ostream& operator<<(std::ostream& stream, const Decimal& value)
{
    return stream << value.ToString();
}

} // namespace game
