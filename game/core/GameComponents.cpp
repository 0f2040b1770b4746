#include "game/core/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameManager.h"

namespace game {

void RegisterGameComponents()
{
    // The pooled prefabs (floating damage number, health bar, coin label) hold only engine objects so far.
    engine::ComponentRegistry::Register<GameManager>("GameManager", [](engine::TypeBuilder<GameManager>&) {});
}

} // namespace game
