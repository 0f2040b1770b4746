#include "engine/storage/SqliteStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace engine {

namespace {

enum class ValueType : int
{
    Int = 1,
    Float = 2,
    String = 3
};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDeleteKey = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";

// Why opening stopped. `notAStore` means the file's contents are the problem, so it is moved aside.
struct OpenFailure
{
    std::string problem;
    bool notAStore = false;
};

struct DatabaseCloser
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

struct StatementFinalizer
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsBadContent(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

[[noreturn]] void ThrowFailure(sqlite3* db, int code)
{
    throw OpenFailure{db ? sqlite3_errmsg(db) : sqlite3_errstr(code), IsBadContent(code)};
}

Statement Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) {
        ThrowFailure(db, code);
    }
    return statement;
}

// Every row of a query, each column as text.
std::vector<std::vector<std::string>> QueryRows(sqlite3* db, const char* sql)
{
    Statement statement = Prepare(db, sql);
    std::vector<std::vector<std::string>> rows;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
            const unsigned char* text = sqlite3_column_text(statement.get(), column);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    if (code != SQLITE_DONE) {
        ThrowFailure(db, code);
    }
    return rows;
}

void Execute(sqlite3* db, const char* sql)
{
    QueryRows(db, sql);
}

void CheckIntegrity(sqlite3* db)
{
    auto rows = QueryRows(db, "PRAGMA quick_check");
    if (rows.empty() || rows.front().front() != "ok") {
        throw OpenFailure{"integrity check failed: " + (rows.empty() ? "" : rows.front().front()), true};
    }
}

std::string Join(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

// An empty database becomes a store; one with tables must hold ours, shaped as we write it.
void CheckSchema(sqlite3* db)
{
    std::vector<std::string> tables;
    for (auto& row : QueryRows(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        tables.push_back(row[0]);
    }
    if (tables.empty()) {
        return;
    }
    if (std::find(tables.begin(), tables.end(), "prefs") == tables.end()) {
        throw OpenFailure{"it holds other tables (" + Join(tables) + ") and no 'prefs' table", true};
    }
    std::vector<std::string> columns;
    bool keyIsPrimary = false;
    for (auto& row : QueryRows(db, "PRAGMA table_info(prefs)")) {
        columns.push_back(row[1]);
        keyIsPrimary = keyIsPrimary || (row[1] == "key" && row[5] == "1");
    }
    if (columns != std::vector<std::string>{"key", "type", "value"} || !keyIsPrimary) {
        throw OpenFailure{"its 'prefs' table has the columns (" + Join(columns) +
                              ") instead of (key, type, value) keyed by key",
                          true};
    }
}

std::optional<StoredValue> ReadValue(sqlite3_stmt* row, ValueType type)
{
    int storage = sqlite3_column_type(row, 2);
    switch (type) {
    case ValueType::Int: {
        sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (storage != SQLITE_INTEGER || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return StoredValue(static_cast<std::int32_t>(number));
    }
    case ValueType::Float:
        // SQLite keeps a NaN as NULL.
        if (storage == SQLITE_NULL) {
            return StoredValue(std::numeric_limits<float>::quiet_NaN());
        }
        if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
            return std::nullopt;
        }
        return StoredValue(static_cast<float>(sqlite3_column_double(row, 2)));
    case ValueType::String: {
        if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) {
            return std::nullopt;
        }
        const void* bytes = sqlite3_column_blob(row, 2);
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 2));
        return StoredValue(std::string(bytes ? static_cast<const char*>(bytes) : "", size));
    }
    }
    return std::nullopt;
}

std::string ColumnText(sqlite3_stmt* row, int column)
{
    const void* bytes = sqlite3_column_blob(row, column);
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
    return std::string(bytes ? static_cast<const char*>(bytes) : "", size);
}

// Binds with no destructor: every statement is stepped and reset while the bound text is alive.
void BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), nullptr);
}

void BindValue(sqlite3_stmt* statement, const StoredValue& value)
{
    if (const std::int32_t* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::Int));
        sqlite3_bind_int(statement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::Float));
        sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    } else {
        sqlite3_bind_int(statement, 2, static_cast<int>(ValueType::String));
        BindText(statement, 3, std::get<std::string>(value));
    }
}

// Steps a statement that returns no rows and makes it ready for the next use.
int Run(sqlite3_stmt* statement)
{
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string LocalStamp(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix)
{
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

} // namespace

struct SqliteStore::Connection
{
    // Declared first so that it is closed after the statements are finalised.
    std::unique_ptr<sqlite3, DatabaseCloser> db;
    Statement upsert;
    Statement deleteKey;
    Statement deleteAll;
};

SqliteStore::SqliteStore(std::filesystem::path path, std::chrono::milliseconds busyTimeout)
    : m_Path(std::move(path)), m_BusyTimeout(busyTimeout)
{
    Open();
}

SqliteStore::~SqliteStore()
{
    Close();
}

std::filesystem::path SqliteStore::BackupPath(const std::filesystem::path& path, std::time_t when)
{
    std::filesystem::path base = WithSuffix(path, ".corrupt-");
    base += LocalStamp(when);
    std::filesystem::path candidate = base;
    for (int counter = 1; std::filesystem::exists(candidate); ++counter) {
        candidate = WithSuffix(base, "-");
        candidate += std::to_string(counter);
    }
    return candidate;
}

void SqliteStore::Open()
{
    for (bool movedAside = false;;) {
        try {
            m_Connection = Connect();
            LoadRows();
            return;
        } catch (const OpenFailure& failure) {
            m_Connection.reset();
            m_Values.Clear();
            if (failure.notAStore && !movedAside && MoveAside(failure.problem)) {
                movedAside = true;
                continue;
            }
            Log::Error(
                "stored settings: cannot open " + m_Path.string() + ": " + failure.problem +
                "; settings are kept in memory only for this run (check that the folder is writable and the "
                "disk has room)");
            return;
        }
    }
}

std::unique_ptr<SqliteStore::Connection> SqliteStore::Connect()
{
    std::error_code error;
    if (m_Path.has_parent_path()) {
        std::filesystem::create_directories(m_Path.parent_path(), error);
    }
    auto connection = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(m_Path.c_str(), &raw,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    connection->db.reset(raw);
    if (code != SQLITE_OK) {
        ThrowFailure(raw, code);
    }
    sqlite3_busy_timeout(raw, static_cast<int>(m_BusyTimeout.count()));
    CheckIntegrity(raw);
    CheckSchema(raw);
    auto mode = QueryRows(raw, "PRAGMA journal_mode = WAL");
    if (mode.empty() || mode.front().front() != "wal") {
        Log::Warning("stored settings: " + m_Path.string() + " cannot use a write-ahead log here");
    }
    Execute(raw, "PRAGMA synchronous = NORMAL");
    Execute(raw, kCreateTable);
    connection->upsert = Prepare(raw, kUpsert);
    connection->deleteKey = Prepare(raw, kDeleteKey);
    connection->deleteAll = Prepare(raw, kDeleteAll);
    return connection;
}

bool SqliteStore::MoveAside(const std::string& problem)
{
    std::filesystem::path backup = BackupPath(m_Path, std::time(nullptr));
    std::error_code error;
    std::filesystem::rename(m_Path, backup, error);
    if (error) {
        Log::Error("stored settings: " + m_Path.string() + " is not a valid settings store (" + problem +
                   ") and cannot be moved to " + backup.string() + ": " + error.message() +
                   "; move or delete it by hand to start afresh");
        return false;
    }
    // A log or journal beside the broken file holds its latest changes: it goes into the backup with it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        std::filesystem::rename(WithSuffix(m_Path, suffix), WithSuffix(backup, suffix), ignored);
    }
    Log::Error("stored settings: " + m_Path.string() + " is not a valid settings store (" + problem +
               "); moved it to " + backup.string() + " and started a fresh store");
    return true;
}

void SqliteStore::LoadRows()
{
    sqlite3* db = m_Connection->db.get();
    Statement select = Prepare(db, kSelectAll);
    int code = SQLITE_OK;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        auto type = static_cast<ValueType>(sqlite3_column_int(select.get(), 1));
        std::optional<StoredValue> value = ReadValue(select.get(), type);
        if (!value) {
            Log::Error("stored settings: " + m_Path.string() + ": key '" + key +
                       "' has an unreadable value (type " + ColumnText(select.get(), 1) + "); it is ignored");
            continue;
        }
        m_Values.Set(key, std::move(*value));
    }
    if (code != SQLITE_DONE) {
        ThrowFailure(db, code);
    }
}

void SqliteStore::Write(std::string_view key, StoredValue value)
{
    WriteSet(key, m_Values.Set(key, std::move(value)));
}

void SqliteStore::WriteString(std::string_view key, std::string_view value)
{
    WriteSet(key, m_Values.SetString(key, value));
}

void SqliteStore::WriteSet(std::string_view key, bool changed)
{
    if (!changed && !m_Dirty) {
        return;
    }
    if (m_Connection && !WriteRow(key, *m_Values.Find(key))) {
        ReportWriteError("key '" + std::string(key) + "'");
    }
}

void SqliteStore::Erase(std::string_view key)
{
    if (!m_Values.Erase(key) && !m_Dirty) {
        return;
    }
    if (m_Connection && !DeleteRow(key)) {
        m_UnwrittenErasures.emplace_back(key);
        ReportWriteError("the deletion of key '" + std::string(key) + "'");
    }
}

void SqliteStore::EraseAll()
{
    m_Values.Clear();
    if (m_Connection && !DeleteAllRows()) {
        m_UnwrittenEraseAll = true;
        ReportWriteError("the deletion of all keys");
    }
}

void SqliteStore::Flush()
{
    if (m_Dirty && m_Connection) {
        WriteEverything();
    }
}

bool SqliteStore::WriteRow(std::string_view key, const StoredValue& value)
{
    sqlite3_stmt* upsert = m_Connection->upsert.get();
    BindText(upsert, 1, key);
    BindValue(upsert, value);
    return Run(upsert) == SQLITE_OK;
}

bool SqliteStore::DeleteAllRows()
{
    return Run(m_Connection->deleteAll.get()) == SQLITE_OK;
}

bool SqliteStore::DeleteRow(std::string_view key)
{
    BindText(m_Connection->deleteKey.get(), 1, key);
    return Run(m_Connection->deleteKey.get()) == SQLITE_OK;
}

void SqliteStore::ReportWriteError(std::string_view what)
{
    m_Dirty = true;
    Log::Error("stored settings: could not write " + std::string(what) + " to " + m_Path.string() + ": " +
               sqlite3_errmsg(m_Connection->db.get()) +
               "; the running game keeps the value (check the disk's free space and the file's permissions)");
}

// Brings the file up to the cache in one transaction, after an earlier write failed: the deletions that did
// not reach it, then every cached row. Rows the cache never read (unreadable ones) stay in the file.
void SqliteStore::WriteEverything()
{
    sqlite3* db = m_Connection->db.get();
    bool written = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (m_UnwrittenEraseAll) {
        written = written && DeleteAllRows();
    }
    for (const std::string& key : m_UnwrittenErasures) {
        written = written && DeleteRow(key);
    }
    m_Values.ForEach(
        [&](const std::string& key, const StoredValue& value) { written = written && WriteRow(key, value); });
    if (written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        m_Dirty = false;
        m_UnwrittenEraseAll = false;
        m_UnwrittenErasures.clear();
        return;
    }
    std::string reason = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error("stored settings: could not write the settings to " + m_Path.string() + ": " + reason +
               "; check the disk's free space and the file's permissions");
}

void SqliteStore::Close()
{
    if (!m_Connection) {
        return;
    }
    Flush();
    m_Connection->upsert.reset();
    m_Connection->deleteKey.reset();
    m_Connection->deleteAll.reset();
    sqlite3_wal_checkpoint_v2(m_Connection->db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    m_Connection.reset();
}

} // namespace engine
