#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/battle/TimePoint.h"

#include <deque>

namespace engine {
class Animation;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class MoveComponentPlus;

// Executes the time points the timeline hands an actor, one after the other, each taking as long as its
// movement needs. The first move places the actor at once; later moves walk there.
class CmdComponent final : public engine::Component
{
public:
    CmdComponent() = default;

    static void Reflect(engine::TypeBuilder<CmdComponent>& builder);

    void PushCmd(const TimePoint& cmd) { m_entityQueue.push_back(cmd); }
    void StartRunCmd();
    bool IsPlaying() const { return m_isPlaying; }
    // Executes one time point and returns how long it takes, in seconds.
    float RunCmd(const TimePoint& tp);

    std::size_t QueuedCount() const { return m_entityQueue.size(); }

    // A wait of `cost` seconds as the routine takes it: ceil(cost) steps of cost / steps seconds each (none
    // for a cost of 0 or less).
    struct Steps
    {
        int count = 0;
        float seconds = 0.0f;
    };
    static Steps SplitWait(float cost);

protected:
    void Awake() override;

private:
    engine::Coroutine RunQueue();
    engine::Ref<MoveComponentPlus> Mover();

    std::deque<TimePoint> m_entityQueue;
    engine::Ref<MoveComponentPlus> m_moveComponent;
    engine::Ref<engine::Animation> m_animation;
    bool m_isPlaying = false;
    bool m_isFirstRun = true;
};

} // namespace game
