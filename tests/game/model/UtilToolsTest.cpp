#include "game/model/UtilTools.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

using game::UtilTools;

TEST(UtilTools, Md5IsUpperCaseHexOfTheBytesAndNothingForBlankText)
{
    EXPECT_EQ(UtilTools::Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(UtilTools::Md5("The quick brown fox jumps over the lazy dog"),
              "9E107D9D372BB6826BD81D3542A419D6");
    // UTF-8 bytes, not characters: "é" is C3 A9.
    EXPECT_EQ(UtilTools::Md5("\xC3\xA9"), "66DDCD97CFDEABB2F6FB8A999B4BC76F");
    EXPECT_EQ(UtilTools::Md5(" a "), "E49736F09A17EFD3DAEC360132426F43");
    for (const char* blank : {"", " ", "\t\r\n"}) {
        EXPECT_EQ(UtilTools::Md5(blank), std::nullopt) << '"' << blank << '"';
    }
}

TEST(UtilTools, Md5ToLowerSwapsLetterCaseKeepsDigitsAndDropsTheRest)
{
    EXPECT_EQ(UtilTools::Md5ToLower(*UtilTools::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(UtilTools::Md5ToLower("aB-9 z_Z!"), "Ab9Zz");
    EXPECT_EQ(UtilTools::Md5ToLower("\xC3\xA9"), "");
}

TEST(UtilTools, IsNullOrEmptyForEmptyAndWhiteSpaceOnly)
{
    EXPECT_TRUE(UtilTools::IsNullOrEmpty(""));
    EXPECT_TRUE(UtilTools::IsNullOrEmpty(" \t\n"));
    EXPECT_FALSE(UtilTools::IsNullOrEmpty(" x "));
}

TEST(UtilTools, ToSecondShowsMinutesAndSecondsWithTwoDigitsAtLeast)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00"}, {59, "00:59"}, {125, "02:05"}, {3600, "60:00"}, {6000, "100:00"}, {-5, "00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(UtilTools::ToSecond(seconds), text) << seconds;
    }
}

TEST(UtilTools, GetIndexReadsOneCharacterOrError)
{
    EXPECT_EQ(UtilTools::GetIndex("0123456789", 10), "ERROR");
    EXPECT_EQ(UtilTools::GetIndex("0123456789A", 10), "A");
    EXPECT_EQ(UtilTools::GetIndex("abc", 0), "a");
    EXPECT_EQ(UtilTools::GetIndex("abc", -1), "ERROR");
    EXPECT_EQ(UtilTools::GetIndex("", 0), "ERROR");
}

TEST(UtilTools, TimesComeFromTheRuntimesWallClock)
{
    testing_support::TestRuntime test;
    test.WallClock().SetUtcOffsetSeconds(8 * 3600);
    test.WallClock().SetUtcSeconds(1714578000); // 2024-05-01 15:40:00 UTC, 23:40 at UTC+8
    EXPECT_EQ(UtilTools::GetTimestamp(), 1714578000);
    EXPECT_EQ(UtilTools::ToTimeYYYYMMDD(engine::DateTime::Now()), "2024-05-01");
    test.WallClock().Advance(20 * 60 + 0.9);
    EXPECT_EQ(UtilTools::GetTimestamp(), 1714579200) << "truncated";
    EXPECT_EQ(UtilTools::ToTimeYYYYMMDD(engine::DateTime::Now()), "2024-05-02");
    EXPECT_EQ(UtilTools::ToTimeYYYYMMDD(engine::DateTime(987, 3, 4)), "0987-03-04");
}
