#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

// The recycling list's item-render event (entry index, item rect). It is raised for every item a scroll
// binds anew, many times a frame, so raising it allocates nothing: listeners live in their own boxes, a
// listener removed while the event runs is only marked and swept once it is done, one added runs from the
// next raise on. A listener that throws is logged and the others still run.
class ScrollRenderEvent
{
public:
    using Callback = std::function<void(int32_t, engine::RectTransform&)>;

    ScrollRenderEvent() = default;
    ScrollRenderEvent(const ScrollRenderEvent&) = delete;
    ScrollRenderEvent& operator=(const ScrollRenderEvent&) = delete;

    // Returns an id for Remove.
    int AddListener(Callback callback);
    void RemoveListener(int id);
    void RemoveAllListeners();
    bool Empty() const;

    void Invoke(int32_t index, engine::RectTransform& item);

private:
    struct Entry
    {
        int m_Id = 0;
        Callback m_Callback;
        bool m_Removed = false;
    };

    void Sweep();

    std::vector<std::unique_ptr<Entry>> m_Entries;
    int m_NextId = 1;
    int m_Depth = 0;
    bool m_NeedsSweep = false;
};

} // namespace game
