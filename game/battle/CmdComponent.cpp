#include "game/battle/CmdComponent.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/battle/BattleTags.h"
#include "game/battle/MoveComponentPlus.h"

#include <cmath>

namespace game {

void CmdComponent::Reflect(engine::TypeBuilder<CmdComponent>&) {}

void CmdComponent::Awake()
{
    m_moveComponent = GetComponent<MoveComponentPlus>();
    m_animation = GetComponentInChildren<engine::Animation>();
}

engine::Ref<MoveComponentPlus> CmdComponent::Mover()
{
    if (!m_moveComponent) {
        m_moveComponent = GetComponent<MoveComponentPlus>();
    }
    return m_moveComponent;
}

void CmdComponent::StartRunCmd()
{
    m_isPlaying = true;
    StartCoroutine(RunQueue());
}

CmdComponent::Steps CmdComponent::SplitWait(float cost)
{
    const int count = static_cast<int>(std::ceil(cost));
    if (count <= 0) {
        return {};
    }
    return {count, cost / static_cast<float>(count)};
}

engine::Coroutine CmdComponent::RunQueue()
{
    while (!m_entityQueue.empty()) {
        const TimePoint head = m_entityQueue.front();
        const float cost = RunCmd(head);
        m_entityQueue.pop_front();
        const Steps steps = SplitWait(cost);
        for (int i = 0; i < steps.count; ++i) {
            co_await engine::WaitForSeconds{steps.seconds};
        }
    }
    m_isPlaying = false;
}

float CmdComponent::RunCmd(const TimePoint& tp)
{
    const engine::Ref<MoveComponentPlus> mover = Mover();
    if (tp.actionType == ActionType::Jump) {
        if (mover) {
            mover->Jump();
        }
        return 0.0f;
    }
    if (tp.actionType != ActionType::Move || !mover) {
        return 0.0f;
    }
    float cost = 0.0f;
    if (m_isFirstRun) {
        m_isFirstRun = false;
        mover->MoveTo(tp.targetPos, true, false);
        if (gameObject().CompareTag(kTagPlayer) && m_animation) {
            m_animation->Play("Idle");
        }
        cost = 0.01f;
    } else {
        cost = mover->MoveTo(tp.targetPos, false, true);
    }
    mover->Rotation(tp.rotation, true);
    return cost;
}

} // namespace game
