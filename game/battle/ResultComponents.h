#pragma once

namespace game {

// Registers the battle HUD, the result screen and their small scene components under the names their
// prefabs use.
void RegisterResultComponents();

} // namespace game
