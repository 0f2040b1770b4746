#include "engine/core/TextParse.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>

using engine::ParseNumber;
using engine::Trim;

TEST(TextParse, TrimTakesOnlyTheSixAsciiSpacesFromTheEnds)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {" \t\n\v\f\r", ""},
        {" a b ", "a b"},
        {"\r\nrow\r", "row"},
        // A UTF-8 no-break space and a NUL are text, not white space.
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},
        {std::string_view("\0x", 2), std::string_view("\0x", 2)},
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(Trim(text), trimmed) << '"' << text << '"';
    }
}

TEST(TextParse, IntegersReadWithOneOptionalSignAndSpaceAroundOnly)
{
    struct Case
    {
        std::string_view text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {" 5 ", 5},
        {"\t+5\r\n", 5},
        {"007", 7},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        // Out of range, no digits, or something besides one number.
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"++5", std::nullopt},
        {"+ 5", std::nullopt},
        {"5 0", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"\xC2\xA0"
         "5",
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumber<std::int32_t>(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(ParseNumber<std::int64_t>("9000000000"), 9000000000LL);
    EXPECT_EQ(ParseNumber<std::uint32_t>("-1"), std::nullopt);
}

TEST(TextParse, FloatsReadFinitePlainAndExponentNumbers)
{
    EXPECT_EQ(ParseNumber<float>(" 2.5 "), 2.5f);
    EXPECT_EQ(ParseNumber<float>("+1e3"), 1000.0f);
    EXPECT_EQ(ParseNumber<double>("-0.125"), -0.125);
    for (std::string_view bad : {"", "x", "1.5.2", "1e99", "inf", "nan", "+-1", "1,5"}) {
        EXPECT_EQ(ParseNumber<float>(bad), std::nullopt) << '"' << bad << '"';
    }
}
