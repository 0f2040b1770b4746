#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace game {

// A first-in first-out queue of text records kept in the stored settings, so that what was not yet accepted
// survives a restart or a crash. Each record has a key of its own ("<name>.<n>") between the counters
// "<name>.head" (the first record) and "<name>.tail" (one past the last): queuing writes one record and the
// tail, removing the head deletes one record after moving the head, so neither rewrites the queue.
// "<name>.replaceable" names the record that a newer one stored by Supersede may overwrite.
class NetWorkQueue
{
public:
    // Tells whether a stored record can still be read; a record it refuses is logged with its key and
    // dropped when the queue is loaded.
    using Check = std::function<bool(std::string_view record)>;

    // Loads the records stored under `name`. The store must outlive the queue.
    NetWorkQueue(engine::KeyValueStore& store, std::string name, const Check& check = {});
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
    // One past the last stored record at or after `from`.
    std::int32_t ProbeTail(std::int32_t from) const;
    void Load(const Check& check);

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
};

} // namespace game
