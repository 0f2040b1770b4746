/*
 * Checks how DownloadMgr::PlanDownloads picks the files to fetch from two parsed version lists,
 * the server's and an optional local one. The lists are built from text through ParseList, so no
 * server or folder is needed. An entry line holds a path, an MD5, a size and a first-install flag.
 * The plan is made of the server's entries, and its order is part of what is checked.
 */
#include "game/net/DownloadMgr.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using game::DownloadDataEntity;
using game::DownloadMgr;

namespace {

std::vector<DownloadDataEntity> Entries(const std::string& text)
{
    return DownloadDataEntity::ParseList(text);
}

std::vector<std::string> Names(const std::vector<DownloadDataEntity>& entries)
{
    std::vector<std::string> names;
    for (const DownloadDataEntity& entry : entries) {
        names.push_back(entry.FullName);
    }
    return names;
}

const std::string kServer = "Datas/A.txt aaaa 10 1\n"
                            "Datas/B.txt bbbb 20 0\n"
                            "Datas/C.txt cccc 30 1\n";

} // namespace

TEST(DownloadPlan, WithoutALocalVersionFileEveryFirstInstallFileIsFetched)
{
    // B carries the flag 0, so it stays out when there is no local list at all.
    EXPECT_EQ(Names(DownloadMgr::PlanDownloads(Entries(kServer), std::nullopt)),
              (std::vector<std::string>{"Datas/A.txt", "Datas/C.txt"}));
}

TEST(DownloadPlan, ALocalVersionFileThatMatchesLeavesNothingToFetch)
{
    EXPECT_TRUE(DownloadMgr::PlanDownloads(Entries(kServer), Entries(kServer)).empty());
    // A file that is not part of the first installation and was never fetched stays away too.
    EXPECT_TRUE(DownloadMgr::PlanDownloads(Entries(kServer), Entries("Datas/A.txt aaaa 10 1\n"
                                                                     "Datas/C.txt cccc 30 1\n"))
                    .empty());
}

TEST(DownloadPlan, MissingFilesThenChangedOnesAreFetched)
{
    // C is missing; B and A changed (A only in the letter case of its MD5); Old is gone from the server.
    const auto local = Entries("Datas/B.txt b000 20 0\n"
                               "Datas/Old.txt old 1 1\n"
                               "Datas/A.txt AAAA 10 1\n");
    const auto plan = DownloadMgr::PlanDownloads(Entries(kServer), local);
    // Changed files follow the order of the local list, B before A, though the server lists A
    // first.
    EXPECT_EQ(Names(plan), (std::vector<std::string>{"Datas/C.txt", "Datas/B.txt", "Datas/A.txt"}));
    // The MD5s are the server's, not the local b000 and AAAA.
    EXPECT_EQ(plan[1].MD5, "bbbb");
    EXPECT_EQ(plan[2].MD5, "aaaa");
}

TEST(DownloadPlan, ALocalPathFindsItsServerEntryWhateverTheLetterCase)
{
    const auto plan =
        DownloadMgr::PlanDownloads(Entries("Datas/B.txt bbbb 20 0\n"), Entries("datas/b.TXT b000 20 0\n"));
    // The plan keeps the server's spelling of the path.
    EXPECT_EQ(Names(plan), std::vector<std::string>{"Datas/B.txt"});
}
