/*
 * Checks number parsing that answers zero for a text it cannot read, and the cutting of a bare
 * file name out of a path.
 */
#include "game/model/StringUtil.h"

#include <gtest/gtest.h>

using game::StringUtil;

TEST(StringUtil, NumbersParseOrGiveZero)
{
    EXPECT_EQ(StringUtil::ToInt("42"), 42);
    EXPECT_EQ(StringUtil::ToInt(" -7\n"), -7);
    EXPECT_EQ(StringUtil::ToInt("+3"), 3);
    EXPECT_EQ(StringUtil::ToLong("9000000000"), 9000000000LL);
    EXPECT_FLOAT_EQ(StringUtil::ToFloat("2.5"), 2.5f);
    EXPECT_FLOAT_EQ(StringUtil::ToFloat("-0.125 "), -0.125f);

    // The whole text must be one decimal number in range: 2147483648 is one above the int maximum
    // and gives 0, not the maximum. A caller cannot tell this from a real zero.
    for (const char* bad : {"", " ", "abc", "12abc", "1.5", "2147483648", "+-1", "0x10"}) {
        EXPECT_EQ(StringUtil::ToInt(bad), 0) << '"' << bad << '"';
    }
    EXPECT_EQ(StringUtil::ToLong("9223372036854775808"), 0);
    for (const char* bad : {"", "x", "1.5.2", "1e99", "inf", "nan"}) {
        EXPECT_EQ(StringUtil::ToFloat(bad), 0.0f) << '"' << bad << '"';
    }
}

TEST(StringUtil, GetFileNameIsBetweenTheLastSlashAndTheLastDot)
{
    // A dot before the last slash does not count, so "a.dir/file" gives "file".
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c.txt", "c"}, {"c.txt", "c"},         {"Datas/Gun.Data.txt", "Gun.Data"},
        {"a/b/c", "c"},     {"a.dir/file", "file"}, {"a/b/", ""},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(StringUtil::GetFileName(path), name) << path;
    }
}
