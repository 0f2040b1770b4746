#pragma once

#include "engine/art/SpriteRecipe.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sprite name that is not known: the message quotes it and lists the known names closest to it.
class SpriteNotFoundError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The sprites by name: every picture drawn by code (the engine's glyphs, panels, buttons, bars and effect
// shapes, and the recipes code above the engine adds, such as the game's icons) rasterised into one atlas
// texture in the TextureStore, plus sprites of other textures that code adds (gun pictures rendered at
// start-up). The atlas is laid out by Build, or on the first lookup, and painted when its pixels are first
// asked for. Prefabs name sprites by these names. Main thread only.
class SpriteAtlas
{
public:
    SpriteAtlas() = delete;

    // Draws the atlas and puts it in the TextureStore, once; later calls do nothing. If the texture has
    // been dropped since (TextureStore::Clear), it is put back under a new id that the atlas's sprites take.
    static void Build();

    // Adds drawn sprites to the atlas. Meant for start-up, before the first lookup. Added later, the atlas is
    // laid out and painted anew under a new texture id: the sprites handed out by Find and Get move to their
    // new places, but Sprite values copied from them keep the old rectangle. A name the atlas draws already,
    // or one given twice, throws std::invalid_argument naming it, and nothing is added.
    static void AddRecipes(std::vector<art::SpriteRecipe> recipes);

    // The sprite of that name; null when there is none.
    static std::shared_ptr<const Sprite> Find(std::string_view name);
    // The same, throwing SpriteNotFoundError (naming the sprite and the closest names) when there is none.
    static std::shared_ptr<const Sprite> Get(std::string_view name);
    // Every known name, sorted.
    static std::vector<std::string> Names();

    // Adds or replaces a sprite of another texture under its own name.
    static void Add(Sprite sprite);
    // Forgets the added sprites (tests); the drawn ones stay.
    static void RemoveAdded();

    static TextureId Texture();
    // The atlas picture (rows top down, as PixelBuffer keeps them).
    static const PixelBuffer& Pixels();

    // Known names near `name` (by edits or by one containing the other), best first, at most `count`.
    static std::vector<std::string> CloseNames(std::string_view name, std::size_t count = 5);
};

} // namespace engine
