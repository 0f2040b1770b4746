#include "engine/system/FileRead.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using engine::FileReadError;
using engine::ReadFile;
using engine::ReadFileIfPresent;
using testing_support::TempFolder;

namespace {

// The message ReadFile throws for `path`, or "" when it reads.
std::string ErrorOf(const std::filesystem::path& path)
{
    try {
        ReadFile(path, "table file");
    } catch (const FileReadError& error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(FileRead, ReadsTheBytesAsStored)
{
    TempFolder folder;
    const std::string bytes = std::string("a\r\nb\0c", 6) + std::string(40000, 'x');
    folder.Write("data.bin", bytes);
    folder.Write("empty.txt", "");
    EXPECT_EQ(ReadFile(folder.Path() / "data.bin"), bytes);
    EXPECT_EQ(ReadFileIfPresent(folder.Path() / "empty.txt"), std::string());
}

TEST(FileRead, MissingIsNothingOnlyWhenAllowedAndEveryOtherFailureNamesTheFile)
{
    TempFolder folder;
    folder.Write("file.txt", "x");
    for (const char* missing : {"none.txt", "no/folder/none.txt", "file.txt/inner.txt"}) {
        const std::filesystem::path path = folder.Path() / missing;
        EXPECT_EQ(ReadFileIfPresent(path), std::nullopt) << missing;
        EXPECT_EQ(ErrorOf(path), path.string() + ": cannot open the table file: No such file or directory");
    }

    std::filesystem::create_directories(folder.Path() / "Datas");
    EXPECT_EQ(ErrorOf(folder.Path() / "Datas"),
              (folder.Path() / "Datas").string() + ": the table file is a folder, not a file");
    EXPECT_THROW(ReadFileIfPresent(folder.Path() / "Datas"), FileReadError);

    if (geteuid() != 0) {
        const std::filesystem::path locked = folder.Path() / "locked.txt";
        folder.Write("locked.txt", "secret");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        EXPECT_EQ(ErrorOf(locked), locked.string() + ": cannot open the table file: Permission denied");
        std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    }
}
