#pragma once

#include "engine/core/CallbackList.h"

#include <functional>
#include <utility>

namespace game {

// A callback on one of the facade's rewarded-video lists (`SDKMgr::WatchVideoSuss()`, `WatchVideoClose()`)
// for as long as this object lives; the models that count watched videos hold one.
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
