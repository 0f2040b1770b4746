#include "game/core/GameComponents.h"

namespace game {

void RegisterGameComponents()
{
    // The pooled prefabs (floating damage number, health bar, coin label) hold only engine objects so far.
}

} // namespace game
