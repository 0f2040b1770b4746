/*
 * Joins the icon, gun and roulette recipes into one list and adds it to the engine's sprite atlas
 * behind a once-only flag.
 */
#include "game/art/GameArt.h"

#include "engine/art/SpriteAtlas.h"

#include <iterator>

namespace game::art {

std::vector<SpriteRecipe> GameSpriteRecipes()
{
    std::vector<SpriteRecipe> all = IconRecipes();
    // Taken by value: the elements of an initializer list are const, so only a copy can be moved
    // from.
    for (std::vector<SpriteRecipe> part : {GunRecipes(), RouletteRecipes()}) {
        all.insert(all.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
    }
    return all;
}

void RegisterGameArt()
{
    static bool s_Registered = false;
    if (!s_Registered) {
        engine::SpriteAtlas::AddRecipes(GameSpriteRecipes());
        s_Registered = true;
    }
}

} // namespace game::art
