#pragma once

#include "engine/core/CallbackList.h"

#include <functional>
#include <utility>

namespace game {

// The rewarded-video lists: the SDK facade runs them after every rewarded video that ends with a reward,
// first WatchVideoClose, then WatchVideoSuss (`SDKMgr::WatchVideoClose()` and `WatchVideoSuss()` are these).
// They live below the models so that the models that count watched videos need not know the facade.
engine::CallbackList<>& WatchVideoSussList();
engine::CallbackList<>& WatchVideoCloseList();

// A callback on one of the rewarded-video lists for as long as this object lives; the models that count
// watched videos hold one.
class WatchVideoHook
{
public:
    WatchVideoHook(engine::CallbackList<>& list, std::function<void()> callback)
        : m_List(list), m_Id(list.Add(std::move(callback)))
    {
    }
    ~WatchVideoHook() { m_List.Remove(m_Id); }
    WatchVideoHook(const WatchVideoHook&) = delete;
    WatchVideoHook& operator=(const WatchVideoHook&) = delete;

private:
    engine::CallbackList<>& m_List;
    int m_Id = 0;
};

} // namespace game
