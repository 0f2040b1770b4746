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

TEST(DownloadPath, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough)
{
    TempFolder data;
    TempFolder outside;
    outside.Write("victim.txt", "outside");
    fs::create_directories(data.Path() / "Datas");
    // Both a link to an existing file and a dangling one, which an ordinary open would create.
    fs::create_symlink(outside.Path() / "victim.txt", data.Path() / "Datas/a.txt.download");
    fs::create_symlink(outside.Path() / "made.txt", data.Path() / "Datas/b.txt.download");

    std::string error;
    ASSERT_TRUE(DownloadMgr::WriteFileAtomically(data.Path() / "Datas/a.txt", "new", error)) << error;
    ASSERT_TRUE(DownloadMgr::WriteFileAtomically(data.Path() / "Datas/b.txt", "new", error)) << error;

    EXPECT_EQ(testing_support::ReadBytes(outside.Path() / "victim.txt"), "outside");
    EXPECT_FALSE(fs::exists(outside.Path() / "made.txt"));
    EXPECT_EQ(testing_support::ReadBytes(data.Path() / "Datas/a.txt"), "new");
    EXPECT_FALSE(fs::is_symlink(data.Path() / "Datas/a.txt"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(data.Path() / "Datas/a.txt.download")));
}

TEST(DownloadPath, LongNamesAreRefusedAsTooLong)
{
    TempFolder data;
    const std::string part(246, 'a');
    std::string reason;
    EXPECT_TRUE(DownloadMgr::ResolveBelow(data.Path(), "Datas/" + part, reason)) << reason;
    for (const std::string& name :
         {"Datas/" + part + "b", std::string(300, 'x'), "Datas/" + std::string(5000, 'y') + "/a.txt"}) {
        reason.clear();
        EXPECT_FALSE(DownloadMgr::ResolveBelow(data.Path(), name, reason)) << name.size();
        EXPECT_NE(reason.find("too long"), std::string::npos) << reason;
    }
    std::string deep;
    for (int i = 0; i < 600; ++i) {
        deep += "ab/";
    }
    EXPECT_FALSE(DownloadMgr::ResolveBelow(data.Path(), deep + "x.txt", reason));
    EXPECT_NE(reason.find("too long"), std::string::npos) << reason;
}

TEST(DownloadPath, Md5IsCheckedOnTheBytesWhateverTheLetterCase)
{
    EXPECT_EQ(game::UtilTools::Md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_TRUE(DownloadMgr::Md5Matches("The quick brown fox jumps over the lazy dog",
                                        "9e107d9d372bb6826bd81d3542a419d6"));
    EXPECT_FALSE(DownloadMgr::Md5Matches("The quick brown fox jumps over the lazy dog.",
                                         "9e107d9d372bb6826bd81d3542a419d6"));
}
