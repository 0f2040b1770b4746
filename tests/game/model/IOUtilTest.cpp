#include "game/model/IOUtil.h"

#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using game::IOUtil;
using game::IOUtilError;
using testing_support::TempFolder;

namespace {

// The message of the IOUtilError the call raises, or "no error".
std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const IOUtilError& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(IOUtil, GetFileTextReadsTheBytesOrNothingForAMissingFile)
{
    TempFolder folder;
    const std::string text("a b\r\nzwei\n\xE8\xB7\xAF\0end", 17);
    folder.Write("data/VersionFile.txt", text);
    EXPECT_EQ(IOUtil::GetFileText(folder.Path() / "data/VersionFile.txt"), text);
    EXPECT_EQ(IOUtil::GetFileText(folder.Path() / "data/none.txt"), "");
    EXPECT_EQ(IOUtil::GetFileText(folder.Path() / "no/folder/none.txt"), "");
    // A file where a folder is expected still reads as missing.
    EXPECT_EQ(IOUtil::GetFileText(folder.Path() / "data/VersionFile.txt/inner.txt"), "");

    const std::string error = ErrorOf([&] { IOUtil::GetFileText(folder.Path() / "data"); });
    EXPECT_NE(error.find("GetFileText"), std::string::npos) << error;
    EXPECT_NE(error.find((folder.Path() / "data").string()), std::string::npos) << error;
}

TEST(IOUtil, CreateTextFileReplacesTheFileAndMakesItsFolders)
{
    TempFolder folder;
    const auto path = folder.Path() / "Datas/sub/WeaponData.txt";
    IOUtil::CreateTextFile(path, "a much longer first content\n");
    IOUtil::CreateTextFile(path, "short");
    EXPECT_EQ(testing_support::ReadBytes(path), "short");
    IOUtil::CreateTextFile(path, "");
    EXPECT_EQ(testing_support::ReadBytes(path), "");

    folder.Write("taken/keep.txt", "kept");
    EXPECT_NE(ErrorOf([&] { IOUtil::CreateTextFile(folder.Path() / "taken", "x"); }).find("is a folder"),
              std::string::npos);
    EXPECT_EQ(testing_support::ReadBytes(folder.Path() / "taken/keep.txt"), "kept");
    // The folder above would have to be made where a file stands.
    const std::string error =
        ErrorOf([&] { IOUtil::CreateTextFile(folder.Path() / "taken/keep.txt/x", "x"); });
    EXPECT_NE(error.find("taken/keep.txt/x"), std::string::npos) << error;
}

TEST(IOUtil, DeleteFileRemovesFilesOnly)
{
    TempFolder folder;
    folder.Write("a.txt", "a");
    folder.Write("dir/b.txt", "b");
    IOUtil::DeleteFile(folder.Path() / "a.txt");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "a.txt"));
    EXPECT_NO_THROW(IOUtil::DeleteFile(folder.Path() / "a.txt"));
    EXPECT_NO_THROW(IOUtil::DeleteFile(folder.Path() / "missing/a.txt"));

    const std::string error = ErrorOf([&] { IOUtil::DeleteFile(folder.Path() / "dir"); });
    EXPECT_NE(error.find((folder.Path() / "dir").string()), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "dir/b.txt"));
}

TEST(IOUtil, CopyDirectoryMergesTheTreeIntoTheDestination)
{
    TempFolder folder;
    folder.Write("from/VersionFile.txt", "new version");
    folder.Write("from/Datas/GunData.txt", "guns");
    folder.Write("from/Datas/deep/x.txt", "x");
    folder.Write("to/VersionFile.txt", "old version, longer");
    folder.Write("to/local.txt", "local");

    IOUtil::CopyDirectory(folder.Path() / "from", folder.Path() / "to");
    const auto to = folder.Path() / "to";
    EXPECT_EQ(testing_support::ReadBytes(to / "VersionFile.txt"), "new version");
    EXPECT_EQ(testing_support::ReadBytes(to / "Datas/GunData.txt"), "guns");
    EXPECT_EQ(testing_support::ReadBytes(to / "Datas/deep/x.txt"), "x");
    EXPECT_EQ(testing_support::ReadBytes(to / "local.txt"), "local");
    EXPECT_EQ(testing_support::ReadBytes(folder.Path() / "from/VersionFile.txt"), "new version");

    IOUtil::CopyDirectory(folder.Path() / "from", folder.Path() / "fresh/made");
    EXPECT_EQ(testing_support::ReadBytes(folder.Path() / "fresh/made/Datas/deep/x.txt"), "x");
}

TEST(IOUtil, CopyDirectoryOfNothingDoesNothingAndRefusesWhatCannotWork)
{
    TempFolder folder;
    IOUtil::CopyDirectory(folder.Path() / "missing", folder.Path() / "to");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "to"));

    folder.Write("file.txt", "f");
    EXPECT_NE(ErrorOf([&] {
                  IOUtil::CopyDirectory(folder.Path() / "file.txt", folder.Path() / "to");
              }).find("not a folder"),
              std::string::npos);
    folder.Write("tree/a.txt", "a");
    const std::string error =
        ErrorOf([&] { IOUtil::CopyDirectory(folder.Path() / "tree", folder.Path() / "tree/copy"); });
    EXPECT_NE(error.find("inside"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "tree/copy"));
    // The destination must be a folder, or be makeable as one.
    EXPECT_NE(ErrorOf([&] { IOUtil::CopyDirectory(folder.Path() / "tree", folder.Path() / "file.txt"); }),
              "no error");
    EXPECT_EQ(testing_support::ReadBytes(folder.Path() / "file.txt"), "f");
}
