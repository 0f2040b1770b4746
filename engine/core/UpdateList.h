#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

// The components one per-frame callback (Update or LateUpdate) goes to. Entries are only nulled while the
// frame walks the list; the list is compacted between walks, dropping components that left (disabled,
// inactive, destroyed, or found to have no such callback).
class UpdateList
{
public:
    enum Kind
    {
        UpdateKind = 0,
        LateUpdateKind = 1
    };

    explicit UpdateList(Kind kind) : m_Kind(kind) {}
    UpdateList(const UpdateList&) = delete;
    UpdateList& operator=(const UpdateList&) = delete;

    // Adds the component unless it is already in or has no such callback.
    void Add(Component& component);
    void Remove(Component& component);
    void MarkDirty() { m_Dirty = true; }
    void Compact();

    std::size_t Size() const { return m_Entries.size(); }
    Component* At(std::size_t index) const { return m_Entries[index]; }
    Kind GetKind() const { return m_Kind; }

private:
    Kind m_Kind;
    std::vector<Component*> m_Entries;
    bool m_Dirty = false;
};

} // namespace engine
