#pragma once

namespace game {

// Registers the recycling list, its scroll bar and the gun windows built on it (gun shop, gun list,
// new-gun window) with the component registry, so their prefabs can name them.
void RegisterShopComponents();

} // namespace game
