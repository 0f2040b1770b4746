#pragma once

namespace game {

// Registers every game component type with the engine's component registry under the name prefabs and
// scenes use for it. The program calls it once at start-up, before any prefab or scene is loaded; calling
// it again is harmless.
void RegisterGameComponents();

} // namespace game
