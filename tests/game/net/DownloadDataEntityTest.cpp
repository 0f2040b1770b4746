#include "game/net/DownloadDataEntity.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using game::DownloadDataEntity;

TEST(DownloadDataEntity, ALineIsExactlyFourFieldsSeparatedBySingleSpaces)
{
    struct Case
    {
        std::string line;
        std::optional<DownloadDataEntity> expected;
    };
    const Case cases[] = {
        {"Datas/GunData.txt 9e107d9d372bb6826bd81d3542a419d6 2048 1",
         DownloadDataEntity{"Datas/GunData.txt", "9e107d9d372bb6826bd81d3542a419d6", 2048, true}},
        {"a.txt ABC 0 0", DownloadDataEntity{"a.txt", "ABC", 0, false}},
        // A version file written with carriage returns still reads.
        {"a.txt ABC 7 1\r", DownloadDataEntity{"a.txt", "ABC", 7, true}},
        {"a.txt ABC 7", std::nullopt},
        {"a.txt ABC 7 1 extra", std::nullopt},
        {"a.txt  ABC 7 1", std::nullopt},
        {"a.txt ABC 7 1 ", std::nullopt},
        {"", std::nullopt},
        {"a.txt ABC seven 1", std::nullopt},
        {"a.txt ABC -3 1", std::nullopt},
        {"a.txt ABC 99999999999 1", std::nullopt},
        {"a.txt ABC 7 yes", std::nullopt},
        // Found by fuzzing: names that would not read back as they are written.
        {" ABC 7 1", std::nullopt},
        {"\xEF\xBB\xBF ABC 7 1", std::nullopt},
        {"\xEF\xBB\xBF"
         "a.txt ABC 7 1",
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DownloadDataEntity::FromLine(c.line), c.expected) << '"' << c.line << '"';
    }
}

TEST(DownloadDataEntity, AListKeepsTheGoodLinesInOrderAndNamesTheBadOnes)
{
    engine::LogCapture log;
    const auto entries = DownloadDataEntity::ParseList("b.txt B 2 0\n"
                                                       "three fields only\n"
                                                       "\n"
                                                       "a/c.txt C 3 1\n"
                                                       "d.txt D big 1\n"
                                                       "five fields are one too many\n"
                                                       "e.txt E 5 1",
                                                       "VersionFile.txt");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].FullName, "b.txt");
    EXPECT_EQ(entries[1].FullName, "a/c.txt");
    EXPECT_EQ(entries[2].FullName, "e.txt");
    EXPECT_TRUE(log.Contains("VersionFile.txt:5")) << log.Text();

    EXPECT_EQ(DownloadDataEntity::ToText(entries), "b.txt B 2 0\na/c.txt C 3 1\ne.txt E 5 1\n");
    EXPECT_EQ(DownloadDataEntity::ParseList(DownloadDataEntity::ToText(entries)), entries);
}
