#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The key of a table row: its text ("10001") or a number that is written as that text (10001).
class TableKey
{
public:
    TableKey(std::string_view key) : m_Key(key) {}        // NOLINT(google-explicit-constructor)
    TableKey(const char* key) : m_Key(key) {}             // NOLINT(google-explicit-constructor)
    TableKey(const std::string& key) : m_Key(key) {}      // NOLINT(google-explicit-constructor)
    TableKey(int32_t key) : m_Key(std::to_string(key)) {} // NOLINT(google-explicit-constructor)

    std::string_view View() const { return m_Key; }

private:
    std::string m_Key;
};

// Reads one table file into rows of named text cells and answers typed lookups of them; each table class
// derives from it and adds one accessor per column.
//
// The format, one entry per line (lines end at a line feed; a carriage return stays part of the line):
//   [10001]        starts a row; the key is the line without its first and last character, trimmed
//   Damage=15      a cell of the current row: the column is the text before the first "=", the value the
//                  text up to the next "=" (neither trimmed; anything after a second "=" is dropped)
//   GunID="001"    a text cell: its accessor cuts the first and last character
// Blank lines are skipped anywhere, and so is a UTF-8 byte order mark at the start. Keys are unique within a
// file, columns within a row. Every fault (a cell before the first row, a duplicate, a line without "=", a
// missing row or column, a number that does not parse) throws TableError naming the file and, where there is
// one, the line.
class BaseData
{
public:
    using Row = std::map<std::string, std::string, std::less<>>;
    using Rows = std::map<std::string, Row, std::less<>>;

    BaseData() = default;

    // Reads the table `fileName` ("WeaponData.txt") from where GetDataFilePath says, whole and at once,
    // replacing what was read before; a missing or broken file throws and keeps what was read before.
    void InitData(std::string_view fileName);
    // Parses `text` as the table `fileName` (the name only appears in messages).
    void InitDataFromText(std::string_view fileName, std::string_view text);

    // Where the table `fileName` is read from: "Datas/<fileName>" below the packaged assets, or, while a
    // folder of downloaded tables is set, "<that folder>/Datas/<fileName>".
    static std::string GetDataFilePath(std::string_view fileName);
    // Development builds read the tables the asset check downloaded into the writable data folder; nothing
    // (the default) reads the packaged ones.
    static void SetTestDataFolder(std::optional<std::filesystem::path> writableDataFolder);

    int32_t GetDataNum() const { return m_num; }
    bool HasKey(const TableKey& key) const { return m_dictData.find(key.View()) != m_dictData.end(); }
    const std::string& FileName() const { return m_FileName; }
    // Row key -> column -> the raw value text, quotes included.
    const Rows& DictData() const { return m_dictData; }

    // Typed cell lookups; each throws TableError for a missing row or column or a value of the wrong form.
    const std::string& GetRaw(const TableKey& rowKey, std::string_view column) const;
    // A whole number; white space around it is allowed.
    int32_t GetInt(const TableKey& rowKey, std::string_view column) const;
    // A decimal fraction with "." as point; white space around it is allowed.
    float GetFloat(const TableKey& rowKey, std::string_view column) const;
    // The value without its first and last character (its quotes).
    std::string GetText(const TableKey& rowKey, std::string_view column) const;

private:
    struct Lines
    {
        int header = 0;
        std::map<std::string, int, std::less<>> cells;
    };

    // The row that cell lines go to: the last one started.
    struct Cursor
    {
        Row* row = nullptr;
        Lines* lines = nullptr;
    };

    void ParseLine(std::string_view line, int lineNumber, Cursor& cursor);
    void StartRow(std::string_view line, int lineNumber, Cursor& cursor);
    [[noreturn]] void Fail(int lineNumber, const std::string& what) const;
    [[noreturn]] void FailCell(std::string_view rowKey, std::string_view column,
                               const std::string& what) const;

    int32_t m_num = 0;
    Rows m_dictData;
    std::string m_FileName;
    std::map<std::string, Lines, std::less<>> m_Lines;
    bool m_HasCarriageReturns = false;
};

} // namespace game
