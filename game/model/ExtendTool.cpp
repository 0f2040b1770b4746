#include "game/model/ExtendTool.h"

#include "engine/core/TextParse.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace game {

namespace {

struct CoinUnit
{
    Decimal m_Threshold;
    std::string_view m_Suffix;
    std::string_view m_CapitalSuffix;
};

constexpr std::size_t kUnitCount = 9;

// Tested from the top. The last step is a hundredfold one: 10^24 is "ad", 10^26 already "ae".
const std::array<CoinUnit, kUnitCount>& Ladder()
{
    static const std::array<CoinUnit, kUnitCount> s_Ladder = [] {
        const auto power = [](int exponent) {
            Decimal value = 1;
            for (int i = 0; i < exponent; ++i) {
                value *= 10;
            }
            return value;
        };
        return std::array<CoinUnit, kUnitCount>{{
            {power(26), "ae", "AE"},
            {power(24), "ad", "AD"},
            {power(21), "ac", "AC"},
            {power(18), "ab", "AB"},
            {power(15), "aa", "AA"},
            {power(12), "t", "T"},
            {power(9), "b", "B"},
            {power(6), "m", "M"},
            {power(3), "k", "K"},
        }};
    }();
    return s_Ladder;
}

// The largest unit the amount reaches, or null below 1000.
const CoinUnit* UnitOf(const Decimal& coin)
{
    for (const CoinUnit& unit : Ladder()) {
        if (coin >= unit.m_Threshold) {
            return &unit;
        }
    }
    return nullptr;
}

// The value with exactly `places` digits after the point, rounded half away from zero.
void AppendFixed(std::string& text, const Decimal& value, int places)
{
    const Decimal rounded =
        Decimal::Round(value, std::min(places, Decimal::MaxScale), MidpointRounding::AwayFromZero);
    text += rounded.ToString();
    const int missing = places - rounded.Scale();
    if (missing > 0) {
        if (rounded.Scale() == 0) {
            text += '.';
        }
        text.append(static_cast<std::size_t>(missing), '0');
    }
}

enum class Suffix
{
    Lower,
    Capital
};

std::string Format(const Decimal& coin, int fixNum, Suffix suffix)
{
    if (fixNum < 0) {
        throw std::invalid_argument("ExtendTool::GetFormatCoin: fixNum must be 0 or more, not " +
                                    std::to_string(fixNum));
    }
    std::string text;
    const CoinUnit* unit = UnitOf(coin);
    if (unit == nullptr) {
        AppendFixed(text, coin, 0);
        return text;
    }
    AppendFixed(text, coin / unit->m_Threshold, fixNum);
    text += suffix == Suffix::Capital ? unit->m_CapitalSuffix : unit->m_Suffix;
    return text;
}

// The units a short text may end in, two-letter ones first so that "ab" is not read as "b".
constexpr std::array<std::string_view, kUnitCount> kSuffixOrder = {"aa", "ab", "ac", "ad", "ae",
                                                                   "k",  "m",  "b",  "t"};

std::string_view SuffixOf(std::string_view text)
{
    for (const std::string_view suffix : kSuffixOrder) {
        if (text.ends_with(suffix)) {
            return suffix;
        }
    }
    return {};
}

// A float as engine::ParseNumber reads it (an optional sign, blanks around it), within the float range.
float ParseFloat(std::string_view number, std::string_view text)
{
    if (const std::optional<float> value = engine::ParseNumber<float>(number)) {
        return *value;
    }
    throw UnitTextFormatError("not a short coin text: \"" + std::string(text) + "\" (\"" +
                              std::string(number) + "\" is not a number within the float range)");
}

} // namespace

std::string ExtendTool::GetFormatCoin(const Decimal& coin, int fixNum)
{
    return Format(coin, fixNum, Suffix::Lower);
}

std::string ExtendTool::GetFormatCoinDaXie(const Decimal& coin)
{
    return Format(coin, 1, Suffix::Capital);
}

float ExtendTool::FormatUnitToFolat(std::string_view text)
{
    const std::string_view number = text.substr(0, text.size() - SuffixOf(text).size());
    return ParseFloat(number, text);
}

float ExtendTool::FormatUnitToFolat(const Decimal& coin)
{
    const CoinUnit* unit = UnitOf(coin);
    return unit == nullptr ? coin.ToFloat() : (coin / unit->m_Threshold).ToFloat();
}

std::string ExtendTool::GetUnit(std::string_view text)
{
    return std::string(SuffixOf(text));
}

} // namespace game
