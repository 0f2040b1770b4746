/*
 * Takes damage for one actor and runs its death once. Hurt lowers the hit points through the
 * EntityStateComponent found in Awake, then triggers the hit animation or passes on to DieEnemy or
 * DiePlayer according to the tag. Both remove the object after a delay.
 */
#include "game/battle/HealthComponent.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/battle/BattleManager.h"
#include "game/battle/BattleTags.h"
#include "game/battle/EntityStateComponent.h"
#include "game/battle/LocationComponent.h"
#include "game/model/SoundManager.h"

namespace game {

void HealthComponent::Reflect(engine::TypeBuilder<HealthComponent>&) {}

void HealthComponent::Awake()
{
    m_entityStateComponent = GetComponent<EntityStateComponent>();
    m_animator = GetComponentInChildren<engine::Animator>();
    m_animation = GetComponentInChildren<engine::Animation>();
}

bool HealthComponent::IsDead() const
{
    // An actor without a state component never counts as dead, and Hurt ignores it.
    return m_entityStateComponent && m_entityStateComponent->GetHp() <= 0;
}

void HealthComponent::PlayAnimation(std::string_view name)
{
    if (m_animator) {
        m_animator->SetTrigger(name);
    } else if (m_animation && name != "Hit") {
        m_animation->Play(name);
    }
}

void HealthComponent::Hurt(bool isHead, std::int32_t value)
{
    // Hits on a body still waiting for removal stop here; otherwise the enemy count would drop
    // again for the same enemy.
    if (!m_entityStateComponent || IsDead()) {
        return;
    }
    // Going through SetHp also publishes the player's new health.
    m_entityStateComponent->SetHp(m_entityStateComponent->GetHp() - value);
    if (!IsDead()) {
        if (m_animator) {
            m_animator->SetTrigger("Hit");
        }
        return;
    }
    if (m_animator) {
        m_animator->SetTrigger(isHead ? "HeadDead" : "Death");
    }
    // Whatever lacks the enemy tag dies as the player.
    if (gameObject().CompareTag(kTagEnemy)) {
        DieEnemy();
    } else {
        DiePlayer();
    }
}

void HealthComponent::DiePlayer()
{
    if (const engine::Ref<BattleManager> battle = BattleManager::GetInstance()) {
        battle->SetMainCameraVisible(true);
    }
    engine::Object::Destroy(gameObject(), kPlayerRigSeconds);
}

void HealthComponent::DieEnemy()
{
    // The arrow goes now, not with the body 2 s later.
    if (const engine::Ref<LocationComponent> location = GetComponent<LocationComponent>()) {
        location->Destroy();
    }
    transform().Translate(glm::vec3(0.0f, 0.1f, 0.0f), engine::Space::World);
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    if (battle) {
        // Lowered at the moment of death, before the body is removed.
        battle->DecreaseEnemyNum();
    }
    SoundManager& sound = SoundManager::Instance();
    sound.PlayAudio("npc_kill");
    if (battle && battle->IsNear2Player(&gameObject(), kNearDistance)) {
        sound.PlayAudio(engine::Random::Range(0, 2) == 0 ? "NPC_Death1" : "NPC_Death2");
    }
    engine::Object::Destroy(gameObject(), kEnemyBodySeconds);
}

} // namespace game
