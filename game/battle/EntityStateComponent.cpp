/*
 * Holds an actor's hit points and bullets and broadcasts new values when the actor carries the
 * player tag. The header's one-bullet and reload helpers go through SetBulletNum, so they
 * broadcast as well.
 */
#include "game/battle/EntityStateComponent.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"

namespace game {

void EntityStateComponent::Reflect(engine::TypeBuilder<EntityStateComponent>& builder)
{
    builder.Field("m_curBulletNum", &EntityStateComponent::m_curBulletNum)
        .Field("m_totalBulletNum", &EntityStateComponent::m_totalBulletNum)
        .Field("m_hp", &EntityStateComponent::m_hp)
        .Field("m_totalHp", &EntityStateComponent::m_totalHp);
}

// Writes the fields directly, so the starting values raise no event, even for the player.
void EntityStateComponent::InitData(std::int32_t hp, std::int32_t bulletNum)
{
    m_curBulletNum = m_totalBulletNum = bulletNum;
    m_hp = m_totalHp = hp;
}

bool EntityStateComponent::IsPlayer() const
{
    return gameObject().CompareTag(kPlayerTag);
}

void EntityStateComponent::SetBulletNum(std::int32_t num)
{
    m_curBulletNum = num;
    if (IsPlayer()) {
        ValueArgs args;
        args.value = num;
        Dispatcher::Instance().Notify("player_bullet", args);
    }
}

void EntityStateComponent::SetHp(std::int32_t hp)
{
    m_hp = hp;
    if (IsPlayer()) {
        ValueArgs args;
        // The payload is the new total, not the amount lost, and may be negative.
        args.value = hp;
        Dispatcher::Instance().Notify("player_blood", args);
    }
}

} // namespace game
