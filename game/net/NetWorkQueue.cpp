#include "game/net/NetWorkQueue.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <limits>
#include <variant>

namespace game {

namespace {

// Counters go back to 0 when an empty queue has come this far, long before they could overflow.
constexpr std::int32_t kCounterRestart = std::int32_t{1} << 30;
// How many free keys in a row past the last record end the search for records the tail does not count.
constexpr std::int32_t kProbeGap = 16;

std::string Excerpt(std::string_view record)
{
    constexpr std::size_t kLength = 60;
    return record.size() <= kLength ? std::string(record) : std::string(record.substr(0, kLength)) + "...";
}

} // namespace

NetWorkQueue::NetWorkQueue(engine::KeyValueStore& store, std::string name, const Check& check)
    : m_Store(store), m_Name(std::move(name)), m_HeadKey(m_Name + ".head"), m_TailKey(m_Name + ".tail"),
      m_ReplaceableKey(m_Name + ".replaceable")
{
    Load(check);
}

std::string NetWorkQueue::RecordKey(std::int32_t index) const
{
    return m_Name + "." + std::to_string(index);
}

std::int32_t NetWorkQueue::ReadCounter(std::string_view key) const
{
    const engine::StoredValue* value = m_Store.Find(key);
    if (value == nullptr) {
        return 0;
    }
    const auto* counter = std::get_if<std::int32_t>(value);
    if (counter == nullptr || *counter < 0) {
        engine::Log::Error("stored queue counter \"" + std::string(key) +
                           "\" is not a count of records; reading it as 0");
        return 0;
    }
    return *counter;
}

std::int32_t NetWorkQueue::ProbeTail(std::int32_t from) const
{
    std::int32_t tail = from;
    for (std::int32_t index = from;
         index - tail < kProbeGap && index < std::numeric_limits<std::int32_t>::max(); ++index) {
        if (m_Store.Find(RecordKey(index)) != nullptr) {
            tail = index + 1;
        }
    }
    if (tail != from) {
        engine::Log::Warning("stored queue \"" + m_Name + "\" holds records up to \"" + RecordKey(tail - 1) +
                             "\" past its tail counter; they are kept");
    }
    return tail;
}

void NetWorkQueue::Load(const Check& check)
{
    m_Head = ReadCounter(m_HeadKey);
    // A tail behind the head is left by a run that ended while restarting its counters (the queue was
    // empty); a missing or broken one, or one a run ended before writing, would let new records overwrite
    // stored ones. The records stored from there on count in any case.
    m_Tail = ProbeTail(std::max(m_Head, ReadCounter(m_TailKey)));
    for (std::int32_t index = m_Head; index < m_Tail; ++index) {
        const std::string key = RecordKey(index);
        const engine::StoredValue* value = m_Store.Find(key);
        const auto* record = value ? std::get_if<std::string>(value) : nullptr;
        if (value == nullptr) {
            engine::Log::Warning("stored queue record \"" + key + "\" is missing; skipped");
            continue;
        }
        if (record == nullptr || (check && !check(*record))) {
            engine::Log::Error("stored queue record \"" + key + "\" cannot be read (" +
                               (record ? Excerpt(*record) : std::string("not a text")) + "); dropped");
            m_Store.DeleteKey(key);
            continue;
        }
        m_Records.push_back(*record);
        m_Indices.push_back(index);
    }
}

void NetWorkQueue::Push(std::string record)
{
    if (m_Tail == std::numeric_limits<std::int32_t>::max()) {
        engine::Log::Error("stored queue \"" + m_Name + "\" is full; a record was not kept");
        return;
    }
    m_Store.SetString(RecordKey(m_Tail), record);
    m_Records.push_back(std::move(record));
    m_Indices.push_back(m_Tail);
    ++m_Tail;
    m_Store.SetInt(m_TailKey, m_Tail);
}

void NetWorkQueue::Supersede(std::string record)
{
    const engine::StoredValue* stored = m_Store.Find(m_ReplaceableKey);
    const auto* mark = stored ? std::get_if<std::int32_t>(stored) : nullptr;
    const bool headUnderWay = m_Busy && m_Records.size() == 1;
    if (mark != nullptr && !m_Indices.empty() && m_Indices.back() == *mark && !headUnderWay) {
        const std::int32_t index = *mark;
        m_Store.SetString(RecordKey(index), record);
        m_Records.back() = std::move(record);
        return;
    }
    const std::int32_t index = m_Tail;
    Push(std::move(record));
    if (m_Tail != index) {
        m_Store.SetInt(m_ReplaceableKey, index);
    }
}

void NetWorkQueue::Pop()
{
    if (m_Records.empty()) {
        return;
    }
    const std::int32_t index = m_Indices.front();
    m_Records.pop_front();
    m_Indices.pop_front();
    // The head moves first: a crash between the two writes leaves an unreachable record, never a resent one.
    m_Head = m_Indices.empty() ? m_Tail : m_Indices.front();
    m_Store.SetInt(m_HeadKey, m_Head);
    m_Store.DeleteKey(RecordKey(index));
    if (m_Records.empty() && m_Tail >= kCounterRestart) {
        m_Tail = 0;
        m_Head = 0;
        m_Store.SetInt(m_TailKey, 0);
        m_Store.SetInt(m_HeadKey, 0);
        m_Store.DeleteKey(m_ReplaceableKey);
    }
}

} // namespace game
