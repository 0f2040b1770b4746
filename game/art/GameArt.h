#pragma once

#include "engine/art/SpriteRecipe.h"

#include <vector>

namespace game::art {

using engine::art::SpriteRecipe;

// The game's pictures, drawn with the engine's art kit: the currencies, rewards and items (coin, diamond,
// stamina, gift, safebox, ...), the guiding hand, the battle marks, the game windows' button icons, the
// gun-type silhouettes and the roulette (wheel, pointer, ring tiles).
std::vector<SpriteRecipe> IconRecipes();
std::vector<SpriteRecipe> GunRecipes();
std::vector<SpriteRecipe> RouletteRecipes();

// Every sprite the game draws, in the order above.
std::vector<SpriteRecipe> GameSpriteRecipes();

// Adds the game's sprites to the engine's atlas, once per process (later calls do nothing). Called before the
// first scene or prefab names a sprite, so the atlas is laid out once with them.
void RegisterGameArt();

} // namespace game::art
