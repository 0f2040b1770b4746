#pragma once

namespace game {

// Registers the window base, the window manager and the two layout components with the component registry;
// called from RegisterGameComponents.
void RegisterUIComponents();

} // namespace game
