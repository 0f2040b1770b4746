#pragma once

#include "engine/art/Canvas.h"

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine::art {

// How one sprite of the atlas is made: its name, its size in pixels, the nine-slice border (left, bottom,
// right, top; zero for a picture that only scales), its pivot (0..1, bottom-left origin) and the drawing
// that fills a canvas of that size.
struct SpriteRecipe
{
    std::string Name;
    int Width = 128;
    int Height = 128;
    glm::vec4 Border{0.0f};
    glm::vec2 Pivot{0.5f, 0.5f};
    std::function<void(Canvas&)> Draw;
};

// The engine's own pictures: the glyphs of its widgets (arrows, close, plus, check, play, gear, sound,
// music), the frames (panels, buttons, badges, bars) and the effect shapes (glow, rays, plain shapes). Code
// above the engine adds its own with SpriteAtlas::AddRecipes.
std::vector<SpriteRecipe> IconRecipes();
std::vector<SpriteRecipe> FrameRecipes();
std::vector<SpriteRecipe> EffectRecipes();

// Every sprite the engine draws, in the order above.
std::vector<SpriteRecipe> EngineSpriteRecipes();

} // namespace engine::art
