#include "engine/render/text/RichText.h"

#include "engine/render/text/TextLayout.h"
#include "engine/render/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RichText, StripKeepsWhatAPlayerReads)
{
    struct Case
    {
        const char* Text;
        const char* Plain;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <i>slanted</i>", "bold and slanted"},
        {"<color=#04E9F5>12</color> coins", "12 coins"},
        {"<color=yellow>x</color><color=#FF000080>y</color>", "xy"},
        {"<size=40>big</size><size=12.5>small</size>", "bigsmall"},
        {"<b><i><color=red>deep</color></i></b>", "deep"},
        // Tags that are not closed, or closed without being opened, stay as written.
        {"<b>open", "<b>open"},
        {"close</b>", "close</b>"},
        {"<b>a<i>b</b>", "a<i>b"},
        {"<b><i>x</b></i>", "<i>x</i>"},
        // Things between angle brackets that are not tags.
        {"<color=nonsense>x</color>", "<color=nonsense>x</color>"},
        {"<size=0>x</size><size=big>y</size>", "<size=0>x</size><size=big>y</size>"},
        {"<B>x</B> <u>y</u>", "<B>x</B> <u>y</u>"},
        {"a < b > c <", "a < b > c <"},
        {"<<b>x</b>>", "<x>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripRichText(c.Text), c.Plain) << c.Text;
    }
}

TEST(RichText, RunsCarryTheLookOfTheirTags)
{
    std::vector<RichRun> runs;
    ParseRichText("a<b>b<color=red>c</color><size=20>d</size></b><i>e</i>", runs);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].Text, "a");
    EXPECT_FALSE(runs[0].Bold);
    EXPECT_EQ(runs[1].Text, "b");
    EXPECT_TRUE(runs[1].Bold);
    EXPECT_FALSE(runs[1].Tint);
    EXPECT_EQ(runs[2].Text, "c");
    EXPECT_TRUE(runs[2].Bold);
    EXPECT_EQ(runs[2].Tint, Color::Red());
    EXPECT_EQ(runs[3].Text, "d");
    EXPECT_EQ(runs[3].Size, 20.0f);
    EXPECT_FALSE(runs[3].Tint);
    EXPECT_EQ(runs[4].Text, "e");
    EXPECT_TRUE(runs[4].Italic);
    EXPECT_FALSE(runs[4].Bold);
}

TEST(RichText, UnmatchedTagKeepsTheLookAroundIt)
{
    std::vector<RichRun> runs;
    ParseRichText("<color=red>a<b>b</color>", runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Text, "a<b>b");
    EXPECT_EQ(runs[0].Tint, Color::Red());
    EXPECT_FALSE(runs[0].Bold);
}

TEST(RichText, ColourNamesHaveTheirRichTextValues)
{
    struct Case
    {
        const char* Text;
        Color Tint;
    };
    // The names rich text knows; some differ from the Color constants of the same name.
    const Case cases[] = {
        {"<color=yellow>x</color>", Color::FromRgba8(255, 255, 0)},
        {"<color=green>x</color>", Color::FromRgba8(0, 128, 0)},
        {"<color=lime>x</color>", Color::FromRgba8(0, 255, 0)},
        {"<color=orange>x</color>", Color::FromRgba8(255, 165, 0)},
        {"<color=grey>x</color>", Color::FromRgba8(128, 128, 128)},
        {"<color=darkblue>x</color>", Color::FromRgba8(0, 0, 160)},
        {"<color=Red>x</color>", Color::FromRgba8(255, 0, 0)},
        {"<color=#04E9F5>x</color>", Color::FromRgba8(4, 233, 245)},
        {"<color=#FF000080>x</color>", Color::FromRgba8(255, 0, 0, 128)},
    };
    std::vector<RichRun> runs;
    for (const Case& c : cases) {
        ParseRichText(c.Text, runs);
        ASSERT_EQ(runs.size(), 1u) << c.Text;
        EXPECT_EQ(runs[0].Text, "x") << c.Text;
        EXPECT_EQ(runs[0].Tint, c.Tint) << c.Text;
    }
}

TEST(Utf8, BrokenBytesReadAsReplacementAndMoveOn)
{
    struct Case
    {
        std::string Bytes;
        std::u32string Codes;
    };
    const Case cases[] = {
        {"a\xC3\xA9", U"a\u00E9"},
        {"\xE4\xB8\xAD\xF0\x9F\x99\x82", U"\u4E2D\U0001F642"},
        {"\xFF"
         "a",
         U"\uFFFDa"},
        {"\x80", U"\uFFFD"},
        {"\xE4\xB8", U"\uFFFD\uFFFD"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        for (std::size_t at = 0; at < c.Bytes.size();) {
            decoded.push_back(DecodeUtf8(c.Bytes, at));
        }
        EXPECT_EQ(decoded, c.Codes);
    }
}
