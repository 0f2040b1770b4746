#include "game/core/Decimal.h"

#include "support/Paths.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using game::Decimal;
using game::DecimalDivideByZeroError;
using game::DecimalFormatError;
using game::DecimalOverflowError;
using game::MidpointRounding;

namespace {

Decimal D(const char* text)
{
    return Decimal::Parse(text);
}

// The result text of a computation, or the name of the error it raised (the words of the vector file).
std::string Outcome(const std::function<std::string()>& run)
{
    try {
        return run();
    } catch (const DecimalOverflowError&) {
        return "OVERFLOW";
    } catch (const DecimalDivideByZeroError&) {
        return "DIV0";
    } catch (const DecimalFormatError&) {
        return "FORMAT";
    }
}

std::string Text(const Decimal& value)
{
    return value.ToString();
}

// "0x" and the bits in lower-case hexadecimal, two digits a byte.
template <typename Bits> std::string BitsText(Bits bits)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::setfill('0') << std::setw(sizeof(Bits) * 2) << bits;
    return text.str();
}

// Whether the expected result is a decimal's text (not an error name, a sign or float bits).
bool IsDecimalResult(const std::string& op, const std::string& expected)
{
    return op != "cmp" && op != "toint64" && op != "tofloat" && op != "todouble" && expected != "OVERFLOW" &&
           expected != "DIV0" && expected != "FORMAT";
}

const std::map<std::string, MidpointRounding> kRoundModes = {
    {"even", MidpointRounding::ToEven},
    {"away", MidpointRounding::AwayFromZero},
    {"zero", MidpointRounding::ToZero},
    {"floor", MidpointRounding::ToNegativeInfinity},
    {"ceiling", MidpointRounding::ToPositiveInfinity},
};

// What our Decimal gives for one vector line (all fields but the expected result).
std::string Evaluate(const std::vector<std::string>& f)
{
    const std::string& op = f[0];
    if (op == "add")
        return Outcome([&] { return Text(D(f[1].c_str()) + D(f[2].c_str())); });
    if (op == "sub")
        return Outcome([&] { return Text(D(f[1].c_str()) - D(f[2].c_str())); });
    if (op == "mul")
        return Outcome([&] { return Text(D(f[1].c_str()) * D(f[2].c_str())); });
    if (op == "div")
        return Outcome([&] { return Text(D(f[1].c_str()) / D(f[2].c_str())); });
    if (op == "mod")
        return Outcome([&] { return Text(D(f[1].c_str()) % D(f[2].c_str())); });
    if (op == "cmp")
        return std::to_string(Decimal::Compare(D(f[1].c_str()), D(f[2].c_str())));
    if (op == "round")
        return Text(Decimal::Round(D(f[1].c_str()), std::stoi(f[2]), kRoundModes.at(f[3])));
    if (op == "parse")
        return Outcome([&] { return Text(Decimal::Parse(f[1] == "\"\"" ? "" : f[1])); });
    if (op == "fromfloat") {
        const auto bits = static_cast<std::uint32_t>(std::stoul(f[1], nullptr, 16));
        return Outcome([&] { return Text(Decimal(std::bit_cast<float>(bits))); });
    }
    if (op == "fromdouble") {
        const auto bits = static_cast<std::uint64_t>(std::stoull(f[1], nullptr, 16));
        return Outcome([&] { return Text(Decimal(std::bit_cast<double>(bits))); });
    }
    if (op == "toint64")
        return Outcome([&] { return std::to_string(D(f[1].c_str()).ToInt64()); });
    if (op == "tofloat")
        return BitsText(std::bit_cast<std::uint32_t>(D(f[1].c_str()).ToFloat()));
    if (op == "todouble")
        return BitsText(std::bit_cast<std::uint64_t>(D(f[1].c_str()).ToDouble()));
    return "unknown operation " + op;
}

} // namespace

TEST(DecimalVectors, AgreeWithTheReferenceModel)
{
    const std::string path = testing_support::FixturesDir() + "/decimal/vectors.txt";
    std::ifstream file(path);
    ASSERT_TRUE(file) << "cannot open " << path;
    std::string line;
    bool anyCase = false;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        const std::string expected = fields.back();
        fields.pop_back();
        anyCase = true;
        EXPECT_EQ(Evaluate(fields), expected) << path << ":" << number << ": " << line;
        // Every result is also a stored text that must read back as itself, scale and all.
        if (IsDecimalResult(fields[0], expected)) {
            EXPECT_EQ(Outcome([&] { return Text(Decimal::Parse(expected)); }), expected)
                << path << ":" << number << ": " << line;
        }
    }
    EXPECT_TRUE(anyCase) << path << " holds no cases";
}

TEST(Decimal, TextKeepsTheScaleAndNeverShowsMinusZero)
{
    const std::vector<std::pair<Decimal, std::string>> cases = {
        {D("12.50"), "12.50"},
        {D("-0.5"), "-0.5"},
        {D("0.000"), "0.000"},
        {D("-0.00"), "0.00"},
        {-Decimal::Zero(), "0"},
        {D(" 42\t"), "42"},
        {D("+.5"), "0.5"},
        {D("5."), "5"},
        {D("1.5") + D("1.50"), "3.00"},
        {D("2.50") * 2, "5.00"},
        {D("1.0") / 2, "0.5"},
        {Decimal(1) / 4, "0.25"},
        {Decimal(10) / 2, "5"},
        {D("0.0") * D("1.5"), "0.00"},
        {D("1.5") - D("1.5"), "0.0"},
        {Decimal::MaxValue(), "79228162514264337593543950335"},
        {Decimal::MinValue(), "-79228162514264337593543950335"},
        {Decimal(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Decimal(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.ToString(), text);
}

TEST(Decimal, ComparesByValueWhateverTheScale)
{
    EXPECT_EQ(D("1.0"), Decimal(1));
    EXPECT_EQ(D("-0.00"), Decimal::Zero());
    EXPECT_EQ(D("0.1"), D("0.1000000000000000000000000000"));
    EXPECT_LT(D("-0.0000000000000000000000000001"), D("-0"));
    EXPECT_LT(D("79228162514264337593543950334"), Decimal::MaxValue());
    EXPECT_GT(D("7.9228162514264337593543950335"), D("7.922816251426433759354395033"));
    EXPECT_LT(Decimal::MinValue(), D("-7.9228162514264337593543950335"));
    EXPECT_EQ(Decimal::Max(D("1.0"), Decimal(1)).ToString(), "1.0");
    EXPECT_EQ(Decimal::Min(D("1.0"), Decimal(1)).ToString(), "1");
}

TEST(Decimal, StoredTextReadsBackAsTheSameValue)
{
    const std::vector<Decimal> values = {Decimal(1) / 3,
                                         Decimal::MaxValue(),
                                         Decimal::MinValue(),
                                         D("0.00"),
                                         Decimal(1.0629f),
                                         D("123456789.25") * D("1.5"),
                                         Decimal(2) / D("0.0000000000000000000000000003"),
                                         D("-0.0000000000000000000000000001")};
    for (const Decimal& value : values) {
        const Decimal back = Decimal::Parse(value.ToString());
        EXPECT_EQ(back, value);
        EXPECT_EQ(back.ToString(), value.ToString());
    }
}

TEST(Decimal, ParseNamesTheTextAndTheFault)
{
    const std::vector<std::pair<std::string, std::string>> garbage = {
        {"", "\"\" (no digits)"},
        {" ", "\" \" (no digits)"},
        {"-", "\"-\" (no digits)"},
        {".", "\".\" (no digits)"},
        {"abc", "\"abc\" (unexpected 'a' at index 0)"},
        {"12x5", "\"12x5\" (unexpected 'x' at index 2)"},
        {"1.2.3", "\"1.2.3\" (unexpected '.' at index 3)"},
        {"1e5", "\"1e5\" (unexpected 'e' at index 1)"},
        {"--1", "\"--1\" (unexpected '-' at index 1)"},
        {"1 2", "\"1 2\" (unexpected '2' at index 2)"},
        {"1,000", "\"1,000\" (unexpected ',' at index 1)"},
        {std::string("7\0", 2), "\"7\\x00\" (unexpected byte 0x00 at index 1)"},
    };
    for (const auto& [text, fault] : garbage) {
        EXPECT_FALSE(Decimal::TryParse(text).has_value()) << text;
        try {
            Decimal::Parse(text);
            ADD_FAILURE() << "parsed \"" << text << "\"";
        } catch (const DecimalFormatError& error) {
            EXPECT_EQ(std::string(error.what()), "not a decimal number: " + fault);
        }
    }
    EXPECT_THROW(Decimal::Parse("79228162514264337593543950336"), DecimalOverflowError);
    EXPECT_FALSE(Decimal::TryParse("-79228162514264337593543950335.5").has_value());
    EXPECT_EQ(Decimal::TryParse("79228162514264337593543950335.4"), Decimal::MaxValue());
}

TEST(Decimal, ErrorsAreTypedAndSayWhatFailed)
{
    const auto message = [](const std::function<void()>& run) {
        try {
            run();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_THROW(Decimal::MaxValue() + 1, DecimalOverflowError);
    EXPECT_THROW(Decimal::MinValue() - D("0.5"), DecimalOverflowError);
    EXPECT_THROW(Decimal::MaxValue() / D("0.1"), DecimalOverflowError);
    EXPECT_THROW(Decimal(1) / Decimal::Zero(), DecimalDivideByZeroError);
    EXPECT_THROW(Decimal(1) % D("0.00"), DecimalDivideByZeroError);
    EXPECT_THROW(Decimal::Round(Decimal(1), 29), std::out_of_range);
    EXPECT_NE(message([] { (void)(Decimal::MaxValue() * 2); }).find("multiplication"), std::string::npos);
    EXPECT_NE(message([] { (void)(D("12.5") / 0); }).find("12.5 / 0"), std::string::npos);
    EXPECT_NE(message([] { (void)D("-9223372036854775809").ToInt64(); }).find("-9223372036854775809"),
              std::string::npos);
}

TEST(Decimal, BinaryFloatingPointEntersWithFifteenOrSevenDigits)
{
    const std::vector<std::pair<Decimal, std::string>> cases = {
        {Decimal(0.1), "0.1"},
        {Decimal(1.0 / 3.0), "0.333333333333333"},
        {Decimal(2.0 / 3.0), "0.666666666666667"},
        {Decimal(123456789.25), "123456789.25"},
        {Decimal(1e20), "100000000000000000000"},
        {Decimal(-1e-5), "-0.00001"},
        {Decimal(1e-30), "0"},
        {Decimal(0.1f), "0.1"},
        {Decimal(1.1f), "1.1"},
        {Decimal(static_cast<float>(1.0 / 3.0)), "0.3333333"},
        {Decimal(16777216.0f), "16777220"},
        {Decimal(1.0629f * 1.0629f), "1.129756"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.ToString(), text);
    EXPECT_THROW((void)Decimal(std::nan("")), DecimalOverflowError);
    EXPECT_THROW((void)Decimal(std::numeric_limits<float>::infinity()), DecimalOverflowError);
    EXPECT_THROW((void)Decimal(8e28), DecimalOverflowError);
}

TEST(Decimal, ConvertsOutToNearestBinaryAndTruncatedIntegers)
{
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("123456789.25").ToDouble(), 123456789.25);
    EXPECT_EQ(D("-2.5").ToFloat(), -2.5f);
    EXPECT_EQ(Decimal::MaxValue().ToDouble(), 79228162514264337593543950335.0);
    EXPECT_EQ(D("1.0629").ToFloat(), 1.0629f);
    EXPECT_EQ(D("-7.9").ToInt64(), -7);
    EXPECT_EQ(D("2147483647.99").ToInt32(), 2147483647);
    EXPECT_THROW(D("2147483648").ToInt32(), DecimalOverflowError);
    EXPECT_EQ(D("-2147483648.5").ToInt32(), std::numeric_limits<std::int32_t>::min());
}

TEST(Decimal, RoundingHelpersDropTheFraction)
{
    struct Case
    {
        const char* m_Value;
        const char* m_Truncate;
        const char* m_Floor;
        const char* m_Ceiling;
        const char* m_Round;
        const char* m_RoundAway;
    };
    const std::vector<Case> cases = {
        {"2.5", "2", "2", "3", "2", "3"},       {"3.5", "3", "3", "4", "4", "4"},
        {"-2.5", "-2", "-3", "-2", "-2", "-3"}, {"-0.4", "0", "-1", "0", "0", "0"},
        {"7.00", "7", "7", "7", "7", "7"},      {"12", "12", "12", "12", "12", "12"},
    };
    for (const Case& c : cases) {
        const Decimal value = D(c.m_Value);
        EXPECT_EQ(Decimal::Truncate(value).ToString(), c.m_Truncate) << c.m_Value;
        EXPECT_EQ(Decimal::Floor(value).ToString(), c.m_Floor) << c.m_Value;
        EXPECT_EQ(Decimal::Ceiling(value).ToString(), c.m_Ceiling) << c.m_Value;
        EXPECT_EQ(Decimal::Round(value).ToString(), c.m_Round) << c.m_Value;
        EXPECT_EQ(Decimal::Round(value, MidpointRounding::AwayFromZero).ToString(), c.m_RoundAway)
            << c.m_Value;
    }
    EXPECT_EQ(Decimal::Round(D("1.2951"), 2).ToString(), "1.30");
    EXPECT_EQ(Decimal::Round(D("1.25"), 5).ToString(), "1.25");
    EXPECT_EQ(Decimal::Abs(D("-3.10")).ToString(), "3.10");
}
