#pragma once

namespace game {

// Registers the system pages (settings, about, rating, quit and no-network windows) with the component
// registry; called from RegisterGameComponents.
void RegisterPageComponents();

} // namespace game
