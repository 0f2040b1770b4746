#include "game/core/WatchVideoHook.h"

namespace game {

engine::CallbackList<>& WatchVideoSussList()
{
    static engine::CallbackList<> s_List("WatchVideoSuss");
    return s_List;
}

engine::CallbackList<>& WatchVideoCloseList()
{
    static engine::CallbackList<> s_List("WatchVideoClose");
    return s_List;
}

} // namespace game
