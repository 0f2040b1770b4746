/*
 * Keeps a list of listeners that can change while it is being raised. Removal marks an entry and
 * asks Sweep to erase it; Sweep waits until m_Depth is back at zero, so Invoke can go on indexing
 * m_Entries, and the outermost Invoke ends by sweeping what was marked meanwhile.
 */
#include "game/ui/ScrollRenderEvent.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace game {

int ScrollRenderEvent::AddListener(Callback callback)
{
    auto entry = std::make_unique<Entry>();
    entry->m_Id = m_NextId++;
    entry->m_Callback = std::move(callback);
    m_Entries.push_back(std::move(entry));
    return m_Entries.back()->m_Id;
}

void ScrollRenderEvent::RemoveListener(int id)
{
    for (auto& entry : m_Entries) {
        if (entry->m_Id == id) {
            entry->m_Removed = true;
            m_NeedsSweep = true;
        }
    }
    Sweep();
}

void ScrollRenderEvent::RemoveAllListeners()
{
    for (auto& entry : m_Entries) {
        entry->m_Removed = true;
    }
    m_NeedsSweep = !m_Entries.empty();
    Sweep();
}

bool ScrollRenderEvent::Empty() const
{
    return std::none_of(m_Entries.begin(), m_Entries.end(), [](const auto& e) { return !e->m_Removed; });
}

void ScrollRenderEvent::Invoke(int32_t index, engine::RectTransform& item)
{
    const std::size_t count = m_Entries.size();
    ++m_Depth;
    for (std::size_t i = 0; i < count; ++i) {
        // The box keeps its address when a listener adds another and m_Entries reallocates, so
        // this reference stays valid.
        Entry& entry = *m_Entries[i];
        if (entry.m_Removed) {
            continue;
        }
        try {
            entry.m_Callback(index, item);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("ScrollView item-render listener failed: ") + error.what());
        }
    }
    --m_Depth;
    Sweep();
}

void ScrollRenderEvent::Sweep()
{
    // When a listener raises the event again, the inner Invoke ends at depth 1 and leaves the
    // erasing to the outer one.
    if (m_Depth > 0 || !m_NeedsSweep) {
        return;
    }
    std::erase_if(m_Entries, [](const auto& e) { return e->m_Removed; });
    m_NeedsSweep = false;
}

} // namespace game
