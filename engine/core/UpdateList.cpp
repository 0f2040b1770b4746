/*
 * Stores components in a vector while each component remembers its slot, so joining and leaving
 * need no search. Leaving only makes a null hole, which keeps the other slots valid during a walk;
 * Compact closes the holes.
 */
#include "engine/core/UpdateList.h"

#include "engine/core/Component.h"

namespace engine {

void UpdateList::Add(Component& component)
{
    if (component.m_ListIndex[m_Kind] >= 0 || component.m_Skips[m_Kind]) {
        return;
    }
    component.m_ListIndex[m_Kind] = static_cast<int>(m_Entries.size());
    m_Entries.push_back(&component);
}

void UpdateList::Remove(Component& component)
{
    int index = component.m_ListIndex[m_Kind];
    if (index < 0) {
        return;
    }
    m_Entries[static_cast<size_t>(index)] = nullptr;
    component.m_ListIndex[m_Kind] = -1;
    m_Dirty = true;
}

void UpdateList::Compact()
{
    if (!m_Dirty) {
        return;
    }
    m_Dirty = false;
    size_t kept = 0;
    for (Component* component : m_Entries) {
        if (!component) {
            continue;
        }
        if (!component->m_Live || component->m_Skips[m_Kind]) {
            component->m_ListIndex[m_Kind] = -1;
            continue;
        }
        // Survivors move down in order and learn their new slots: A, null, C becomes A, C, and C's
        // index goes from 2 to 1.
        component->m_ListIndex[m_Kind] = static_cast<int>(kept);
        m_Entries[kept++] = component;
    }
    m_Entries.resize(kept);
}

} // namespace engine
