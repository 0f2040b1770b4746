#include "engine/storage/SqliteStore.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <regex>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::LogCapture;
using engine::LogLevel;
using engine::SqliteStore;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace {

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const std::filesystem::path& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

std::vector<std::filesystem::path> Backups(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::string NumberedKey(std::int32_t i)
{
    std::string key = "k";
    return key.append(std::to_string(i));
}

// A valid store whose leaf pages are then overwritten, so that reading it finds broken b-trees.
void MakeCorruptPages(const std::filesystem::path& path)
{
    {
        SqliteStore store(path);
        for (int i = 0; i < 400; ++i) {
            store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        }
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); i += 4096) {
        bytes.replace(i, 64, std::string(64, '\x7f'));
    }
    WriteBytes(path, bytes);
}

} // namespace

TEST(SqliteStore, CreatesTheFolderAndKeepsValuesAcrossReopening)
{
    TempFolder folder;
    auto path = folder.Path() / "data" / "mergefire" / "prefs.db";
    {
        SqliteStore store(path);
        EXPECT_TRUE(store.IsOpen());
        store.SetInt("gold", 10);
        store.SetInt("gold", 11);
        store.SetString("name", "Ann");
    }
    EXPECT_TRUE(std::filesystem::exists(path));
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("gold"), 11);
    EXPECT_EQ(reopened.GetString("name"), "Ann");
}

// The child reports each write after it returned; whatever it reported must be on disk after SIGKILL.
TEST(SqliteStore, KilledWriterLosesNoReturnedWrite)
{
    TempFolder folder;
    auto path = folder.Path() / "prefs.db";
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        SqliteStore store(path);
        for (std::int32_t i = 0; i < 10'000'000; ++i) {
            store.SetInt(NumberedKey(i), i);
            store.SetInt("last", i);
            if (write(pipeEnds[1], &i, sizeof i) != sizeof i) {
                _exit(1);
            }
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::int32_t reported = -1;
    std::int32_t next = 0;
    while (read(pipeEnds[0], &next, sizeof next) == sizeof next) {
        reported = next;
        if (reported == 300) {
            kill(child, SIGKILL);
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed mid-way";
    ASSERT_GE(reported, 300);

    SqliteStore store(path);
    ASSERT_TRUE(store.IsOpen());
    for (std::int32_t i = 0; i <= reported; ++i) {
        ASSERT_EQ(store.GetInt(NumberedKey(i), -1), i) << "write " << i << " of " << reported;
    }
    EXPECT_GE(store.GetInt("last"), reported);
}

struct BrokenFile
{
    const char* name;
    void (*make)(const std::filesystem::path&);

    friend void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }
};

class SqliteStoreRecovery : public testing::TestWithParam<BrokenFile>
{
};

TEST_P(SqliteStoreRecovery, MovesTheFileAsideLogsAndStartsFresh)
{
    TempFolder folder;
    auto path = folder.Path() / "prefs.db";
    GetParam().make(path);
    std::string original = ReadBytes(path);

    LogCapture log;
    {
        SqliteStore store(path);
        ASSERT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("key1"));
        store.SetInt("gold", 5);
    }
    auto backups = Backups(folder.Path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadBytes(backups[0]), original);
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string())) << log.Text();
    EXPECT_TRUE(log.Contains(LogLevel::Error, backups[0].string())) << log.Text();

    log.Clear();
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("gold"), 5);
    EXPECT_EQ(Backups(folder.Path()).size(), 1u);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    BrokenFiles, SqliteStoreRecovery,
    testing::Values(BrokenFile{"Garbage",
                               [](const auto& path) {
                                   WriteBytes(path, std::string(5000, 'g') + "not sqlite");
                               }},
                    BrokenFile{"ForeignSchema",
                               [](const auto& path) {
                                   RunSql(path, "CREATE TABLE scores(player TEXT, points INT);");
                               }},
                    BrokenFile{"WrongColumns",
                               [](const auto& path) {
                                   RunSql(path, "CREATE TABLE prefs(key TEXT, data);");
                               }},
                    BrokenFile{"CorruptPages", MakeCorruptPages}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SqliteStore, BackupNameGetsACounterWhenTaken)
{
    TempFolder folder;
    auto path = folder.Path() / "prefs.db";
    std::time_t when = 1'700'000'000;
    auto first = SqliteStore::BackupPath(path, when);
    EXPECT_TRUE(std::regex_match(first.filename().string(), std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6})")))
        << first;
    WriteBytes(first, "x");
    auto second = SqliteStore::BackupPath(path, when);
    EXPECT_EQ(second.string(), first.string() + "-1");
    WriteBytes(second, "x");
    EXPECT_EQ(SqliteStore::BackupPath(path, when).string(), first.string() + "-2");
}

// Another connection holds the write lock, so writes fail; the game keeps its values and Save catches up.
TEST(SqliteStore, FailedWritesAreLoggedKeptAndWrittenLater)
{
    TempFolder folder;
    auto path = folder.Path() / "prefs.db";
    LogCapture log;
    {
        SqliteStore store(path, std::chrono::milliseconds(1));
        store.SetInt("old", 1);
        store.SetInt("same", 2);

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.SetInt("gold", 7);
        store.DeleteKey("old");
        store.SetInt("same", 2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "'gold'")) << log.Text();
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.string())) << log.Text();
        EXPECT_EQ(store.GetInt("gold"), 7);
        EXPECT_FALSE(store.HasKey("old"));

        store.Save();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "could not write the settings")) << log.Text();
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        log.Clear();
        store.Save();
        EXPECT_EQ(log.Text(), "");
    }
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("gold"), 7);
    EXPECT_EQ(reopened.GetInt("same"), 2);
    EXPECT_FALSE(reopened.HasKey("old"));
}

TEST(SqliteStore, UnreadableRowsAreSkippedAndNamed)
{
    TempFolder folder;
    auto path = folder.Path() / "prefs.db";
    {
        SqliteStore store(path);
        store.SetInt("good", 1);
    }
    RunSql(path, "INSERT INTO prefs VALUES('unknownType', 9, 'x'), ('tooBig', 1, 4294967296), "
                 "('textAsInt', 1, 'seven');");
    LogCapture log;
    SqliteStore store(path);
    EXPECT_EQ(store.GetInt("good"), 1);
    for (const char* key : {"unknownType", "tooBig", "textAsInt"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'").append(key).append("'"))) << log.Text();
    }
    EXPECT_TRUE(Backups(folder.Path()).empty());
}

// A row this version cannot read may come from a newer one: catching up after failed writes keeps it.
TEST(SqliteStore, CatchingUpAfterFailedWritesKeepsUnreadableRows)
{
    TempFolder folder;
    auto path = folder.Path() / "prefs.db";
    {
        SqliteStore store(path);
        store.SetInt("gone", 1);
    }
    RunSql(path, "INSERT INTO prefs VALUES('newerType', 9, 'x');");
    LogCapture log;
    {
        SqliteStore store(path, std::chrono::milliseconds(1));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.SetInt("gold", 7);
        store.DeleteKey("gone");
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        store.Save();
    }
    // The kept row reads once it has a type this version knows.
    RunSql(path, "UPDATE prefs SET type = 3 WHERE key = 'newerType';");
    SqliteStore reopened(path);
    EXPECT_EQ(reopened.GetInt("gold"), 7);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetString("newerType"), "x");
}

TEST(SqliteStore, UnopenablePathKeepsSettingsInMemory)
{
    TempFolder folder;
    auto path = folder.Path() / "prefs.db";
    std::filesystem::create_directory(path);
    LogCapture log;
    SqliteStore store(path);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, path.string())) << log.Text();
    store.SetInt("gold", 3);
    EXPECT_EQ(store.GetInt("gold"), 3);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(Backups(folder.Path()).empty());
}
