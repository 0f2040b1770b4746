#pragma once

#include "engine/render/PixelBuffer.h"

#include <filesystem>
#include <string>

namespace game {

// The pictures of the guns on the board and in the shop: one sprite "weapon_<id>" for every row of the weapon
// table, the gun's model (Guns/PlayerGun/<GunModel>/Gun) seen from the side on a rounded tile whose colour
// changes from each level to the next and whose rim changes every ten levels, so the two levels that share
// a model never look alike. The sprites join SpriteAtlas (SpriteAtlas::Find("weapon_7")).
//
// The forty tiles are one sheet texture, kept as a PNG in a cache folder under a name made from the table's
// models and the model files, so only the first start (and the first after a model changes) renders them.
// With the null renderer (headless runs) every sprite is a transparent blank of the tile's size. Main thread
// only.
class GunPictures
{
public:
    GunPictures() = delete;

    // Pixels across a tile (tiles are square).
    static constexpr int kTileSize = 192;

    // Adds the sprites: at once from the cache in `cacheFolder` when it holds the sheet of today's models,
    // otherwise it sets up the models now and adds them with the sheet it builds during the next frame's
    // drawing, one model after another in one render target (until then SpriteAtlas::Find gives null),
    // storing it in `cacheFolder`. An empty folder keeps
    // nothing on disk.
    // Does nothing while the sprites it made are in place. A broken weapon table is logged and leaves the
    // sprites out (callers fall back to the gun type's badge); a missing model leaves its tiles plain.
    static void Start(const std::filesystem::path& cacheFolder);

    // Whether the sprites show their finished tiles (or blanks, headless).
    static bool Ready();
    // Where Start keeps the sheet below a data folder.
    static std::filesystem::path CacheFolder(const std::filesystem::path& dataFolder);
    static std::string SpriteName(int weaponId);

    // Draws the tile of level `level` (from 1) around the picture of its gun (straight alpha, any size; an
    // empty picture gives a plain tile).
    static engine::PixelBuffer DrawTile(int level, const engine::PixelBuffer& gun);

    // Forgets the sprites, the sheet and a pending build (tests).
    static void Reset();
};

} // namespace game
