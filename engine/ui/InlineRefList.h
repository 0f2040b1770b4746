#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// A short list of handles kept in place: event routing takes a snapshot of the few handlers or objects an
// event goes to, before any of them runs, without a heap allocation for each event. Entries past `N` go to
// the heap.
template <class T, std::size_t N> class InlineRefList
{
public:
    void Add(const Ref<T>& ref)
    {
        if (m_Count < N) {
            m_Inline[m_Count] = ref;
        } else {
            m_Overflow.push_back(ref);
        }
        ++m_Count;
    }

    std::size_t Size() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }
    const Ref<T>& operator[](std::size_t index) const
    {
        return index < N ? m_Inline[index] : m_Overflow[index - N];
    }

private:
    std::array<Ref<T>, N> m_Inline{};
    std::vector<Ref<T>> m_Overflow;
    std::size_t m_Count = 0;
};

} // namespace engine
