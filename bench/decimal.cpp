// Decimal arithmetic side by side with GCC's decimal128 (BID, from libgcc) on the same operands: coin-like
// amounts as the game adds, multiplies and divides them, and large ones that need rounding back into range.
// Then the coin formatter on amounts below, inside and at the top of the unit ladder.
#include "game/core/Decimal.h"

#include "game/model/ExtendTool.h"

#include <benchmark/benchmark.h>
#include <decimal/decimal>
#include <string>
#include <string_view>

namespace {

using Decimal128 = std::decimal::decimal128;

// Exact for the texts used here (at most 34 digits).
Decimal128 ToDecimal128(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    Decimal128 value(0);
    int places = -1;
    for (const char c : text) {
        if (c == '.') {
            places = 0;
        } else if (c >= '0' && c <= '9') {
            value = value * Decimal128(10) + Decimal128(c - '0');
            places += places >= 0 ? 1 : 0;
        }
    }
    for (int i = 0; i < places; ++i)
        value /= Decimal128(10);
    return negative ? -value : value;
}

struct Operands
{
    const char* m_A;
    const char* m_B;
};

// Coin amounts: a balance and a price factor; a balance and a small price; large amounts whose exact result
// does not fit 96 bits (a different-scale sum, a product and a quotient that must be rounded).
constexpr Operands kCoin = {"123456789.25", "1.5"};
constexpr Operands kPrice = {"98765432109876.5", "250"};
constexpr Operands kLarge = {"79228162514264337593543950.335", "1.2345678901234567"};

template <typename Number, typename Operation>
void Run(benchmark::State& state, Number a, Number b, Operation operation)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        Number result = operation(a, b);
        benchmark::DoNotOptimize(result);
    }
}

template <typename Operation> void OurDecimal(benchmark::State& state, Operands operands, Operation operation)
{
    Run(state, game::Decimal::Parse(operands.m_A), game::Decimal::Parse(operands.m_B), operation);
}

template <typename Operation>
void GccDecimal128(benchmark::State& state, Operands operands, Operation operation)
{
    Run(state, ToDecimal128(operands.m_A), ToDecimal128(operands.m_B), operation);
}

constexpr auto kAdd = [](const auto& a, const auto& b) {
    return a + b;
};
constexpr auto kMultiply = [](const auto& a, const auto& b) {
    return a * b;
};
constexpr auto kDivide = [](const auto& a, const auto& b) {
    return a / b;
};

} // namespace

BENCHMARK_CAPTURE(OurDecimal, AddCoin, kCoin, kAdd);
BENCHMARK_CAPTURE(GccDecimal128, AddCoin, kCoin, kAdd);
BENCHMARK_CAPTURE(OurDecimal, AddPrice, kPrice, kAdd);
BENCHMARK_CAPTURE(GccDecimal128, AddPrice, kPrice, kAdd);
BENCHMARK_CAPTURE(OurDecimal, AddLarge, kLarge, kAdd);
BENCHMARK_CAPTURE(GccDecimal128, AddLarge, kLarge, kAdd);

BENCHMARK_CAPTURE(OurDecimal, MultiplyCoin, kCoin, kMultiply);
BENCHMARK_CAPTURE(GccDecimal128, MultiplyCoin, kCoin, kMultiply);
BENCHMARK_CAPTURE(OurDecimal, MultiplyPrice, kPrice, kMultiply);
BENCHMARK_CAPTURE(GccDecimal128, MultiplyPrice, kPrice, kMultiply);
BENCHMARK_CAPTURE(OurDecimal, MultiplyLarge, kLarge, kMultiply);
BENCHMARK_CAPTURE(GccDecimal128, MultiplyLarge, kLarge, kMultiply);

BENCHMARK_CAPTURE(OurDecimal, DivideCoin, kCoin, kDivide);
BENCHMARK_CAPTURE(GccDecimal128, DivideCoin, kCoin, kDivide);
BENCHMARK_CAPTURE(OurDecimal, DividePrice, kPrice, kDivide);
BENCHMARK_CAPTURE(GccDecimal128, DividePrice, kPrice, kDivide);
BENCHMARK_CAPTURE(OurDecimal, DivideLarge, kLarge, kDivide);
BENCHMARK_CAPTURE(GccDecimal128, DivideLarge, kLarge, kDivide);

namespace {

// The label texts of the board: no unit, a unit with a fraction to round, a large unit, the top unit.
void FormatCoin(benchmark::State& state, const char* coin)
{
    const game::Decimal amount = game::Decimal::Parse(coin);
    for (auto _ : state) {
        benchmark::DoNotOptimize(amount);
        std::string text = game::ExtendTool::GetFormatCoin(amount);
        benchmark::DoNotOptimize(text);
    }
}

} // namespace

BENCHMARK_CAPTURE(FormatCoin, Small, "999");
BENCHMARK_CAPTURE(FormatCoin, Thousands, "1549.75");
BENCHMARK_CAPTURE(FormatCoin, Billions, "123456789012.25");
BENCHMARK_CAPTURE(FormatCoin, Ab, "2500000000000000000");
BENCHMARK_CAPTURE(FormatCoin, Top, "79228162514264337593543950335");
