#pragma once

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

// The engine's sprites by name: every picture drawn by code (icons, panels, buttons, bars, effect shapes)
// rasterised once into one atlas texture in the TextureStore, plus sprites of other textures that code adds
// (gun pictures rendered at start-up). The atlas is drawn by Build, or on the first lookup. Prefabs name
// sprites by these names. Main thread only.
class SpriteAtlas
{
public:
    SpriteAtlas() = delete;

    // Draws the atlas and puts it in the TextureStore, once; later calls do nothing. If the texture has
    // been dropped since (TextureStore::Clear), it is put back under a new id that the atlas's sprites take.
    static void Build();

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
