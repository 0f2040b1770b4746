#include "game/net/NetWorkQueue.h"

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using game::NetWorkQueue;

namespace {

std::vector<std::string> Contents(const NetWorkQueue& queue)
{
    return {queue.Records().begin(), queue.Records().end()};
}

// Collects the warning and error lines logged while it lives.
class LogCapture
{
public:
    LogCapture()
        : m_Id(engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
              if (level >= engine::LogLevel::Warning) {
                  m_Lines.emplace_back(line);
              }
          }))
    {
    }
    ~LogCapture() { engine::Log::RemoveListener(m_Id); }

    const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    std::vector<std::string> m_Lines;
    int m_Id;
};

} // namespace

TEST(NetWorkQueue, KeepsOrderAndSurvivesReopeningTheStore)
{
    testing_support::TempFolder folder;
    const auto path = folder.Path() / "prefs.db";
    {
        engine::SqliteStore store(path);
        NetWorkQueue queue(store, "Q");
        queue.Push("a");
        queue.Push("b");
        queue.Push("c");
        queue.Pop();
    }
    {
        engine::SqliteStore store(path);
        NetWorkQueue queue(store, "Q");
        EXPECT_EQ(Contents(queue), (std::vector<std::string>{"b", "c"}));
        queue.Push("d");
        queue.Pop();
    }
    engine::SqliteStore store(path);
    NetWorkQueue queue(store, "Q");
    EXPECT_EQ(Contents(queue), (std::vector<std::string>{"c", "d"}));
    // One key per record and the two counters: accepted records leave nothing behind.
    EXPECT_FALSE(store.HasKey("Q.0"));
    EXPECT_FALSE(store.HasKey("Q.1"));
    EXPECT_EQ(store.GetInt("Q.head"), 2);
    EXPECT_EQ(store.GetInt("Q.tail"), 4);
}

TEST(NetWorkQueue, SupersedeReplacesOnlyALastRecordStoredSoThatIsNotUnderWay)
{
    testing_support::TempFolder folder;
    const auto path = folder.Path() / "prefs.db";
    {
        engine::SqliteStore store(path);
        NetWorkQueue queue(store, "Q");
        queue.Push("a");
        queue.Supersede("b");
        queue.Supersede("c");
        EXPECT_EQ(Contents(queue), (std::vector<std::string>{"a", "c"}));
    }
    engine::SqliteStore store(path);
    NetWorkQueue queue(store, "Q");
    queue.Supersede("d");
    EXPECT_EQ(Contents(queue), (std::vector<std::string>{"a", "d"})) << "the mark is stored with the record";
    queue.Push("e");
    queue.Supersede("f");
    EXPECT_EQ(Contents(queue), (std::vector<std::string>{"a", "d", "e", "f"}));

    // A head whose request is under way is answered for what was sent, so it is never overwritten.
    NetWorkQueue single(store, "S");
    single.Supersede("x");
    single.SetBusy(true);
    single.Supersede("y");
    EXPECT_EQ(Contents(single), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Contents(NetWorkQueue(store, "Q")), (std::vector<std::string>{"a", "d", "e", "f"}));
}

TEST(NetWorkQueue, UnreadableRecordsAreMovedAsideAndMissingOnesSkippedWithOneLineEach)
{
    engine::MemoryStore store;
    {
        NetWorkQueue queue(store, "Q");
        for (const char* record : {"ok1", "bad", "ok2", "gone", "ok3"}) {
            queue.Push(record);
        }
    }
    store.SetInt("Q.2", 5);
    store.DeleteKey("Q.3");

    LogCapture log;
    NetWorkQueue queue(store, "Q", [](std::string_view record) { return record.starts_with("ok"); });
    EXPECT_EQ(Contents(queue), (std::vector<std::string>{"ok1", "ok3"}));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("2 record(s) cannot be read, the first \"Q.1\""), std::string::npos)
        << log.Lines()[0];
    EXPECT_NE(log.Lines()[1].find("1 of them are not stored"), std::string::npos) << log.Lines()[1];
    // What could not be read is kept aside, never sent.
    EXPECT_EQ(store.GetString("Q.unreadable.1"), "bad");
    EXPECT_EQ(store.GetInt("Q.unreadable.2"), 5);
    EXPECT_FALSE(store.HasKey("Q.1"));

    // Removing across the gaps reaches the later records and leaves the counters consistent.
    queue.Pop();
    queue.Push("ok4");
    NetWorkQueue reopened(store, "Q");
    EXPECT_EQ(Contents(reopened), (std::vector<std::string>{"ok3", "ok4"}));
}

TEST(NetWorkQueue, BrokenCountersReadAsAnEmptyQueueWithoutLosingLaterRecords)
{
    engine::MemoryStore store;
    store.SetString("Q.head", "x");
    store.SetInt("Q.tail", -4);
    LogCapture log;
    NetWorkQueue queue(store, "Q");
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(log.Lines().size(), 2u);
    queue.Push("a");
    NetWorkQueue reopened(store, "Q");
    EXPECT_EQ(Contents(reopened), (std::vector<std::string>{"a"}));
}

// A tail counter that is missing or broken, or a record stored by a run that ended before it could count it:
// the records stored from the head on are still the queue's, and a new record never overwrites one.
TEST(NetWorkQueue, RecordsPastABrokenOrMissingTailAreKept)
{
    const std::function<void(engine::MemoryStore&)> breakages[] = {
        [](engine::MemoryStore& store) { store.SetString("Q.tail", "x"); },
        [](engine::MemoryStore& store) { store.DeleteKey("Q.tail"); },
        [](engine::MemoryStore& store) { store.SetInt("Q.tail", 2); },
    };
    for (std::size_t i = 0; i < std::size(breakages); ++i) {
        engine::MemoryStore store;
        {
            NetWorkQueue queue(store, "Q");
            for (const char* record : {"a", "b", "c", "d"}) {
                queue.Push(record);
            }
            queue.Pop();
        }
        breakages[i](store);
        NetWorkQueue queue(store, "Q");
        queue.Push("e");
        EXPECT_EQ(Contents(queue), (std::vector<std::string>{"b", "c", "d", "e"})) << "case " << i;
        EXPECT_EQ(Contents(NetWorkQueue(store, "Q")), (std::vector<std::string>{"b", "c", "d", "e"}))
            << "case " << i;
    }
}

TEST(NetWorkQueue, LoadingCostsWhatIsStoredWhateverTheCountersClaim)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        std::int32_t head, tail;
        std::vector<std::int32_t> stored;
    };
    const Case cases[] = {
        {0, kMax, {0, 1}},
        {0, kMax, {}},
        {kMax - 1, kMax, {}},
        {5, kMax, {7, 1000000}},
    };
    for (const Case& c : cases) {
        engine::MemoryStore store;
        store.SetInt("Q.head", c.head);
        store.SetInt("Q.tail", c.tail);
        std::vector<std::string> expected;
        for (std::int32_t index : c.stored) {
            store.SetString("Q." + std::to_string(index), "r" + std::to_string(index));
            expected.push_back("r" + std::to_string(index));
        }
        LogCapture log;
        NetWorkQueue queue(store, "Q");
        EXPECT_EQ(Contents(queue), expected) << c.head;
        EXPECT_EQ(log.Lines().size(), 1u) << c.head;
        // The queue goes on working: a new record is kept and found again after the damaged counters.
        queue.Push("new");
        expected.push_back("new");
        EXPECT_EQ(Contents(NetWorkQueue(store, "Q")), expected) << c.head;
    }
}

TEST(NetWorkQueue, PastItsLimitTheOldestRecordNotUnderWayIsDroppedWithOneWarning)
{
    engine::MemoryStore store;
    LogCapture log;
    {
        NetWorkQueue queue(store, "Q", {}, 3);
        for (const char* record : {"a", "b", "c", "d", "e"}) {
            queue.Push(record);
        }
        EXPECT_EQ(Contents(queue), (std::vector<std::string>{"c", "d", "e"}));
        queue.SetBusy(true);
        queue.Push("f");
        EXPECT_EQ(Contents(queue), (std::vector<std::string>{"c", "e", "f"}));
    }
    EXPECT_EQ(log.Lines().size(), 1u);
    // A smaller limit on a later start keeps the newest.
    EXPECT_EQ(Contents(NetWorkQueue(store, "Q", {}, 2)), (std::vector<std::string>{"e", "f"}));
    EXPECT_EQ(Contents(NetWorkQueue(store, "Q")), (std::vector<std::string>{"e", "f"}));
}
