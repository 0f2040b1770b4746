#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An ordered list of callbacks that others register with: lower `order` first, equal orders in the order
// they were added. Callbacks may add or remove entries while the list is invoked (an added one first runs
// on the next invocation). An exception from one callback is logged and the others still run.
template <class... Args> class CallbackList
{
public:
    using Callback = std::function<void(Args...)>;

    explicit CallbackList(std::string name = "callback") : m_Name(std::move(name)) {}
    ~CallbackList()
    {
        if (m_Alive) {
            *m_Alive = false;
        }
    }
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Returns an id for Remove.
    int Add(Callback callback, int order = 0)
    {
        auto entry = std::make_shared<Entry>(Entry{m_NextId++, order, std::move(callback), false});
        auto at =
            std::upper_bound(m_Entries.begin(), m_Entries.end(), order,
                             [](int value, const std::shared_ptr<Entry>& e) { return value < e->order; });
        m_Entries.insert(at, entry);
        return entry->id;
    }

    void Remove(int id)
    {
        auto found =
            std::find_if(m_Entries.begin(), m_Entries.end(), [id](const auto& e) { return e->id == id; });
        if (found != m_Entries.end()) {
            (*found)->removed = true;
            m_Entries.erase(found);
        }
    }

    void Clear()
    {
        for (auto& entry : m_Entries) {
            entry->removed = true;
        }
        m_Entries.clear();
    }

    bool Empty() const { return m_Entries.empty(); }
    int Count() const { return static_cast<int>(m_Entries.size()); }

    void Invoke(Args... args)
    {
        if (m_Entries.empty()) {
            return;
        }
        // The walk goes over a copy, so callbacks may add and remove entries, and may even destroy the list.
        // The copy takes the buffer kept from the last invocation, so it allocates nothing once grown.
        std::vector<std::shared_ptr<Entry>> snapshot = std::move(m_Spare);
        m_Spare.clear();
        snapshot.assign(m_Entries.begin(), m_Entries.end());
        bool alive = true;
        bool* const outer = m_Alive;
        m_Alive = &alive;
        InvokeEach(snapshot, args...);
        if (!alive) {
            if (outer) {
                *outer = false;
            }
            return;
        }
        m_Alive = outer;
        // Drops the references now, so a removed entry's callback (and what it holds) goes with its Remove.
        snapshot.clear();
        if (snapshot.capacity() > m_Spare.capacity()) {
            m_Spare = std::move(snapshot);
        }
    }

private:
    struct Entry
    {
        int id = 0;
        int order = 0;
        Callback callback;
        bool removed = false;
    };

    void InvokeEach(const std::vector<std::shared_ptr<Entry>>& snapshot, Args... args)
    {
        for (const auto& entry : snapshot) {
            if (entry->removed) {
                continue;
            }
            try {
                entry->callback(args...);
            } catch (const std::exception& error) {
                Log::Error(m_Name + " failed: " + error.what());
            } catch (...) {
                Log::Error(m_Name + " failed with an unknown exception");
            }
        }
    }

    std::string m_Name;
    int m_NextId = 1;
    std::vector<std::shared_ptr<Entry>> m_Entries;
    // The snapshot buffer between invocations.
    std::vector<std::shared_ptr<Entry>> m_Spare;
    // Set while invoked; the destructor clears it so the walk knows the list has gone.
    bool* m_Alive = nullptr;
};

} // namespace engine
