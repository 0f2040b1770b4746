#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A file or folder operation of IOUtil that failed for a reason other than a missing file: the message
// names the operation, the path and the system's reason.
class IOUtilError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The file helpers of the asset download: whole-file text reads and writes, deletion and folder copies.
// A missing file or source folder is not an error (empty text, nothing to do); every other failure throws
// IOUtilError.
class IOUtil
{
public:
    IOUtil() = delete;

    // The whole file as it is stored (bytes unchanged), or "" when there is no file at `path`.
    static std::string GetFileText(const std::filesystem::path& path);
    // Replaces any file at `path` by a new one holding `content`, making the missing folders above it.
    static void CreateTextFile(const std::filesystem::path& path, std::string_view content);
    // Removes the file at `path`; nothing happens when there is none. A folder at `path` is refused.
    static void DeleteFile(const std::filesystem::path& path);
    // Copies the folder's files and subfolders into `destination` (made when missing), replacing files of
    // the same name there and keeping the others. Nothing happens when `source` does not exist.
    static void CopyDirectory(const std::filesystem::path& source, const std::filesystem::path& destination);
};

} // namespace game
