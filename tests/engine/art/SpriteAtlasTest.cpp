/*
 * Checks the sprite atlas from its pixels up to the components that name its sprites: rectangles
 * and nine-slice borders, lookup by name, rebuilding after textures are dropped, sprites and
 * recipes added at run time, and prefab fields read and written by sprite name. The atlas and the
 * texture store are reached through static calls, so the tests share their state. A recurring rule
 * is that a sprite handed out stays the same object while its texture and place change underneath.
 */
#include "engine/art/SpriteAtlas.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabWriter.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "support/SpritePixels.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The engine's own sprites, which its widgets and the showcase name.
const std::vector<std::string> kRequired = {
    "arrow_left",    "arrow_right",   "arrow_up",    "arrow_down",  "gear",          "sound_on",
    "sound_off",     "music_on",      "music_off",   "close",       "plus",          "check",
    "play",          "panel",         "panel_dark",  "panel_inner", "header",        "button_green",
    "button_yellow", "button_orange", "button_blue", "button_red",  "button_purple", "button_gray",
    "button_close",  "badge",         "red_dot",     "bar_bg",      "bar_fill",      "dot",
    "circle",        "ring",          "white",       "glow",        "rays"};

// Alpha of a sprite's pixel, x from the left and y from the top of its rectangle.
float AlphaAt(const Sprite& sprite, int x, int y)
{
    const PixelBuffer& atlas = SpriteAtlas::Pixels();
    const SpriteRect& rect = sprite.Rect();
    // Rectangles count y up from the bottom of the atlas, while pixel rows are counted from the
    // top. In an atlas 512 high, a rectangle with Y 100 and Height 28 starts at row 384. Nothing
    // here checks the range: x and y must lie inside the sprite.
    const int top = atlas.Height() - static_cast<int>(rect.Y + rect.Height);
    return atlas.At(static_cast<int>(rect.X) + x, top + y).A;
}

TEST(SpriteAtlas, EverySpriteHasItsOwnRectInsideTheAtlasTexture)
{
    const TextureId texture = SpriteAtlas::Texture();
    ASSERT_TRUE(TextureStore::Exists(texture));
    const glm::ivec2 size{TextureStore::Width(texture), TextureStore::Height(texture)};
    for (const std::string& name : kRequired) {
        EXPECT_NE(SpriteAtlas::Find(name), nullptr) << name;
    }
    std::vector<SpriteRect> rects;
    for (const std::string& name : SpriteAtlas::Names()) {
        SCOPED_TRACE(name);
        const Sprite& sprite = *SpriteAtlas::Get(name);
        EXPECT_EQ(sprite.Name(), name);
        EXPECT_EQ(sprite.Texture(), texture);
        EXPECT_EQ(sprite.TextureSize(), size);
        const SpriteRect& r = sprite.Rect();
        EXPECT_GT(r.Width, 0.0f);
        EXPECT_GT(r.Height, 0.0f);
        EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.X + r.Width <= size.x && r.Y + r.Height <= size.y);
        for (const SpriteRect& other : rects) {
            // Two rectangles are apart when one ends before the other begins on either axis; <=
            // lets neighbours share an edge. Comparing with the rectangles met so far covers each
            // pair once.
            const bool apart = r.X + r.Width <= other.X || other.X + other.Width <= r.X ||
                               r.Y + r.Height <= other.Y || other.Y + other.Height <= r.Y;
            EXPECT_TRUE(apart) << "overlaps the rect at " << other.X << ", " << other.Y;
        }
        rects.push_back(r);
    }
}

// Nine-slice sprites stretch their middle: along a stretched band every row (or column) must have the same
// outline, else the corners or the shadow would smear when the sprite grows.
TEST(SpriteAtlas, NineSliceBordersLeaveOnlyStraightEdgesToStretch)
{
    // Counts the sprites with a border, so that the test cannot pass by finding none to check.
    int sliced = 0;
    for (const std::string& name : SpriteAtlas::Names()) {
        const Sprite& sprite = *SpriteAtlas::Get(name);
        if (!sprite.HasBorder()) {
            continue;
        }
        SCOPED_TRACE(name);
        ++sliced;
        const int width = static_cast<int>(sprite.Rect().Width);
        const int height = static_cast<int>(sprite.Rect().Height);
        const glm::vec4 border = sprite.Border();
        // Border holds left, bottom, right, top in x, y, z, w, and AlphaAt counts rows from the
        // top, hence top comes from w and bottom from y. A sprite 64 wide with 20 on both sides
        // leaves columns 20 to 43 as its middle.
        const int left = static_cast<int>(border.x), right = width - static_cast<int>(border.z);
        const int top = static_cast<int>(border.w), bottom = height - static_cast<int>(border.y);
        ASSERT_TRUE(left < right && top < bottom) << "the border leaves no middle to stretch";
        float worst = 0.0f;
        // Across the middle columns each row must keep the alpha it has where the band starts,
        // over the full height, since the top and bottom edges stretch sideways too. The next
        // loops do the same for the middle rows. Only alpha is compared, so differences in colour
        // go unnoticed here.
        for (int y = 0; y < height; ++y) {
            for (int x = left; x < right; ++x) {
                worst = std::max(worst, std::abs(AlphaAt(sprite, x, y) - AlphaAt(sprite, left, y)));
            }
        }
        for (int x = 0; x < width; ++x) {
            for (int y = top; y < bottom; ++y) {
                worst = std::max(worst, std::abs(AlphaAt(sprite, x, y) - AlphaAt(sprite, x, top)));
            }
        }
        // Three steps of an 8-bit channel are tolerated, about 0.012.
        EXPECT_LE(worst, 3.0f / 255.0f);
    }
    EXPECT_GE(sliced, 10);
}

TEST(SpriteAtlas, KnownShapesHaveTheirColoursAndClearOutsides)
{
    // The hue is tested by margins instead of exact values, so the button's shade can change while
    // it stays clearly green.
    const Color green = testing_support::SpritePixel("button_green");
    EXPECT_EQ(green.A, 1.0f);
    EXPECT_GT(green.G, green.R + 0.2f);
    EXPECT_GT(green.G, green.B + 0.2f);

    EXPECT_EQ(testing_support::SpritePixel("circle"), Color::White());
    EXPECT_EQ(testing_support::SpritePixel("white"), Color::White());
    EXPECT_EQ(testing_support::SpritePixel("ring").A, 0.0f) << "a ring is open in the middle";
    EXPECT_GT(testing_support::SpritePixel("red_dot").R, 0.8f);
    EXPECT_GT(testing_support::SpritePixel("glow").A, 0.5f);

    const Sprite& circle = *SpriteAtlas::Get("circle");
    EXPECT_EQ(AlphaAt(circle, 0, 0), 0.0f) << "outside the circle is transparent";
    EXPECT_EQ(AlphaAt(circle, 127, 127), 0.0f);
    // Near the top of the rim, where the outline covers the pixel only in part; a hard edge would
    // give exactly 0 or 1.
    const float edge = AlphaAt(circle, 64, 1);
    EXPECT_TRUE(edge > 0.0f && edge < 1.0f) << "the edge is smoothed, got alpha " << edge;
    const Sprite& white = *SpriteAtlas::Get("white");
    EXPECT_EQ(AlphaAt(white, 0, 0), 1.0f) << "a white square is opaque to its corners";
}

TEST(SpriteAtlas, UnknownNameIsAnErrorThatSuggestsCloseNames)
{
    EXPECT_EQ(SpriteAtlas::Find("gearr"), nullptr);
    // A letter too many, a letter missing, wrong case and a bare beginning of a name. The quotes
    // in the expected text matter: 'gear' with both quotes does not match inside the 'gearr' that
    // the message also repeats.
    const std::vector<std::pair<std::string, std::string>> cases = {{"gearr", "'gear'"},
                                                                    {"buton_green", "'button_green'"},
                                                                    {"Arrow_Left", "'arrow_left'"},
                                                                    {"bar", "'bar_bg'"}};
    for (const auto& [asked, suggested] : cases) {
        try {
            SpriteAtlas::Get(asked);
            ADD_FAILURE() << asked << " was found";
        } catch (const SpriteNotFoundError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("no sprite named '" + asked + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(suggested), std::string::npos) << message;
        }
    }
    try {
        SpriteAtlas::Get("zzzzzzzzzz");
        ADD_FAILURE();
    } catch (const SpriteNotFoundError& error) {
        // Compared whole, so a name close to nothing must bring no suggestion at the end.
        EXPECT_STREQ(error.what(), "no sprite named 'zzzzzzzzzz'");
    }
}

TEST(SpriteAtlas, ComesBackUnderANewIdAfterTheTexturesAreDropped)
{
    const auto gear = SpriteAtlas::Get("gear");
    TextureStore::Clear();
    // Clear drops the atlas texture along with the others; Build brings it back, and the id is
    // read only after that.
    SpriteAtlas::Build();
    const TextureId texture = SpriteAtlas::Texture();
    EXPECT_TRUE(TextureStore::Exists(texture));
    EXPECT_EQ(gear->Texture(), texture) << "sprites handed out before follow the new texture";
    EXPECT_EQ(TextureStore::Pixels(texture)->Bytes(), SpriteAtlas::Pixels().Bytes());
}

TEST(SpriteAtlas, AddedSpritesOfOtherTexturesAreFoundByName)
{
    // A sprite on a texture of its own, with a rectangle covering a quarter of it. The lookup must
    // return that texture and not the atlas one.
    Sprite gun("gun_7", {256, 256}, {0, 0, 128, 128});
    gun.SetTexture(TextureStore::Create(PixelBuffer(256, 256)));
    SpriteAtlas::Add(gun);
    ASSERT_NE(SpriteAtlas::Find("gun_7"), nullptr);
    EXPECT_EQ(SpriteAtlas::Find("gun_7")->Texture(), gun.Texture());
    const auto names = SpriteAtlas::Names();
    // binary_search is only meaningful on sorted input, so this also relies on Names being in
    // ascending order after an Add.
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "gun_7"));
    SpriteAtlas::RemoveAdded();
    EXPECT_EQ(SpriteAtlas::Find("gun_7"), nullptr);
    EXPECT_NE(SpriteAtlas::Find("gear"), nullptr);
}

// A component with sprite fields of both kinds, as UI widgets have them.
class Icons : public Component
{
public:
    static void Reflect(TypeBuilder<Icons>& builder)
    {
        builder.Field("m_Icon", &Icons::m_Icon)
            .Field("m_Shared", &Icons::m_Shared)
            .Field("m_List", &Icons::m_List);
    }

    // Held by value, so the component has its own Sprite, while m_Shared and m_List point at
    // shared ones and may hold null.
    Sprite m_Icon;
    std::shared_ptr<const Sprite> m_Shared;
    std::vector<std::shared_ptr<const Sprite>> m_List;
};

TEST(SpriteFields, PrefabsNameSpritesAndWriteTheNamesBack)
{
    // Declared first so that it is destroyed last, after the object built inside it.
    testing_support::TestRuntime run;
    ComponentRegistry::Register<Icons>("Icons");
    Ref<GameObject> object = Instantiate(Prefab::Parse(
        R"({"name": "Bar", "components": [{"type": "Icons", "m_Icon": "gear", "m_Shared": "play",
            "m_List": ["check", "", "close"]}]})",
        "Bar.json"));
    const Icons& icons = *object->GetComponent<Icons>();
    EXPECT_EQ(icons.m_Icon.Name(), "gear");
    EXPECT_EQ(icons.m_Icon.Texture(), SpriteAtlas::Texture());
    // Pointer equality: the field shares the atlas's sprite and does not hold a copy.
    EXPECT_EQ(icons.m_Shared, SpriteAtlas::Get("play"));
    ASSERT_EQ(icons.m_List.size(), 3u);
    EXPECT_EQ(icons.m_List[0], SpriteAtlas::Get("check"));
    EXPECT_EQ(icons.m_List[1], nullptr) << "an empty name is no sprite";

    const nlohmann::json written = nlohmann::json::parse(PrefabWriter::Write(*object))["components"][0];
    EXPECT_EQ(written["m_Icon"], "gear");
    EXPECT_EQ(written["m_Shared"], "play");
    // The null in the middle comes back as an empty name, so the list keeps its length and order.
    EXPECT_EQ(written["m_List"], nlohmann::json({"check", "", "close"}));
}

TEST(SpriteFields, UnknownNameFailsTheBuildNamingTheFileThePlaceAndCloseNames)
{
    testing_support::TestRuntime run;
    ComponentRegistry::Register<Icons>("Icons");
    // Parsed outside the try: the text itself is acceptable, and the unknown sprite must surface
    // only when Instantiate builds the object.
    const auto prefab = Prefab::Parse(
        R"({"name": "Bar", "components": [{"type": "Icons", "m_Shared": "plya"}]})", "UI/Bar.json");
    try {
        Instantiate(prefab);
        ADD_FAILURE() << "built";
    } catch (const AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("UI/Bar.json"), std::string::npos) << message;
        EXPECT_NE(message.find("m_Shared"), std::string::npos) << message;
        EXPECT_NE(message.find("no sprite named 'plya' (did you mean 'play'"), std::string::npos) << message;
    }
}

} // namespace

namespace {

// A square of one colour, as code above the engine would add it.
art::SpriteRecipe SquareRecipe(std::string name, int size, Color colour)
{
    // The colour is captured by value because the recipe is drawn later, when this function's
    // argument is gone.
    return {std::move(name), size, size, {}, {0.5f, 0.5f}, [colour](art::Canvas& canvas) {
                canvas.Fill(art::Box(canvas.Size() * 0.5f, canvas.Size()), art::Paint::Solid(colour));
            }};
}

// Reads a sprite's pixels row by row into RGBA bytes, width x height x 4 in all. The result does
// not depend on where the sprite lies in the atlas, so bytes taken before a new layout can be
// compared with those taken after it.
std::vector<std::uint8_t> BytesOf(const std::string& name)
{
    const Sprite& sprite = *SpriteAtlas::Get(name);
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < static_cast<int>(sprite.Rect().Height); ++y) {
        for (int x = 0; x < static_cast<int>(sprite.Rect().Width); ++x) {
            const auto rgba = testing_support::SpritePixel(name, x, y).ToRgba8();
            bytes.insert(bytes.end(), rgba.begin(), rgba.end());
        }
    }
    return bytes;
}

} // namespace

TEST(SpriteAtlasRecipes, AddedAfterTheAtlasIsBuiltAreDrawnAndTheSpritesHandedOutFollowTheNewLayout)
{
    // All of this is read before AddRecipes, which lets go of the old texture; its height could
    // not be fetched afterwards.
    const auto gear = SpriteAtlas::Get("gear");
    const std::vector<std::uint8_t> gearBefore = BytesOf("gear");
    const TextureId before = SpriteAtlas::Texture();
    const int heightBefore = TextureStore::Height(before);

    // Wide enough to take a row of its own, so the atlas grows and everything moves.
    SpriteAtlas::AddRecipes({SquareRecipe("test_red", 24, Color{1, 0, 0, 1}),
                             {"test_band", 1000, 40, {}, {0.5f, 0.5f}, [](art::Canvas& canvas) {
                                  canvas.Fill(art::Box(canvas.Size() * 0.5f, canvas.Size() * 0.5f),
                                              art::Paint::Solid(Color{0, 0, 1, 1}));
                              }}});

    // The id must be asked for again after AddRecipes, while sprite pointers stay valid and show
    // the new one.
    const TextureId after = SpriteAtlas::Texture();
    EXPECT_NE(after, before);
    EXPECT_FALSE(TextureStore::Exists(before)) << "the old picture is let go";
    EXPECT_GT(TextureStore::Height(after), heightBefore);
    EXPECT_EQ(SpriteAtlas::Get("gear"), gear) << "the same sprite object, moved";
    EXPECT_EQ(gear->Texture(), after);
    EXPECT_EQ(gear->TextureSize(), glm::ivec2(TextureStore::Width(after), TextureStore::Height(after)));
    EXPECT_EQ(BytesOf("gear"), gearBefore) << "the gear's new place shows the gear";
    EXPECT_EQ(testing_support::SpritePixel("test_red"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(testing_support::SpritePixel("test_band"), (Color{0, 0, 1, 1}));
    const auto names = SpriteAtlas::Names();
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "test_band"));
}

TEST(SpriteAtlasRecipes, ANameAlreadyDrawnOrGivenTwiceIsRefusedAndNothingIsAdded)
{
    // The first list clashes with a sprite already drawn, the second with itself. In both the
    // clash comes last, behind an entry that is fine alone, so adding entries one at a time would
    // leave that first one behind and fail the Find below.
    const std::vector<std::vector<art::SpriteRecipe>> refused = {
        {SquareRecipe("test_fresh", 16, Color::White()), SquareRecipe("gear", 16, Color::White())},
        {SquareRecipe("test_twice", 16, Color::White()), SquareRecipe("test_twice", 16, Color::White())}};
    for (const std::vector<art::SpriteRecipe>& recipes : refused) {
        const std::string clash = recipes.back().Name;
        try {
            SpriteAtlas::AddRecipes(recipes);
            ADD_FAILURE() << clash << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("'" + clash + "'"), std::string::npos) << error.what();
        }
        EXPECT_EQ(SpriteAtlas::Find(recipes.front().Name), nullptr) << "nothing of the list is added";
    }
    EXPECT_NE(SpriteAtlas::Find("gear"), nullptr);
}
