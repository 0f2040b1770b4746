#include "game/model/UtilTools.h"
#include "game/net/DownloadMgr.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using game::DownloadMgr;
using testing_support::TempFolder;

namespace fs = std::filesystem;

TEST(DownloadPath, FilesBelowTheDataFolderAreTaken)
{
    TempFolder data;
    std::string reason;
    EXPECT_EQ(DownloadMgr::ResolveBelow(data.Path(), "Datas/GunData.txt", reason),
              data.Path() / "Datas/GunData.txt");
    EXPECT_EQ(DownloadMgr::ResolveBelow(data.Path() / "", "a/./b.txt", reason), data.Path() / "a/b.txt");
}

TEST(DownloadPath, ARelativeDataFolderIsTakenFromTheWorkingFolder)
{
    // "--data-dir ." and its spellings name the working folder; its files are inside it.
    for (const char* folder : {".", "./", "sub/.."}) {
        std::string reason;
        auto path = DownloadMgr::ResolveBelow(folder, "Datas/GunData.txt", reason);
        ASSERT_TRUE(path) << folder << ": " << reason;
        EXPECT_EQ(fs::absolute(*path).lexically_normal(), fs::current_path() / "Datas/GunData.txt") << folder;
    }
    std::string reason;
    EXPECT_FALSE(DownloadMgr::ResolveBelow(".", "../x.txt", reason));
}

TEST(DownloadPath, PathsThatLeaveTheDataFolderAreRefused)
{
    TempFolder data;
    TempFolder outside;
    fs::create_directories(data.Path() / "Datas");
    fs::create_symlink(outside.Path(), data.Path() / "Datas/link");
    const char* refused[] = {
        "",
        "/etc/passwd",
        "../x.txt",
        "Datas/../../x.txt",
        "Datas/..",
        ".",
        "Datas/",
        "a\\..\\x.txt",
        // A link inside the data folder that points out of it.
        "Datas/link/x.txt",
    };
    for (const char* path : refused) {
        std::string reason;
        EXPECT_FALSE(DownloadMgr::ResolveBelow(data.Path(), path, reason)) << '"' << path << '"';
        EXPECT_FALSE(reason.empty()) << path;
    }
    std::string reason;
    EXPECT_FALSE(DownloadMgr::ResolveBelow({}, "a.txt", reason)) << "no data folder";
}

TEST(DownloadPath, AnAtomicWriteReplacesTheFileOrLeavesItAlone)
{
    TempFolder data;
    const fs::path file = data.Path() / "Datas/a.txt";
    std::string error;
    ASSERT_TRUE(DownloadMgr::WriteFileAtomically(file, "first", error)) << error;
    ASSERT_TRUE(DownloadMgr::WriteFileAtomically(file, "second", error)) << error;
    EXPECT_EQ(testing_support::ReadBytes(file), "second");

    // A folder stands where the file would go: nothing changes and no temporary file is left.
    data.Write("Datas/taken/keep.txt", "kept");
    EXPECT_FALSE(DownloadMgr::WriteFileAtomically(data.Path() / "Datas/taken", "x", error));
    EXPECT_NE(error.find("Datas/taken"), std::string::npos) << error;
    EXPECT_EQ(testing_support::ReadBytes(data.Path() / "Datas/taken/keep.txt"), "kept");
    EXPECT_FALSE(fs::exists(data.Path() / "Datas/taken.download"));
}

TEST(DownloadPath, Md5IsCheckedOnTheBytesWhateverTheLetterCase)
{
    EXPECT_EQ(game::UtilTools::Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_TRUE(DownloadMgr::Md5Matches("The quick brown fox jumps over the lazy dog",
                                        "9e107d9d372bb6826bd81d3542a419d6"));
    EXPECT_FALSE(DownloadMgr::Md5Matches("The quick brown fox jumps over the lazy dog.",
                                         "9e107d9d372bb6826bd81d3542a419d6"));
}
