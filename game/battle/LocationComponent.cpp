/*
 * Links an enemy to its screen arrow. Start announces the enemy, the HUD answers with an arrow and
 * a callback that shows or hides it, and HealthComponent calls Destroy at death.
 */
#include "game/battle/LocationComponent.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/BattleArgs.h"
#include "game/core/Dispatcher.h"

namespace game {

void LocationComponent::Reflect(engine::TypeBuilder<LocationComponent>&) {}

void LocationComponent::Start()
{
    EnemySpawnArgs args;
    args.m_Enemy = engine::Ref<engine::GameObject>(gameObject());
    args.m_LocationComponent = engine::Ref<LocationComponent>(*this);
    Dispatcher::Instance().Notify("EnemySpawnedToUpdateUI", args);
}

void LocationComponent::SetLocationIndicator(engine::Ref<engine::GameObject> arrow, ShowingSetter setShowing)
{
    m_LocationIndicator = arrow;
    m_setShowing = std::move(setShowing);
}

void LocationComponent::SetShowing(bool showing)
{
    // Before the HUD has answered there is no arrow, and the request is dropped.
    if (m_LocationIndicator && m_setShowing) {
        m_setShowing(showing);
    }
}

void LocationComponent::Destroy()
{
    if (m_LocationIndicator) {
        engine::Object::Destroy(*m_LocationIndicator);
    }
    // Clearing both makes a repeated Destroy harmless.
    m_LocationIndicator = {};
    m_setShowing = nullptr;
}

} // namespace game
