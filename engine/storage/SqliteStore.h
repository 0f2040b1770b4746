#pragma once

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ValueTable.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Stored settings in an SQLite file, one row per key (`prefs(key TEXT PRIMARY KEY, type INTEGER, value)`,
// type 1 int, 2 float, 3 text), read once at open into a cache that serves every getter.
//
// Each setter commits its row before it returns. The file runs in WAL mode with synchronous=NORMAL: a commit
// is in the operating system's hands when it returns, so killing the process at any instant loses nothing
// that was set; only a power cut can take the last commits (a full sync per write would cost milliseconds
// each).
//
// Opening never fails the game: a missing file and folder are created; a file that is not a valid store (not
// SQLite, corrupt, another program's tables) is moved aside to "<name>.corrupt-<yyyyMMdd-HHmmss>" and a fresh
// store started; a file that cannot be opened at all leaves the store working in memory only. A write that
// fails (disk full, locked, read-only) is logged with the file and the key and the cache keeps the value;
// Save() and closing then try to write the whole cache again.
class SqliteStore final : public KeyValueStore
{
public:
    explicit SqliteStore(std::filesystem::path path,
                         std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(1000));
    ~SqliteStore() override;

    const StoredValue* Find(std::string_view key) const override { return m_Values.Find(key); }
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const override
    {
        return m_Values.KeysStartingWith(prefix);
    }
    std::string Location() const override
    {
        return IsOpen() ? m_Path.string() : m_Path.string() + " (not open: nothing is kept)";
    }

    const std::filesystem::path& Path() const { return m_Path; }
    // False when the file could not be opened: values then last only as long as this object.
    bool IsOpen() const { return m_Connection != nullptr; }

    // Where a broken store at `path` is moved at local time `when`: "<path>.corrupt-<yyyyMMdd-HHmmss>", or
    // with
    // "-1", "-2" ... appended when that name is taken.
    static std::filesystem::path BackupPath(const std::filesystem::path& path, std::time_t when);

protected:
    void Write(std::string_view key, StoredValue value) override;
    void WriteString(std::string_view key, std::string_view value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;
    void Flush() override;

private:
    struct Connection;

    void Open();
    std::unique_ptr<Connection> Connect();
    bool MoveAside(const std::string& problem);
    void LoadRows();
    bool WriteRow(std::string_view key, const StoredValue& value);
    // Writes the row of `key` after its value was set, unless nothing changed and nothing is pending.
    void WriteSet(std::string_view key, bool changed);
    bool DeleteRow(std::string_view key);
    bool DeleteAllRows();
    void ReportWriteError(std::string_view what);
    void WriteEverything();
    void Close();

    std::filesystem::path m_Path;
    std::chrono::milliseconds m_BusyTimeout;
    std::unique_ptr<Connection> m_Connection;
    ValueTable m_Values;
    // Set when a write failed, so the file may be behind the cache until the next full write succeeds.
    bool m_Dirty = false;
    // Deletions that failed, for the next full write to repeat.
    std::vector<std::string> m_UnwrittenErasures;
    bool m_UnwrittenEraseAll = false;
};

} // namespace engine
