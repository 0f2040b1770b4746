#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Animation;
class Animator;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class EntityStateComponent;

// Applies damage to an actor and handles its death: an enemy lowers the enemy count, plays its death sounds
// and is removed 2 s later; the player shows the second camera and its rig is removed 0.3 s later, which the
// timeline reads as a lost level. It sits on the actor's root; hits on the head or body colliders below it
// reach it through their parents.
class HealthComponent final : public engine::Component
{
public:
    static constexpr float kEnemyBodySeconds = 2.0f;
    static constexpr float kPlayerRigSeconds = 0.3f;

    HealthComponent() = default;

    static void Reflect(engine::TypeBuilder<HealthComponent>& builder);

    bool IsDead() const;
    void Hurt(bool isHead, std::int32_t value);
    // A trigger on the animation controller, else the named clip of the legacy player ("Hit" excepted).
    void PlayAnimation(std::string_view name);

    engine::Ref<EntityStateComponent> EntityState() const { return m_entityStateComponent; }

protected:
    void Awake() override;

private:
    void DiePlayer();
    void DieEnemy();

    engine::Ref<EntityStateComponent> m_entityStateComponent;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Animation> m_animation;
};

} // namespace game
