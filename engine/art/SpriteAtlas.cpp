#include "engine/art/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cctype>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {

namespace {

// Empty pixels around each sprite, filled with copies of its edge so filtering at the edge stays inside it.
constexpr int kPadding = 2;
constexpr int kAtlasWidth = 1024;
// Threads that paint the atlas, the calling one included.
constexpr unsigned kPaintThreads = 8;

struct Placed
{
    art::SpriteRecipe Recipe;
    int X = 0;
    int Y = 0;
};

struct AtlasState
{
    // The sprites are made once, or again when recipes come after; the picture lives only in the
    // TextureStore (painted again if it is dropped).
    bool Built = false;
    // The recipes added to the engine's own.
    std::vector<art::SpriteRecipe> Extra;
    std::vector<Placed> Layout;
    int Height = 0;
    TextureId Texture = kNoTexture;
    // The drawn sprites keep their texture id in step with the atlas texture.
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> Drawn;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> Added;
};

AtlasState& State()
{
    static AtlasState s_State;
    return s_State;
}

// Skyline packing, tallest first: each sprite goes where its top edge ends up highest (least far down),
// leftmost among equals. Returns the height used.
int Pack(std::vector<Placed>& placed)
{
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.Recipe.Height != b.Recipe.Height ? a.Recipe.Height > b.Recipe.Height
                                                  : a.Recipe.Width > b.Recipe.Width;
    });
    std::vector<int> skyline(kAtlasWidth, 0);
    int used = 0;
    for (Placed& each : placed) {
        const int width = each.Recipe.Width + 2 * kPadding;
        const int height = each.Recipe.Height + 2 * kPadding;
        assert(width <= kAtlasWidth);
        int bestX = 0;
        int bestY = std::numeric_limits<int>::max();
        for (int x = 0; x + width <= kAtlasWidth; ++x) {
            // Only the starts of the skyline's steps can be best.
            if (x > 0 && skyline[x] == skyline[x - 1]) {
                continue;
            }
            const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + width);
            if (y < bestY) {
                bestX = x;
                bestY = y;
            }
        }
        std::fill(skyline.begin() + bestX, skyline.begin() + bestX + width, bestY + height);
        each.X = bestX + kPadding;
        each.Y = bestY + kPadding;
        used = std::max(used, bestY + height);
    }
    return used;
}

// Repeats the edge pixels of the sprite at (left, top) into the padding around it.
void Extrude(PixelBuffer& atlas, int left, int top, int width, int height)
{
    std::uint8_t* bytes = atlas.Bytes().data();
    const auto at = [&](int x, int y) {
        return bytes + (static_cast<std::size_t>(y) * atlas.Width() + x) * 4;
    };
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = top; y < top + height; ++y) {
        for (int x = 1; x <= kPadding; ++x) {
            std::memcpy(at(left - x, y), at(left, y), 4);
            std::memcpy(at(left + width - 1 + x, y), at(left + width - 1, y), 4);
        }
    }
    for (int y = 1; y <= kPadding; ++y) {
        std::memcpy(at(left - kPadding, top - y), at(left - kPadding, top), row + 8 * kPadding);
        std::memcpy(at(left - kPadding, top + height - 1 + y), at(left - kPadding, top + height - 1),
                    row + 8 * kPadding);
    }
}

// Packs the recipes and makes the sprites: their rectangles are all a lookup needs. Sprites made before keep
// their objects and take their new places.
void LayOut(AtlasState& state)
{
    state.Layout.clear();
    for (art::SpriteRecipe& recipe : art::EngineSpriteRecipes()) {
        state.Layout.push_back({std::move(recipe)});
    }
    for (const art::SpriteRecipe& recipe : state.Extra) {
        state.Layout.push_back({recipe});
    }
    state.Height = (Pack(state.Layout) + 3) / 4 * 4;
    const glm::ivec2 size{kAtlasWidth, state.Height};
    for (const Placed& each : state.Layout) {
        const art::SpriteRecipe& recipe = each.Recipe;
        // Sprite rectangles count from the bottom-left corner; the picture's rows run from the top.
        const SpriteRect rect{static_cast<float>(each.X),
                              static_cast<float>(state.Height - each.Y - recipe.Height),
                              static_cast<float>(recipe.Width), static_cast<float>(recipe.Height)};
        Sprite sprite(recipe.Name, size, rect, recipe.Border, recipe.Pivot);
        if (const auto known = state.Drawn.find(recipe.Name); known != state.Drawn.end()) {
            *known->second = std::move(sprite);
        } else {
            state.Drawn.emplace(recipe.Name, std::make_shared<Sprite>(std::move(sprite)));
        }
    }
}

// Every drawn name, from the recipes (the atlas need not be laid out).
std::set<std::string, std::less<>> RecipeNames(const AtlasState& state)
{
    std::set<std::string, std::less<>> names;
    for (const art::SpriteRecipe& recipe : art::EngineSpriteRecipes()) {
        names.insert(recipe.Name);
    }
    for (const art::SpriteRecipe& recipe : state.Extra) {
        names.insert(recipe.Name);
    }
    return names;
}

// The sprites are painted side by side on a few threads: each writes only its own padded rectangle, which
// the packing keeps apart from every other, and the drawings read nothing but constants. Painting is most of
// a window's first frame.
PixelBuffer Paint(const AtlasState& state)
{
    PixelBuffer pixels(kAtlasWidth, state.Height);
    std::atomic<std::size_t> next{0};
    const auto paintSome = [&] {
        for (std::size_t i = next++; i < state.Layout.size(); i = next++) {
            const Placed& each = state.Layout[i];
            const art::SpriteRecipe& recipe = each.Recipe;
            art::Canvas canvas(recipe.Width, recipe.Height);
            recipe.Draw(canvas);
            canvas.CopyInto(pixels, each.X, each.Y);
            Extrude(pixels, each.X, each.Y, recipe.Width, recipe.Height);
        }
    };
    const unsigned helpers = std::min(kPaintThreads, std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) {
        threads.emplace_back(paintSome);
    }
    paintSome();
    threads.clear();
    return pixels;
}

// The texture is painted when its pixels are first asked for (a renderer's upload, a picture test), so a run
// without a GPU never paints it and a window pays for it in its first frame only.
void Upload(AtlasState& state)
{
    state.Texture = TextureStore::CreateOnDemand(kAtlasWidth, state.Height, [] { return Paint(State()); });
    for (auto& [name, sprite] : state.Drawn) {
        sprite->SetTexture(state.Texture);
    }
}

AtlasState& Ready()
{
    SpriteAtlas::Build();
    return State();
}

std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

void SpriteAtlas::Build()
{
    AtlasState& state = State();
    if (!state.Built) {
        LayOut(state);
        state.Built = true;
    }
    if (!TextureStore::Exists(state.Texture)) {
        Upload(state);
    }
}

void SpriteAtlas::AddRecipes(std::vector<art::SpriteRecipe> recipes)
{
    AtlasState& state = State();
    std::set<std::string, std::less<>> names = RecipeNames(state);
    for (const art::SpriteRecipe& recipe : recipes) {
        if (!names.insert(recipe.Name).second) {
            throw std::invalid_argument("the sprite atlas draws a sprite named '" + recipe.Name +
                                        "' already: give the new drawing a name of its own");
        }
    }
    state.Extra.insert(state.Extra.end(), std::make_move_iterator(recipes.begin()),
                       std::make_move_iterator(recipes.end()));
    if (state.Built) {
        LayOut(state);
        TextureStore::Release(state.Texture);
        Upload(state);
    }
}

std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view name)
{
    AtlasState& state = Ready();
    if (const auto added = state.Added.find(name); added != state.Added.end()) {
        return added->second;
    }
    if (const auto drawn = state.Drawn.find(name); drawn != state.Drawn.end()) {
        return drawn->second;
    }
    return nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlas::Get(std::string_view name)
{
    if (auto sprite = Find(name)) {
        return sprite;
    }
    std::string message = "no sprite named '" + std::string(name) + "'";
    const std::vector<std::string> close = CloseNames(name);
    if (!close.empty()) {
        message += " (did you mean ";
        for (std::size_t i = 0; i < close.size(); ++i) {
            message += (i == 0 ? "'" : ", '") + close[i] + "'";
        }
        message += "?)";
    }
    throw SpriteNotFoundError(message);
}

std::vector<std::string> SpriteAtlas::Names()
{
    AtlasState& state = Ready();
    std::vector<std::string> names;
    for (const auto& [name, sprite] : state.Drawn) {
        names.push_back(name);
    }
    for (const auto& [name, sprite] : state.Added) {
        if (!state.Drawn.contains(name)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void SpriteAtlas::Add(Sprite sprite)
{
    std::string name = sprite.Name();
    State().Added[std::move(name)] = std::make_shared<const Sprite>(std::move(sprite));
}

void SpriteAtlas::RemoveAdded()
{
    State().Added.clear();
}

TextureId SpriteAtlas::Texture()
{
    return Ready().Texture;
}

const PixelBuffer& SpriteAtlas::Pixels()
{
    return *TextureStore::Pixels(Ready().Texture);
}

std::vector<std::string> SpriteAtlas::CloseNames(std::string_view name, std::size_t count)
{
    std::vector<std::pair<std::size_t, std::string>> scored;
    const std::size_t limit = std::max<std::size_t>(2, name.size() / 3);
    for (std::string& known : Names()) {
        const std::size_t distance = EditDistance(name, known);
        const bool contains = !name.empty() && (known.find(name) != std::string::npos ||
                                                name.find(known) != std::string_view::npos);
        if (distance <= limit || contains) {
            scored.emplace_back(contains ? std::min(distance, limit) : distance, std::move(known));
        }
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scored.size() && i < count; ++i) {
        names.push_back(std::move(scored[i].second));
    }
    return names;
}

} // namespace engine
