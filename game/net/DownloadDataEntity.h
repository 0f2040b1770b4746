#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One line of a version file ("VersionFile.txt"): a data file's path below the game's folder, its MD5 text,
// its size in bytes and whether it belongs to the first installation.
//
// A line is four fields separated by single spaces: "Datas/GunData.txt 9E10...C3 2048 1". Lines that do not
// split into exactly four fields are skipped, and so are lines whose size is not a whole number of bytes
// or whose flag is neither "1" nor "0" (those are logged with the file and line).
struct DownloadDataEntity
{
    std::string FullName;
    std::string MD5;
    std::int32_t Size = 0;
    // "Frist" as the version file's readers have always spelled it: the first-install flag.
    bool IsFristData = false;

    // The entry of one line (a carriage return at its end is dropped); nothing for a line that is not one.
    // `source` and `lineNumber` only name the place in the log line of a malformed entry.
    static std::optional<DownloadDataEntity> FromLine(std::string_view line, std::string_view source = {},
                                                      int lineNumber = 0);
    // Every entry of a version file's text, in file order; a leading UTF-8 byte order mark is dropped.
    static std::vector<DownloadDataEntity> ParseList(std::string_view text, std::string_view source = {});
    // The text without the UTF-8 byte order mark some editors put before the first line.
    static std::string_view WithoutByteOrderMark(std::string_view text);
    // The entries written back, each as "{path} {MD5} {size} {flag}" and ended by a line feed.
    static std::string ToText(const std::vector<DownloadDataEntity>& entries);

    std::string ToLine() const;
    bool operator==(const DownloadDataEntity& other) const = default;
};

} // namespace game
