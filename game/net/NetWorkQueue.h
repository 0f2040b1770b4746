#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace game {

// A first-in first-out queue of text records kept in the stored settings, so that what was not yet accepted
// survives a restart or a crash. Each record has a key of its own ("<name>.<n>") between the counters
// "<name>.head" (the first record) and "<name>.tail" (one past the last): queuing writes one record and the
// tail, removing the head deletes one record after moving the head, so neither rewrites the queue.
// "<name>.replaceable" names the record that a newer one stored by Supersede may overwrite.
//
// Loading reads the record keys that are stored, whatever the counters claim (a damaged counter costs
// nothing), and says once what it skipped. A record that cannot be read is moved aside to
// "<name>.unreadable.<n>": kept for a look, never sent. At most `limit` records are kept: past it the oldest
// that is not under way is dropped, with one warning a run.
class NetWorkQueue
{
public:
    // Tells whether a stored record can still be read.
    using Check = std::function<bool(std::string_view record)>;

    static constexpr std::size_t kDefaultLimit = 10000;

    // Loads the records stored under `name`. The store must outlive the queue.
    NetWorkQueue(engine::KeyValueStore& store, std::string name, const Check& check = {},
                 std::size_t limit = kDefaultLimit);
    NetWorkQueue(const NetWorkQueue&) = delete;
    NetWorkQueue& operator=(const NetWorkQueue&) = delete;

    bool Empty() const { return m_Records.empty(); }
    std::size_t Count() const { return m_Records.size(); }
    // The oldest record; the queue must not be empty.
    const std::string& Front() const { return m_Records.front(); }
    const std::deque<std::string>& Records() const { return m_Records; }

    // Stores the record at the end.
    void Push(std::string record);
    // Stores the record in place of the last one when that was stored by Supersede too and no request for it
    // is under way, else at the end: for records of which only the newest counts while none can be sent.
    void Supersede(std::string record);
    // Removes the oldest record from the queue and the store; nothing when empty.
    void Pop();

    // Whether a request for the head is under way.
    bool Busy() const { return m_Busy; }
    void SetBusy(bool busy) { m_Busy = busy; }
    // Answers other than acceptance since the head was last accepted.
    std::int32_t Failures() const { return m_Failures; }
    void SetFailures(std::int32_t failures) { m_Failures = failures; }

    const std::string& Name() const { return m_Name; }

private:
    std::string RecordKey(std::int32_t index) const;
    std::int32_t ReadCounter(std::string_view key) const;
    // The indices of the stored records at or after `from`, in order; the ones before it are left by a
    // crash between a head move and the deletion of its record, and are deleted.
    std::vector<std::int32_t> StoredIndices(std::int32_t from);
    void Load(const Check& check);
    void MoveAside(std::int32_t index, const std::string* record);
    // Drops the oldest record not under way, as the limit asks.
    void DropOldest();

    engine::KeyValueStore& m_Store;
    std::string m_Name;
    std::string m_HeadKey;
    std::string m_TailKey;
    std::string m_ReplaceableKey;
    std::deque<std::string> m_Records;
    // The stored index of each record of m_Records (records that could not be read leave gaps).
    std::deque<std::int32_t> m_Indices;
    // The stored counters: the first stored record and one past the last.
    std::int32_t m_Head = 0;
    std::int32_t m_Tail = 0;
    bool m_Busy = false;
    std::int32_t m_Failures = 0;
    std::size_t m_Limit = kDefaultLimit;
    bool m_WarnedFull = false;
};

} // namespace game
