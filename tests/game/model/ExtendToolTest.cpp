#include "game/model/ExtendTool.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::Decimal;
using game::ExtendTool;
using game::UnitTextFormatError;

namespace {

Decimal D(const char* text)
{
    return Decimal::Parse(text);
}

} // namespace

TEST(ExtendTool, GetFormatCoinWalksTheUnitLadder)
{
    struct Case
    {
        const char* m_Coin;
        const char* m_Short;
        const char* m_Capital;
    };
    const std::vector<Case> cases = {
        {"0", "0", "0"},
        {"999", "999", "999"},
        {"999.5", "1000", "1000"},
        {"999.6", "1000", "1000"},
        {"12.50", "13", "13"},
        {"0.5", "1", "1"},
        {"1000", "1.0k", "1.0K"},
        {"1234", "1.2k", "1.2K"},
        {"1549", "1.5k", "1.5K"},
        {"1550", "1.6k", "1.6K"},
        // Half away from zero, where half to even would give 1.2k.
        {"1250", "1.3k", "1.3K"},
        {"1234.5678", "1.2k", "1.2K"},
        {"999999", "1000.0k", "1000.0K"},
        {"1000000", "1.0m", "1.0M"},
        {"999999999999", "1000.0b", "1000.0B"},
        {"1000000000000", "1.0t", "1.0T"},
        {"1000000000000000", "1.0aa", "1.0AA"},
        {"2500000000000000000", "2.5ab", "2.5AB"},
        {"1000000000000000000000", "1.0ac", "1.0AC"},
        {"1000000000000000000000000", "1.0ad", "1.0AD"},
        {"50000000000000000000000000", "50.0ad", "50.0AD"},
        {"99999999999999999999999999", "100.0ad", "100.0AD"},
        {"100000000000000000000000000", "1.0ae", "1.0AE"},
        {"79228162514264337593543950335", "792.3ae", "792.3AE"},
        // Negative amounts reach no unit.
        {"-5000", "-5000", "-5000"},
        {"-999.5", "-1000", "-1000"},
        {"-0.4", "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtendTool::GetFormatCoin(D(c.m_Coin)), c.m_Short) << c.m_Coin;
        EXPECT_EQ(ExtendTool::GetFormatCoinDaXie(D(c.m_Coin)), c.m_Capital) << c.m_Coin;
    }
}

TEST(ExtendTool, GetFormatCoinShowsExactlyFixNumDigits)
{
    EXPECT_EQ(ExtendTool::GetFormatCoin(1550, 0), "2k");
    EXPECT_EQ(ExtendTool::GetFormatCoin(1234567, 2), "1.23m");
    EXPECT_EQ(ExtendTool::GetFormatCoin(1000, 3), "1.000k");
    EXPECT_EQ(ExtendTool::GetFormatCoin(D("1005.5"), 4), "1.0055k");
    EXPECT_EQ(ExtendTool::GetFormatCoin(999, 2), "999");
    EXPECT_EQ(ExtendTool::GetFormatCoin(1001, 30), "1.001000000000000000000000000000k");
    EXPECT_THROW(ExtendTool::GetFormatCoin(1000, -1), std::invalid_argument);
}

TEST(ExtendTool, ShortTextsSplitIntoNumberAndUnit)
{
    struct Case
    {
        const char* m_Text;
        float m_Number;
        const char* m_Unit;
    };
    const std::vector<Case> cases = {
        {"12.5k", 12.5f, "k"},   {"2.5ab", 2.5f, "ab"},     {"1000.0k", 1000.0f, "k"},
        {"3.0aa", 3.0f, "aa"},   {"792.3ae", 792.3f, "ae"}, {"50.0ad", 50.0f, "ad"},
        {"1.0ac", 1.0f, "ac"},   {"4.2t", 4.2f, "t"},       {"7.1b", 7.1f, "b"},
        {"1.0m", 1.0f, "m"},     {"999", 999.0f, ""},       {"-5000", -5000.0f, ""},
        {" 12.5 k", 12.5f, "k"}, {"+0.5", 0.5f, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtendTool::FormatUnitToFolat(std::string(c.m_Text)), c.m_Number) << c.m_Text;
        EXPECT_EQ(ExtendTool::GetUnit(c.m_Text), c.m_Unit) << c.m_Text;
    }
}

TEST(ExtendTool, ShortTextWithoutANumberRaisesAFormatErrorNamingIt)
{
    // Capital units are not read back: "1.2K" leaves "1.2K" to parse.
    for (const char* text : {"", "k", "ab", "abc", "1.2K", "12.5kk", "1,5k", "--1", "+-1", "nan", "1e99k"}) {
        try {
            ExtendTool::FormatUnitToFolat(std::string_view(text));
            ADD_FAILURE() << "read \"" << text << "\"";
        } catch (const UnitTextFormatError& error) {
            EXPECT_NE(std::string(error.what()).find("\"" + std::string(text) + "\""), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(ExtendTool::GetUnit("1.2K"), "");
}

TEST(ExtendTool, FormatUnitToFolatOfAnAmountIsTheUnroundedShownNumber)
{
    EXPECT_EQ(ExtendTool::FormatUnitToFolat(D("2500000000000000000")), 2.5f);
    EXPECT_EQ(ExtendTool::FormatUnitToFolat(999999), 999.999f);
    EXPECT_EQ(ExtendTool::FormatUnitToFolat(D("1549")), 1.549f);
    EXPECT_EQ(ExtendTool::FormatUnitToFolat(D("100000000000000000000000000")), 1.0f);
    EXPECT_EQ(ExtendTool::FormatUnitToFolat(D("99999999999999999999999999")), 100.0f);
    EXPECT_EQ(ExtendTool::FormatUnitToFolat(D("999.5")), 999.5f);
    EXPECT_EQ(ExtendTool::FormatUnitToFolat(-5000), -5000.0f);
}
