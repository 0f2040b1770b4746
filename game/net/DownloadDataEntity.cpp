#include "game/net/DownloadDataEntity.h"

#include "engine/core/Log.h"

#include <array>
#include <charconv>

namespace game {

namespace {

constexpr std::size_t kFieldCount = 4;

// The line's fields split at every single space; nothing when there are not exactly four.
std::optional<std::array<std::string_view, kFieldCount>> SplitFields(std::string_view line)
{
    std::array<std::string_view, kFieldCount> fields;
    for (std::size_t i = 0; i + 1 < kFieldCount; ++i) {
        std::size_t space = line.find(' ');
        if (space == std::string_view::npos) {
            return std::nullopt;
        }
        fields[i] = line.substr(0, space);
        line.remove_prefix(space + 1);
    }
    if (line.find(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    fields[kFieldCount - 1] = line;
    return fields;
}

std::optional<std::int32_t> ParseSize(std::string_view text)
{
    std::int32_t size = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || size < 0) {
        return std::nullopt;
    }
    return size;
}

void Skip(std::string_view source, int lineNumber, std::string_view line, std::string_view why)
{
    std::string message(source.empty() ? std::string_view("a version file") : source);
    if (lineNumber > 0) {
        message.append(":").append(std::to_string(lineNumber));
    }
    message.append(": ").append(why).append(" in \"").append(line).append("\"; the line is skipped");
    engine::Log::Warning(message);
}

} // namespace

std::optional<DownloadDataEntity> DownloadDataEntity::FromLine(std::string_view line, std::string_view source,
                                                               int lineNumber)
{
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    auto fields = SplitFields(line);
    if (!fields) {
        return std::nullopt;
    }
    // A name that is empty, or that starts with a byte order mark (which a reader drops when the line comes
    // first), would not read back as written.
    const std::string_view path = (*fields)[0];
    if (path.empty() || path.starts_with("\xEF\xBB\xBF")) {
        Skip(source, lineNumber, line, "the path is empty");
        return std::nullopt;
    }
    auto size = ParseSize((*fields)[2]);
    if (!size) {
        Skip(source, lineNumber, line, "the size is not a whole number of bytes");
        return std::nullopt;
    }
    std::string_view flag = (*fields)[3];
    if (flag != "1" && flag != "0") {
        Skip(source, lineNumber, line, "the first-install flag is neither 1 nor 0");
        return std::nullopt;
    }
    return DownloadDataEntity{std::string((*fields)[0]), std::string((*fields)[1]), *size, flag == "1"};
}

std::vector<DownloadDataEntity> DownloadDataEntity::ParseList(std::string_view text, std::string_view source)
{
    std::vector<DownloadDataEntity> entries;
    text = WithoutByteOrderMark(text);
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        if (auto entry = FromLine(text.substr(0, end), source, lineNumber)) {
            entries.push_back(std::move(*entry));
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return entries;
}

std::string_view DownloadDataEntity::WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    return text;
}

std::string DownloadDataEntity::ToText(const std::vector<DownloadDataEntity>& entries)
{
    std::string text;
    for (const DownloadDataEntity& entry : entries) {
        text += entry.ToLine();
        text += '\n';
    }
    return text;
}

std::string DownloadDataEntity::ToLine() const
{
    return FullName + " " + MD5 + " " + std::to_string(Size) + " " + (IsFristData ? "1" : "0");
}

} // namespace game
