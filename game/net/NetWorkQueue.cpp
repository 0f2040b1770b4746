/*
 * Keeps text records in first-in first-out order in two parallel deques, the texts and their
 * stored indices, and writes each change to the key-value store as it happens. The constructor
 * runs Load, which rebuilds both deques from the stored keys and then corrects the counters.
 * Afterwards Push and Supersede add at the tail, while Pop and DropOldest remove. The busy flag,
 * set by the caller, shields the head from being replaced or dropped while its request is under
 * way.
 */
#include "game/net/NetWorkQueue.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <variant>

namespace game {

namespace {

// Counters go back to 0 when an empty queue has come this far, long before they could overflow.
constexpr std::int32_t kCounterRestart = std::int32_t{1} << 30;
// A record of exactly 60 bytes is shown whole; one of 61 gives its first 60 and "...".
std::string Excerpt(std::string_view record)
{
    constexpr std::size_t kLength = 60;
    return record.size() <= kLength ? std::string(record) : std::string(record.substr(0, kLength)) + "...";
}

} // namespace

// The keys are built from m_Name because `name` has been moved from by then, which relies on
// m_Name being declared before them. A limit of 0 is raised to 1.
NetWorkQueue::NetWorkQueue(engine::KeyValueStore& store, std::string name, const Check& check,
                           std::size_t limit)
    : m_Store(store), m_Name(std::move(name)), m_HeadKey(m_Name + ".head"), m_TailKey(m_Name + ".tail"),
      m_ReplaceableKey(m_Name + ".replaceable"), m_Limit(std::max<std::size_t>(limit, 1))
{
    Load(check);
}

std::string NetWorkQueue::RecordKey(std::int32_t index) const
{
    return m_Name + "." + std::to_string(index);
}

// An absent key is normal for a new queue and reads as 0 silently; a value of another type or
// below 0 is logged first.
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

std::vector<std::int32_t> NetWorkQueue::StoredIndices(std::int32_t from)
{
    const std::string prefix = m_Name + ".";
    std::vector<std::int32_t> indices;
    std::size_t behind = 0;
    // The prefix also matches the counters and the records moved aside, whose suffixes such as
    // "head" or "unreadable.7" fail the test below. So does "007", which parses as 7 but is not
    // written that way.
    for (const std::string& key : m_Store.KeysStartingWith(prefix)) {
        const std::string_view suffix = std::string_view(key).substr(prefix.size());
        std::int32_t index = 0;
        const auto [end, error] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), index);
        // Only the keys this queue writes count: plain decimal indices, as std::to_string gives them.
        if (error != std::errc() || end != suffix.data() + suffix.size() || index < 0 ||
            std::to_string(index) != suffix) {
            continue;
        }
        if (index < from) {
            m_Store.DeleteKey(key);
            ++behind;
            continue;
        }
        indices.push_back(index);
    }
    if (behind > 0) {
        engine::Log::Warning("stored queue \"" + m_Name + "\": " + std::to_string(behind) +
                             " record(s) before its head were already sent; deleted");
    }
    // As text "10" comes before "9", so the numbers are sorted to restore the queuing order.
    std::sort(indices.begin(), indices.end());
    return indices;
}

void NetWorkQueue::Load(const Check& check)
{
    m_Head = ReadCounter(m_HeadKey);
    // The tail is raised to the head at least, so the claimed range is never negative.
    const std::int32_t claimedTail = std::max(m_Head, ReadCounter(m_TailKey));
    const std::vector<std::int32_t> indices = StoredIndices(m_Head);
    std::size_t unreadable = 0;
    std::string firstUnreadable;
    for (std::int32_t index : indices) {
        const std::string key = RecordKey(index);
        const engine::StoredValue* value = m_Store.Find(key);
        const auto* record = value ? std::get_if<std::string>(value) : nullptr;
        // With an empty `check`, every stored text is accepted.
        if (record == nullptr || (check && !check(*record))) {
            if (unreadable++ == 0) {
                firstUnreadable =
                    "\"" + key + "\" (" + (record ? Excerpt(*record) : std::string("not a text")) + ")";
            }
            MoveAside(index, record);
            continue;
        }
        m_Records.push_back(*record);
        m_Indices.push_back(index);
    }
    if (unreadable > 0) {
        engine::Log::Warning("stored queue \"" + m_Name + "\": " + std::to_string(unreadable) +
                             " record(s) cannot be read, the first " + firstUnreadable +
                             "; moved aside under \"" + m_Name + ".unreadable.*\", kept and not sent");
    }
    // The records stored count, whatever the counters say: one the tail does not reach is kept, and a tail
    // far past the last record is only a damaged counter.
    const auto counted =
        std::count_if(indices.begin(), indices.end(), [&](std::int32_t i) { return i < claimedTail; });
    // With head 3, tail 8 and records 3, 5 and 6 stored, 8 - 3 - 3 gives 2 missing. Unreadable
    // records are still in `indices`, so they are not counted as missing too.
    const std::int64_t missing = static_cast<std::int64_t>(claimedTail) - m_Head - counted;
    if (missing > 0) {
        engine::Log::Warning("stored queue \"" + m_Name + "\" counts records " + std::to_string(m_Head) +
                             " to " + std::to_string(claimedTail - 1) + " but " + std::to_string(missing) +
                             " of them are not stored; skipped");
    }
    if (!indices.empty() && indices.back() >= claimedTail) {
        engine::Log::Warning("stored queue \"" + m_Name + "\" holds records up to \"" +
                             RecordKey(indices.back()) + "\" past its tail counter; they are kept");
    }
    const std::int32_t oldHead = m_Head;
    // The counters are made to fit what is kept; with nothing waiting they start again at 0.
    m_Head = m_Indices.empty() ? 0 : m_Indices.front();
    m_Tail = m_Indices.empty() ? 0 : m_Indices.back() + 1;
    // Once the indices start again at 0, an old mark could match a new record, and Supersede would
    // overwrite one that Push had stored.
    if (m_Indices.empty() && (oldHead != 0 || claimedTail != 0)) {
        m_Store.DeleteKey(m_ReplaceableKey);
    }
    if (m_Head != oldHead || m_Store.Find(m_HeadKey) == nullptr) {
        m_Store.SetInt(m_HeadKey, m_Head);
    }
    if (m_Tail != claimedTail || m_Store.Find(m_TailKey) == nullptr) {
        m_Store.SetInt(m_TailKey, m_Tail);
    }
    // Nothing is busy during loading, so each call removes one record and the loop ends.
    while (m_Records.size() > m_Limit) {
        DropOldest();
    }
}

// A null `record` means the stored value is not a text; a number is then kept under its own type.
// The copy is written before the original is deleted, so a crash in between does not lose it.
void NetWorkQueue::MoveAside(std::int32_t index, const std::string* record)
{
    const std::string key = RecordKey(index);
    if (record != nullptr) {
        m_Store.SetString(m_Name + ".unreadable." + std::to_string(index), *record);
    } else if (const engine::StoredValue* value = m_Store.Find(key)) {
        const engine::StoredValue kept = *value;
        const std::string aside = m_Name + ".unreadable." + std::to_string(index);
        if (const auto* number = std::get_if<std::int32_t>(&kept)) {
            m_Store.SetInt(aside, *number);
        } else if (const auto* fraction = std::get_if<float>(&kept)) {
            m_Store.SetFloat(aside, *fraction);
        }
    }
    m_Store.DeleteKey(key);
}

void NetWorkQueue::DropOldest()
{
    // The head under way stays: its answer removes it.
    const std::size_t at = m_Busy && m_Records.size() > 1 ? 1 : 0;
    // A lone head under way cannot be dropped, so with a limit of 1 the queue can hold two
    // records: the one being sent and the newest.
    if (m_Busy && at == 0) {
        return;
    }
    if (!m_WarnedFull) {
        m_WarnedFull = true;
        engine::Log::Warning("stored queue \"" + m_Name + "\" holds its limit of " + std::to_string(m_Limit) +
                             " records; the oldest are dropped to make room");
    }
    if (at == 0) {
        Pop();
        return;
    }
    // The counters stay as they are. Dropping 5 out of 4, 5 and 6 leaves a gap, which Load reports
    // as one missing record if 4 is still stored at the next start.
    const std::int32_t index = m_Indices[at];
    m_Records.erase(m_Records.begin() + static_cast<std::ptrdiff_t>(at));
    m_Indices.erase(m_Indices.begin() + static_cast<std::ptrdiff_t>(at));
    m_Store.DeleteKey(RecordKey(index));
}

void NetWorkQueue::Push(std::string record)
{
    // The tail is one past the last index and must itself fit the type, so the largest value is
    // never used as an index.
    if (m_Tail == std::numeric_limits<std::int32_t>::max()) {
        engine::Log::Error("stored queue \"" + m_Name + "\" is full; a record was not kept");
        return;
    }
    if (m_Records.size() >= m_Limit) {
        DropOldest();
    }
    // The record is written before the tail: after a crash in between, Load still finds it by its
    // key.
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
    // Overwriting a lone head under way would let the answer to the old text remove the new one
    // unsent. With more records the last is not the head, so it may be replaced.
    const bool headUnderWay = m_Busy && m_Records.size() == 1;
    // The mark counts only while it names the last record. If it is 7 and Push then stores 8, the
    // next Supersede appends 9 and marks that.
    if (mark != nullptr && !m_Indices.empty() && m_Indices.back() == *mark && !headUnderWay) {
        const std::int32_t index = *mark;
        m_Store.SetString(RecordKey(index), record);
        m_Records.back() = std::move(record);
        return;
    }
    const std::int32_t index = m_Tail;
    Push(std::move(record));
    // An unchanged tail means Push refused the record, so the mark must not move to an index
    // without one.
    if (m_Tail != index) {
        m_Store.SetInt(m_ReplaceableKey, index);
    }
}

// Leaves the busy flag and the failure count to the caller.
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
        // The tail is reset first: after a crash in between, Load raises it to the old head, finds
        // nothing missing and restarts both counters. The other order would make it report over a
        // billion missing records.
        m_Store.SetInt(m_TailKey, 0);
        m_Store.SetInt(m_HeadKey, 0);
        m_Store.DeleteKey(m_ReplaceableKey);
    }
}

} // namespace game
