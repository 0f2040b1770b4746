#include "game/config/BaseData.h"

#include "engine/assets/Resources.h"
#include "engine/core/TextParse.h"
#include "engine/system/FileRead.h"
#include "game/config/TableError.h"

namespace game {

namespace {

std::optional<std::filesystem::path>& TestDataFolder()
{
    static std::optional<std::filesystem::path> s_Folder;
    return s_Folder;
}

// A value as a message shows it: quoted, with a carriage return made visible.
std::string Shown(std::string_view value)
{
    std::string shown = "'";
    for (char c : value) {
        if (c == '\r') {
            shown += "\\r";
        } else {
            shown += c;
        }
    }
    return shown + "'";
}

} // namespace

void BaseData::SetTestDataFolder(std::optional<std::filesystem::path> writableDataFolder)
{
    TestDataFolder() = std::move(writableDataFolder);
}

std::string BaseData::GetDataFilePath(std::string_view fileName)
{
    if (const auto& folder = TestDataFolder()) {
        return (*folder / "Datas" / fileName).string();
    }
    return "Datas/" + std::string(fileName);
}

void BaseData::InitData(std::string_view fileName)
{
    std::string path = GetDataFilePath(fileName);
    // A table the development sync did not bring is read from the packaged ones, so that a version list
    // that lacks a table still lets the game start.
    const std::string packaged = "Datas/" + std::string(fileName);
    std::optional<std::string> text;
    try {
        if (TestDataFolder()) {
            text = engine::ReadFileIfPresent(path, "table file");
        }
        if (!text) {
            text = engine::Resources::ReadAssetFile(packaged);
        }
    } catch (const engine::FileReadError& error) {
        throw TableError(error.what());
    } catch (const engine::ResourceError& error) {
        throw TableError(error.what());
    }
    if (!text) {
        std::string where = (engine::Resources::Root() / packaged).string();
        if (TestDataFolder()) {
            where = path + ", then " + where;
        }
        throw TableError(std::string(fileName) + ": the table file is missing (looked for " + where +
                         "); pass --assets DIR with the shipped tables");
    }
    InitDataFromText(fileName, *text);
}

void BaseData::InitDataFromText(std::string_view fileName, std::string_view text)
{
    // Parsed aside, so that a broken file leaves the rows read before in place.
    BaseData parsed;
    parsed.m_FileName = fileName;
    parsed.m_HasCarriageReturns = text.find('\r') != std::string_view::npos;
    // UTF-8 readers drop a leading byte order mark; left in, it would hide the first row header.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    Cursor cursor;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        parsed.ParseLine(line, lineNumber, cursor);
    }
    *this = std::move(parsed);
}

void BaseData::ParseLine(std::string_view line, int lineNumber, Cursor& cursor)
{
    if (engine::Trim(line).empty()) {
        return;
    }
    if (line.front() == '[') {
        StartRow(line, lineNumber, cursor);
        return;
    }
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        Fail(lineNumber,
             "the line " + Shown(line) + " is neither a row header '[key]' nor a cell 'Column=Value'");
    }
    if (cursor.row == nullptr) {
        Fail(lineNumber, "the cell " + Shown(line) + " comes before the first row header '[key]'");
    }
    std::string_view column = line.substr(0, equals);
    std::string_view rest = line.substr(equals + 1);
    std::string_view value = rest.substr(0, rest.find('='));
    if (auto [it, added] = cursor.row->try_emplace(std::string(column), value); !added) {
        Fail(lineNumber, "the column " + Shown(column) + " appears twice in its row (first at line " +
                             std::to_string(cursor.lines->cells.find(column)->second) + ")");
    }
    cursor.lines->cells.emplace(column, lineNumber);
}

void BaseData::StartRow(std::string_view line, int lineNumber, Cursor& cursor)
{
    std::string_view key =
        line.size() >= 2 ? engine::Trim(line.substr(1, line.size() - 2)) : std::string_view();
    if (key.empty()) {
        Fail(lineNumber, "the row header " + Shown(line) + " has no key");
    }
    auto [row, added] = m_dictData.try_emplace(std::string(key));
    if (!added) {
        Fail(lineNumber, "the row key " + Shown(key) + " appears twice (first at line " +
                             std::to_string(m_Lines.find(key)->second.header) + ")");
    }
    Lines& lines = m_Lines[std::string(key)];
    lines.header = lineNumber;
    cursor = {&row->second, &lines};
    ++m_num;
}

const std::string& BaseData::GetRaw(const TableKey& key, std::string_view column) const
{
    std::string_view rowKey = key.View();
    auto row = m_dictData.find(rowKey);
    if (row == m_dictData.end()) {
        std::string hint = m_HasCarriageReturns ? " (the file has carriage returns; tables end lines with a "
                                                  "plain line feed)"
                                                : "";
        throw TableError(m_FileName + ": there is no row " + Shown(rowKey) + hint);
    }
    auto cell = row->second.find(column);
    if (cell == row->second.end()) {
        Fail(m_Lines.find(rowKey)->second.header,
             "the row " + Shown(rowKey) + " has no column " + Shown(column));
    }
    return cell->second;
}

int32_t BaseData::GetInt(const TableKey& key, std::string_view column) const
{
    std::string_view rowKey = key.View();
    const std::string& value = GetRaw(key, column);
    if (auto number = engine::ParseNumber<int32_t>(value)) {
        return *number;
    }
    FailCell(rowKey, column, Shown(value) + " is not a whole number");
}

float BaseData::GetFloat(const TableKey& key, std::string_view column) const
{
    std::string_view rowKey = key.View();
    const std::string& value = GetRaw(key, column);
    if (auto number = engine::ParseNumber<float>(value)) {
        return *number;
    }
    FailCell(rowKey, column, Shown(value) + " is not a number");
}

std::string BaseData::GetText(const TableKey& key, std::string_view column) const
{
    std::string_view rowKey = key.View();
    const std::string& value = GetRaw(key, column);
    if (value.size() < 2) {
        FailCell(rowKey, column, Shown(value) + " is not a text in quotes");
    }
    return value.substr(1, value.size() - 2);
}

void BaseData::Fail(int lineNumber, const std::string& what) const
{
    throw TableError(m_FileName + ":" + std::to_string(lineNumber) + ": " + what);
}

void BaseData::FailCell(std::string_view rowKey, std::string_view column, const std::string& what) const
{
    int line = m_Lines.find(rowKey)->second.cells.find(column)->second;
    Fail(line, "row " + Shown(rowKey) + ", column " + Shown(column) + ": " + what);
}

} // namespace game
