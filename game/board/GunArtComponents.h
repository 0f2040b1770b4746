#pragma once

namespace game {

// Registers the gun art components (the board's turning gun model) with the component registry; called from
// RegisterGameComponents.
void RegisterGunArtComponents();

} // namespace game
