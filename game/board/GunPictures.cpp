/*
 * Builds one sprite per weapon id, each showing the weapon's gun model on a coloured tile, with
 * the tiles packed into a single sheet texture. Start reads the weapon table and first tries a PNG
 * sheet kept under a key made from the table and the model files. Failing that, it prepares one
 * camera pass per model and adds a render layer, whose callback draws the models, reads them back,
 * composes the tiles on the CPU and stores the sheet. The steps share one State object, and Ready
 * turns true only once the sprites are in the atlas, which may be some frames after Start.
 */
#include "game/board/GunPictures.h"

#include "engine/art/Canvas.h"
#include "engine/art/Palette.h"
#include "engine/art/Shape.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/art/Style.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/render/3d/ModelPictures.h"
#include "engine/render/CameraPass.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/config/WeaponData.h"
#include "game/model/UtilTools.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <exception>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace game {

using engine::PixelBuffer;
using engine::TextureId;
using engine::art::Shades;

namespace {

// Part of the cache key: change it whenever the tiles are drawn differently, so old sheets are not reused.
constexpr const char* kTileStyle = "gun tiles 1";
// Tiles in a row of the sheet. The cache key does not include this number, so changing it calls
// for a new kTileStyle as well.
constexpr int kColumns = 8;
// The square inside a tile that the gun is fitted into, and how much larger the model is rendered first.
constexpr int kGunArea = 148;
// With 2, a model is rendered at 148 * 2 = 296 pixels a side, and Prepare averages each 2 x 2
// block back into one pixel.
constexpr int kSupersample = 2;
// Frames to wait for the models' pictures before the bare models stay as the sprites.
constexpr int kMaxWaitFrames = 10;
// StoreSheet deletes other files in the cache folder whose names begin with this, so nothing else
// kept there may use it.
constexpr const char* kSheetPrefix = "sheet_";

// One row of the weapon table. The id also serves as the level that picks the tile's colours, so
// two ids with the same model still need separate tiles.
struct Entry
{
    int Id = 0;
    std::string Model;
};

// Everything one run of Start builds up. Reset replaces it as a whole, so a new field needs only a
// default value here, unless it owns something that must be released first.
struct State
{
    // The order matters: an entry's index is its tile's place in the sheet, both when drawing and
    // when reading a stored one.
    std::vector<Entry> Entries;
    // How each model is drawn, by model name (none: the model is missing). The models take turns in one
    // render target, so only one picture is ever held.
    std::map<std::string, std::optional<engine::CameraPass>> Models;
    TextureId Target = engine::kNoTexture;
    // The models drawn alone when the target cannot be read back.
    std::vector<TextureId> BarePictures;
    // The sprites added to the atlas in this run; SpritesInPlace checks these, and an empty list
    // counts as not in place.
    std::vector<std::string> SpriteNames;
    // Owned here and used by the sprites, so Finish leaves it alone and only Reset releases it.
    TextureId Sheet = engine::kNoTexture;
    // Empty when Start got no cache folder; then nothing is loaded or stored.
    std::filesystem::path CacheFile;
    // Nonzero only while the drawing is still to be done, which is how Start sees that a run is
    // under way.
    int Layer = 0;
    // Counts failed read-backs over the whole run; a successful one does not set it back.
    int WaitedFrames = 0;
    // What handing the models to the renderer took, for the log line that says what a fresh sheet cost.
    std::chrono::steady_clock::duration Instancing{};
    bool Ready = false;
};

// The state is constructed on the first call, so it does not depend on the order in which globals
// are initialised.
State& GetState()
{
    static State state;
    return state;
}

// Has neither the "Resources/" folder nor the extension: Resources::Load takes it like this, while
// CacheKey adds both to read the file itself.
std::string ModelPath(const std::string& model)
{
    return "Guns/PlayerGun/" + model + "/Gun";
}

std::vector<Entry> ReadEntries()
{
    const WeaponData table;
    std::vector<Entry> entries;
    // Ids start at 1 and the last one is included. An exception from reading the table is left to
    // Start, which logs it.
    for (int id = 1; id <= table.GetDataNum(); ++id) {
        entries.push_back({id, table.GetGunModel(id)});
    }
    return entries;
}

// The models' files and the drawing style decide the sheet; the key changes when any of them does.
std::string CacheKey(const std::vector<Entry>& entries)
{
    std::string text(kTileStyle);
    text.append(1, '|').append(std::to_string(GunPictures::kTileSize));
    // Ids that share a model add its name each time but its file's hash only once, which saves
    // reading the file again.
    std::set<std::string> seen;
    for (const Entry& entry : entries) {
        text.append(1, '|').append(std::to_string(entry.Id)).append(1, '=').append(entry.Model);
        if (!seen.insert(entry.Model).second) {
            continue;
        }
        const auto file = engine::Resources::ReadAssetFile("Resources/" + ModelPath(entry.Model) + ".json");
        // A missing file gets a mark of its own, so the key changes when the model turns up later
        // and its plain tiles are drawn anew.
        text.append(1, '|').append(file ? UtilTools::Md5Hex(*file) : std::string("missing"));
    }
    return UtilTools::Md5Hex(text);
}

// Rounds up to whole rows: 9 tiles give (9 + 7) / 8 = 2 rows. With no tiles there is still one
// row, so the sheet never has a height of zero.
glm::ivec2 SheetSize(std::size_t count)
{
    const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
    return {kColumns * GunPictures::kTileSize, std::max(1, rows) * GunPictures::kTileSize};
}

// Tiles fill the sheet from the top row down, but a sprite's rect counts y from the bottom. In a
// sheet of two rows, index 0 has its y at one tile's height, and index 9 is in column 1 of the
// lower row with y = 0.
engine::SpriteRect TileRect(std::size_t index, glm::ivec2 sheet)
{
    const int column = static_cast<int>(index) % kColumns;
    const int row = static_cast<int>(index) / kColumns;
    constexpr auto kTile = static_cast<float>(GunPictures::kTileSize);
    return {static_cast<float>(column) * kTile,
            static_cast<float>(sheet.y) - static_cast<float>(row + 1) * kTile, kTile, kTile};
}

// Adds to the names in State as well as to the atlas; a sprite added some other way would escape
// the check in SpritesInPlace.
void AddSprite(int id, TextureId texture, glm::ivec2 textureSize, engine::SpriteRect rect)
{
    engine::Sprite sprite(GunPictures::SpriteName(id), textureSize, rect);
    sprite.SetTexture(texture);
    engine::SpriteAtlas::Add(std::move(sprite));
    GetState().SpriteNames.push_back(GunPictures::SpriteName(id));
}

void AddSheetSprites(TextureId sheet, glm::ivec2 size)
{
    State& state = GetState();
    state.SpriteNames.clear();
    for (std::size_t i = 0; i < state.Entries.size(); ++i) {
        AddSprite(state.Entries[i].Id, sheet, size, TileRect(i, size));
    }
}

// Looks up both the sprite and its texture, because either can go while State still lists the
// name. Start then builds everything again.
bool SpritesInPlace()
{
    const State& state = GetState();
    if (state.SpriteNames.empty()) {
        return false;
    }
    for (const std::string& name : state.SpriteNames) {
        const auto sprite = engine::SpriteAtlas::Find(name);
        if (!sprite || !engine::TextureStore::Exists(sprite->Texture())) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Drawing on the CPU, in premultiplied colour.

struct Layer
{
    int Width = 0;
    int Height = 0;
    // Rows one after another, Width pixels each; w is the coverage and x, y, z are already
    // multiplied by it. At does no range check, so callers must clip first.
    std::vector<glm::vec4> Pixels;

    glm::vec4& At(int x, int y) { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
    glm::vec4 At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};

Layer MakeLayer(int width, int height)
{
    return {width, height, std::vector<glm::vec4>(static_cast<std::size_t>(width * height), glm::vec4(0.0f))};
}

// Box-filtered down by a whole factor, so the model's hard edges come out smooth.
Layer Shrunk(const PixelBuffer& picture, int factor)
{
    // Whole division: pixels left over at the right and bottom edges, when the size is no multiple
    // of the factor, are dropped.
    Layer layer = MakeLayer(picture.Width() / factor, picture.Height() / factor);
    const float share = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < layer.Height; ++y) {
        for (int x = 0; x < layer.Width; ++x) {
            glm::vec4 sum(0.0f);
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Color c = picture.At(x * factor + dx, y * factor + dy);
                    // Weighting by alpha keeps the colour of clear pixels out of the average. One
                    // opaque white pixel among three clear ones gives 0.25 in all four channels,
                    // which is white at a quarter coverage, not grey.
                    sum += glm::vec4(c.R * c.A, c.G * c.A, c.B * c.A, c.A);
                }
            }
            layer.At(x, y) = sum * share;
        }
    }
    return layer;
}

// The gun's silhouette grown outwards by `radius`: the largest coverage within that distance of each pixel,
// in a layer larger than `layer` by the reach on every side. Each covered pixel stamps a disc, so the empty
// parts of the picture cost nothing.
Layer Grown(const Layer& layer, float radius, int& reach)
{
    // Rounded up so the soft rim fits: a radius of 2.5 gives a reach of 3, and the new layer is 6
    // pixels wider and higher.
    reach = static_cast<int>(std::ceil(radius));
    struct Offset
    {
        int X;
        int Y;
        float Weight;
    };
    std::vector<Offset> disc;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // Soft by one pixel at the rim of the disc.
            const float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
            // With a radius of 2.5, a pixel 2 away gets the full weight of 1, one at (2, 2), about
            // 2.83 away, gets 0.17, and one 3 away gets 0 and is left out of the disc.
            const float weight = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
            if (weight > 0.0f) {
                // Adding the reach here turns the offsets into places in the larger layer, so they
                // are never negative and the stamping below needs no clipping.
                disc.push_back({dx + reach, dy + reach, weight});
            }
        }
    }
    Layer grown = MakeLayer(layer.Width + 2 * reach, layer.Height + 2 * reach);
    for (int y = 0; y < layer.Height; ++y) {
        for (int x = 0; x < layer.Width; ++x) {
            const float alpha = layer.At(x, y).w;
            if (alpha <= 0.0f) {
                continue;
            }
            for (const Offset& offset : disc) {
                float& target = grown.At(x + offset.X, y + offset.Y).w;
                // The maximum, not the sum, so overlapping discs do not pile up beyond the
                // coverage of the gun itself. Only w is filled in; the colour comes from
                // PaintCoverage.
                target = std::max(target, alpha * offset.Weight);
            }
        }
    }
    return grown;
}

// Both colours must be premultiplied. White at half coverage (0.5 in all channels) over opaque
// black gives 0.5 grey with an alpha of 1.
glm::vec4 Over(glm::vec4 top, glm::vec4 below)
{
    return top + below * (1.0f - top.w);
}

// Paints the coverage of `shape` (its alpha) in `color` at `opacity`, moved by `offset`, onto `target`.
void PaintCoverage(Layer& target, const Layer& shape, glm::ivec2 offset, engine::Color color, float opacity)
{
    for (int y = 0; y < shape.Height; ++y) {
        for (int x = 0; x < shape.Width; ++x) {
            const int tx = x + offset.x;
            const int ty = y + offset.y;
            // Parts that fall outside the target are skipped, so a gun or outline larger than the
            // tile is cut off at its edges.
            if (tx < 0 || ty < 0 || tx >= target.Width || ty >= target.Height) {
                continue;
            }
            const float a = shape.At(x, y).w * opacity;
            target.At(tx, ty) = Over(glm::vec4(color.R * a, color.G * a, color.B * a, a), target.At(tx, ty));
        }
    }
}

void PaintLayer(Layer& target, const Layer& top, glm::ivec2 offset)
{
    for (int y = 0; y < top.Height; ++y) {
        for (int x = 0; x < top.Width; ++x) {
            const int tx = x + offset.x;
            const int ty = y + offset.y;
            if (tx >= 0 && ty >= 0 && tx < target.Width && ty < target.Height) {
                target.At(tx, ty) = Over(top.At(x, y), target.At(tx, ty));
            }
        }
    }
}

// Goes back from premultiplied to straight colour, as the pixel buffer holds it, by dividing by
// the alpha. Nearly clear pixels skip the division, which would blow up rounding errors.
PixelBuffer ToPixels(const Layer& layer, engine::Color emptyColor)
{
    PixelBuffer pixels(layer.Width, layer.Height);
    auto& bytes = pixels.Bytes();
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < layer.Height; ++y) {
        for (int x = 0; x < layer.Width; ++x) {
            const glm::vec4 p = layer.At(x, y);
            // Empty pixels keep the rim's dark colour, so filtering at the edge does not pull in black.
            const glm::vec3 straight =
                p.w > 1e-4f ? glm::vec3(p) / p.w : glm::vec3(emptyColor.R, emptyColor.G, emptyColor.B);
            const std::size_t at = static_cast<std::size_t>((y * layer.Width + x) * 4);
            bytes[at] = byte(straight.x);
            bytes[at + 1] = byte(straight.y);
            bytes[at + 2] = byte(straight.z);
            bytes[at + 3] = byte(p.w);
        }
    }
    return pixels;
}

// The tile's colours: the face changes with every level, the rim with every ten.
Shades FaceOf(int level)
{
    namespace p = engine::palette;
    static const Shades faces[] = {
        {p::kBlueLight, p::kBlue, p::kBlueDark},
        {engine::Color::FromRgba8(0xFF, 0xB8, 0x66), p::kOrange, p::kGoldDark},
        {p::kGreenLight, p::kGreen, p::kGreenDark},
        {p::kPurpleLight, p::kPurple, p::kPurpleDark},
        {p::kGoldLight, p::kGold, p::kGoldDark},
        {p::kDiamondLight, p::kDiamond, p::kDiamondDark},
        {p::kRedLight, p::kRed, p::kRedDark},
    };
    const int count = static_cast<int>(std::size(faces));
    // Levels below 1 count as 1. The seven faces repeat: level 7 gives index 6, the red one, and
    // level 8 gives 7 % 7 = 0, blue again.
    return faces[((std::max(level, 1) - 1) % count + count) % count];
}

Shades RimOf(int level)
{
    namespace p = engine::palette;
    static const Shades rims[] = {
        {engine::Color::FromRgba8(0xF6, 0xC2, 0x8E), engine::Color::FromRgba8(0xC8, 0x76, 0x3A),
         engine::Color::FromRgba8(0x7A, 0x3E, 0x12)}, // bronze
        {p::kText, p::kGrayLight, p::kGrayDark},      // silver
        {p::kGoldLight, p::kGold, p::kGoldDark},      // gold
        {p::kPinkLight, p::kPurple, p::kPurpleDark},  // legend
    };
    // Levels 1 to 10 give band 0 and 11 to 20 band 1; from level 31 on, the last rim stays.
    const int band = (std::max(level, 1) - 1) / 10;
    return rims[std::min(band, static_cast<int>(std::size(rims)) - 1)];
}

Layer TileBackground(int level)
{
    using namespace engine::art;
    constexpr auto kTile = static_cast<float>(GunPictures::kTileSize);
    const glm::vec2 centre(kTile * 0.5f);
    Canvas canvas(GunPictures::kTileSize, GunPictures::kTileSize);
    const Shape tile = Box(centre, glm::vec2(kTile * 0.5f - 12.0f), 30.0f);
    // The face is the tile drawn in by 7 pixels. The rim's colours are filled over the whole tile
    // first, so what the face leaves uncovered is the border.
    const Shape face = Grow(tile, -7.0f);
    const Shades rim = RimOf(level);
    const Shades colours = FaceOf(level);
    Base(canvas, tile, 4.0f);
    canvas.Fill(tile, Paint::Vertical(tile.Area().Min.y, rim.Light, tile.Area().Max.y, rim.Dark));
    canvas.Fill(face, Paint::Vertical(face.Area().Min.y, colours.Light, face.Area().Max.y, colours.Base));
    canvas.Fill(face,
                Paint::Radial(centre - glm::vec2(0.0f, 6.0f), kTile * 0.4f, WhiteAt(0.45f), WhiteAt(0.0f)),
                face);
    Gloss(canvas, face, 0.22f);

    // The canvas's pixels are copied without multiplying by alpha, so they are taken as
    // premultiplied already, which Over relies on when the gun is painted on top.
    Layer layer = MakeLayer(canvas.Width(), canvas.Height());
    for (int y = 0; y < layer.Height; ++y) {
        for (int x = 0; x < layer.Width; ++x) {
            layer.At(x, y) = canvas.At(x, y);
        }
    }
    return layer;
}

// A model's picture made ready for its tiles: shrunk to the gun's square and with its outline.
struct PreparedGun
{
    Layer Picture;
    Layer Outline;
    // How far Outline extends beyond Picture on each side; it must be subtracted from the
    // picture's position to line the two up.
    int Reach = 0;
};

PreparedGun Prepare(const PixelBuffer& gun)
{
    PreparedGun prepared;
    // A missing model comes here as an empty buffer. The result then has a Picture of width 0,
    // which Compose takes as a tile without a gun.
    if (gun.Empty()) {
        return prepared;
    }
    // The factor comes from the picture's own width: 296 / 148 = 2. One narrower than 148 would
    // give 0, so it is raised to 1 and keeps its size.
    prepared.Picture = Shrunk(gun, std::max(1, gun.Width() / kGunArea));
    prepared.Outline = Grown(prepared.Picture, 2.5f, prepared.Reach);
    return prepared;
}

PixelBuffer Compose(int level, const PreparedGun& gun)
{
    Layer tile = TileBackground(level);
    if (gun.Picture.Width > 0) {
        constexpr int kTile = GunPictures::kTileSize;
        const glm::ivec2 at((kTile - gun.Picture.Width) / 2, (kTile - gun.Picture.Height) / 2);
        // The painting order counts: first the outline's shape as a faint shadow 5 pixels lower,
        // then the outline over it, then the gun. The outline layer is solid under the gun, so it
        // would hide the gun if painted later.
        PaintCoverage(tile, gun.Outline, at - gun.Reach + glm::ivec2(0, 5), engine::Color::Black(), 0.3f);
        PaintCoverage(tile, gun.Outline, at - gun.Reach, engine::palette::kOutline, 1.0f);
        PaintLayer(tile, gun.Picture, at);
    }
    return ToPixels(tile, engine::palette::kOutline);
}

// ---------------------------------------------------------------------------------------------------------
// Building the sheet.

std::optional<engine::CameraPass> PassFor(const std::string& model)
{
    // Returns nothing for a missing model instead of throwing, so the other models go on and this
    // one's ids still get tiles.
    const auto prefab = engine::Resources::Load<engine::Prefab>(ModelPath(model));
    if (!prefab) {
        engine::Log::Error("GunPictures: no gun model Resources/" + ModelPath(model) +
                           ".json; its guns get plain tiles (check their GunModel cells in WeaponData.txt)");
        return std::nullopt;
    }
    // This instance exists only to build the pass. It is made inactive at once and destroyed
    // before returning, while the pass is kept and drawn later.
    const engine::Ref<engine::GameObject> gun = engine::Instantiate(prefab);
    gun->SetActive(false);
    // Barrel up to the right, seen a little from above: the pose of a gun held up for show.
    gun->transform().SetLocalRotation(engine::Quaternion::Euler({-18.0f, 0.0f, 0.0f}));
    engine::PictureOptions options;
    options.Width = kGunArea * kSupersample;
    options.Height = kGunArea * kSupersample;
    options.ViewDirection = {-1.0f, -0.3f, 0.12f};
    options.Margin = 0.02f;
    // Built without a target; whoever draws the pass sets one first, the shared one in
    // BuildFromPictures or one for each model in AddBareSprites.
    engine::CameraPass pass = engine::ModelPictures::BuildPass(*gun, options, engine::kNoTexture);
    engine::Object::DestroyImmediate(*gun);
    return pass;
}

// Puts the tiles of every level that shows `model` into the sheet.
void AddTiles(PixelBuffer& sheet, const std::string& model, const PreparedGun& gun)
{
    const State& state = GetState();
    const glm::ivec2 size(sheet.Width(), sheet.Height());
    for (std::size_t i = 0; i < state.Entries.size(); ++i) {
        const Entry& entry = state.Entries[i];
        // Goes through all the entries for each model, since several ids can show the same gun.
        // The prepared picture is reused and only the tile behind it differs.
        if (entry.Model != model) {
            continue;
        }
        const PixelBuffer tile = Compose(entry.Id, gun);
        const engine::SpriteRect rect = TileRect(i, size);
        const int left = static_cast<int>(rect.X);
        // Turns the rect's y from the bottom into a row from the top, the way the bytes are
        // stored. For the first tile of a two-row sheet the rect's top edge is at the sheet's full
        // height, so this gives 0.
        const int top = size.y - static_cast<int>(rect.Y + rect.Height);
        for (int row = 0; row < tile.Height(); ++row) {
            const auto from = tile.Bytes().begin() + static_cast<std::ptrdiff_t>(row * tile.Stride());
            // Copied a row at a time, because a row of the sheet is longer than a row of the tile;
            // left * 4 is the tile's column in bytes.
            std::copy(from, from + tile.Stride(),
                      sheet.Bytes().begin() +
                          static_cast<std::ptrdiff_t>((top + row) * sheet.Stride() + left * 4));
        }
    }
}

// Whether the sheet is now in `file`.
bool StoreSheet(const PixelBuffer& sheet, const std::filesystem::path& file)
{
    if (file.empty()) {
        return false;
    }
    // Failing to make the folder or delete an old file is not reported here; if the folder cannot
    // be used, the write below throws and is logged.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    for (const auto& old : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = old.path().filename().string();
        // Sheets with another key are out of date and go. A ".part" file left by a run that
        // stopped early has the same prefix and goes too.
        if (name.starts_with(kSheetPrefix) && old.path() != file) {
            std::filesystem::remove(old.path(), error);
        }
    }
    try {
        // Written beside and moved in, so a run that stops half-way never leaves a broken sheet to load.
        const std::filesystem::path partial = file.string() + ".part";
        engine::WritePng(partial, sheet);
        std::filesystem::rename(partial, file);
        return true;
    } catch (const std::exception& failure) {
        engine::Log::Warning(std::string("GunPictures: the sheet is not kept: ") + failure.what());
        return false;
    }
}

// Reads the stored sheet again when the texture store has dropped its pixels after upload; a sheet that has
// gone meanwhile leaves the pictures blank rather than stopping the game.
std::function<PixelBuffer()> RepaintFrom(std::filesystem::path file, glm::ivec2 size)
{
    // The path and size are captured by value, since the function is called long after this one
    // has returned.
    return [file = std::move(file), size] {
        try {
            PixelBuffer sheet = engine::ReadPng(file);
            if (sheet.Width() == size.x && sheet.Height() == size.y) {
                return sheet;
            }
            engine::Log::Warning("GunPictures: " + file.string() +
                                 " changed size; the gun pictures are blank");
        } catch (const std::exception& failure) {
            engine::Log::Warning(std::string("GunPictures: the gun pictures are blank: ") + failure.what());
        }
        // Blank but of the expected size, so the rects of the sprites still fit the texture.
        return PixelBuffer(size.x, size.y);
    };
}

// Drops what only the drawing needed. The sheet and the bare pictures stay, as the sprites use
// them until Reset.
void Finish()
{
    State& state = GetState();
    if (state.Layer != 0) {
        engine::RenderLayers::Remove(state.Layer);
        state.Layer = 0;
    }
    if (state.Target != engine::kNoTexture) {
        engine::TextureStore::Release(state.Target);
        state.Target = engine::kNoTexture;
    }
    state.Models.clear();
    state.Ready = true;
}

// The models' pictures themselves as the sprites, without their tiles: what is left when they cannot be read.
void AddBareSprites(engine::Renderer& renderer)
{
    State& state = GetState();
    const glm::ivec2 size(kGunArea * kSupersample);
    std::map<std::string, TextureId> pictures;
    for (auto& [model, pass] : state.Models) {
        if (pass) {
            // Each model needs a target of its own here, because the pictures stay on show.
            // BarePictures keeps them for Reset to release.
            pass->Target = engine::TextureStore::CreateRenderTarget(size.x, size.y);
            renderer.DrawCamera(*pass);
            pictures.emplace(model, pass->Target);
            state.BarePictures.push_back(pass->Target);
        }
    }
    for (const Entry& entry : state.Entries) {
        // Ids whose model is missing get no sprite at all here, unlike on the sheet, where they
        // get a plain tile.
        if (const auto found = pictures.find(entry.Model); found != pictures.end()) {
            AddSprite(entry.Id, found->second, size,
                      {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)});
        }
    }
}

// Runs early in the frame's drawing: draws the models one after another into the one render target, reads
// each back and puts its tiles into the sheet, so a single picture is held at a time.
void BuildFromPictures(engine::Renderer& renderer)
{
    const auto started = std::chrono::steady_clock::now();
    State& state = GetState();
    const glm::ivec2 size = SheetSize(state.Entries.size());
    // Local to this call: when a read-back fails, the tiles made so far are dropped and the next
    // frame starts again from the first model.
    PixelBuffer sheet(size.x, size.y);
    std::size_t models = 0;
    for (auto& [model, pass] : state.Models) {
        PixelBuffer pixels;
        if (pass) {
            // All the models use the same target, so each must be read back before the next is
            // drawn over it.
            pass->Target = state.Target;
            renderer.DrawCamera(*pass);
            pixels = renderer.ReadTarget(state.Target);
            if (pixels.Empty()) {
                // The first nine failures leave the layer in place to try again on a later frame;
                // the tenth falls back to the bare models.
                if (++state.WaitedFrames < kMaxWaitFrames) {
                    return;
                }
                engine::Log::Warning("GunPictures: the model pictures could not be read back; the bare "
                                     "models are the gun pictures");
                AddBareSprites(renderer);
                // Finish clears the map this loop is walking through, so the function has to
                // return right after it.
                Finish();
                return;
            }
            ++models;
        }
        // Also called for models without a pass: their pixels are still empty, which gives their
        // ids plain tiles.
        AddTiles(sheet, model, Prepare(pixels));
    }
    // A stored sheet can be read again, so the store may drop its copy once the renderer has it.
    state.Sheet = StoreSheet(sheet, state.CacheFile)
                      ? engine::TextureStore::Create(std::move(sheet), RepaintFrom(state.CacheFile, size))
                      : engine::TextureStore::Create(std::move(sheet));
    AddSheetSprites(state.Sheet, size);
    using std::chrono::milliseconds;
    const auto instancing = std::chrono::duration_cast<milliseconds>(state.Instancing).count();
    const auto building =
        std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started).count();
    engine::Log::Info("GunPictures: drew " + std::to_string(state.Entries.size()) + " pictures of " +
                      std::to_string(models) + " models: " + std::to_string(instancing) +
                      " ms to set up the models, " + std::to_string(building) +
                      " ms to draw, read and compose them");
    Finish();
}

bool LoadCachedSheet()
{
    State& state = GetState();
    // False here is no error; it only sends Start on to draw the sheet.
    if (state.CacheFile.empty() || !std::filesystem::exists(state.CacheFile)) {
        return false;
    }
    try {
        PixelBuffer sheet = engine::ReadPng(state.CacheFile);
        const glm::ivec2 size = SheetSize(state.Entries.size());
        // The key does not vouch for the picture's size, and the rects would miss their tiles on a
        // sheet of another size. The exception goes to the catch below, so the sheet is drawn
        // again.
        if (sheet.Width() != size.x || sheet.Height() != size.y) {
            throw std::runtime_error("the picture is " + std::to_string(sheet.Width()) + " x " +
                                     std::to_string(sheet.Height()) + ", not " + std::to_string(size.x) +
                                     " x " + std::to_string(size.y));
        }
        state.Sheet = engine::TextureStore::Create(std::move(sheet), RepaintFrom(state.CacheFile, size));
        AddSheetSprites(state.Sheet, size);
        state.Ready = true;
        return true;
    } catch (const std::exception& failure) {
        engine::Log::Warning("GunPictures: " + state.CacheFile.string() + " is not used (" + failure.what() +
                             "); the pictures are drawn again");
        return false;
    }
}

// For the "null" renderer: every id gets the same empty tile, so the sprites can be found and
// Ready holds without any drawing or files.
void AddBlanks()
{
    State& state = GetState();
    state.Sheet = engine::TextureStore::Create(PixelBuffer(GunPictures::kTileSize, GunPictures::kTileSize));
    const glm::ivec2 size(GunPictures::kTileSize);
    for (const Entry& entry : state.Entries) {
        AddSprite(entry.Id, state.Sheet, size,
                  {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)});
    }
    state.Ready = true;
}

void StartRendering()
{
    const auto started = std::chrono::steady_clock::now();
    State& state = GetState();
    for (const Entry& entry : state.Entries) {
        // The first id with a model sets up its pass; later ids with the same model share it.
        if (state.Models.contains(entry.Model)) {
            continue;
        }
        std::optional<engine::CameraPass> pass;
        try {
            pass = PassFor(entry.Model);
        } catch (const std::exception& failure) {
            engine::Log::Error(std::string("GunPictures: ") + failure.what() + "; its guns get plain tiles");
        }
        // Stored even when the pass is empty, so a model that failed is neither tried nor logged
        // again for its other ids, and AddTiles still runs for it.
        state.Models.emplace(entry.Model, std::move(pass));
    }
    state.Instancing = std::chrono::steady_clock::now() - started;
    // Made before the layer is added, as the layer's callback draws into it.
    state.Target = engine::TextureStore::CreateRenderTarget(kGunArea * kSupersample, kGunArea * kSupersample);
    // Before the frame's own drawing, as model pictures are.
    state.Layer = engine::RenderLayers::Add(&BuildFromPictures, INT_MIN + 1);
}

} // namespace

// Can be called again at any time: it does nothing while a run is under way or the sprites are
// still in place, and otherwise starts afresh. With a usable stored sheet the sprites are there on
// return; otherwise they come once the render layer has run.
void GunPictures::Start(const std::filesystem::path& cacheFolder)
{
    State& state = GetState();
    if (state.Layer != 0 || SpritesInPlace()) {
        return;
    }
    // Releases what an earlier run still holds. The reference above stays valid, because Reset
    // assigns to the same object.
    Reset();
    try {
        state.Entries = ReadEntries();
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("GunPictures: ") + failure.what() +
                           "; the board shows gun type badges");
        // Leaves the state empty and not ready, so a later Start reads the table again.
        return;
    }
    if (engine::Graphics::Renderer().Name() == "null") {
        AddBlanks();
        return;
    }
    if (!cacheFolder.empty()) {
        state.CacheFile = cacheFolder / (kSheetPrefix + CacheKey(state.Entries) + ".png");
    }
    if (!LoadCachedSheet()) {
        StartRendering();
    }
}

// Can turn false again after it was true, when the atlas or the texture store has lost something;
// calling Start again then rebuilds the sprites.
bool GunPictures::Ready()
{
    return GetState().Ready && SpritesInPlace();
}

// An empty data folder gives an empty path, which Start takes as no cache, rather than a folder
// relative to the working directory.
std::filesystem::path GunPictures::CacheFolder(const std::filesystem::path& dataFolder)
{
    return dataFolder.empty() ? std::filesystem::path() : dataFolder / "GunPictures";
}

// The name under which the atlas holds the picture, such as "weapon_7" for id 7; code that looks
// up a picture should get the name from here.
std::string GunPictures::SpriteName(int weaponId)
{
    return "weapon_" + std::to_string(weaponId);
}

// Makes a single tile by the same steps as the sheet, without touching State or the renderer. An
// empty `gun` gives the plain tile of that level.
PixelBuffer GunPictures::DrawTile(int level, const PixelBuffer& gun)
{
    return Compose(level, Prepare(gun));
}

// Works at any stage, also half-way through a run: the layer is removed, so its callback does not
// go on with a cleared state.
void GunPictures::Reset()
{
    State& state = GetState();
    if (state.Layer != 0) {
        engine::RenderLayers::Remove(state.Layer);
    }
    if (state.Target != engine::kNoTexture) {
        engine::TextureStore::Release(state.Target);
    }
    for (const TextureId picture : state.BarePictures) {
        engine::TextureStore::Release(picture);
    }
    if (state.Sheet != engine::kNoTexture) {
        engine::TextureStore::Release(state.Sheet);
    }
    // Must come last, as it wipes the handles released above; a second Reset then finds nothing to
    // release twice.
    state = State();
}

} // namespace game
