#include "game/art/GameArt.h"

#include "engine/art/SpriteAtlas.h"
#include "support/SpritePixels.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The game's sprites that its windows, prefabs and tables name.
const std::vector<std::string> kGameSprites = {"coin",        "diamond",    "stamina",
                                               "lock",        "gift",       "hand",
                                               "star",        "star_empty", "crosshair",
                                               "hitmarker",   "bullet",     "shield",
                                               "video",       "no_ads",     "trash",
                                               "safebox",     "heart",      "skull",
                                               "clock",       "cart",       "clipboard",
                                               "gun_handgun", "gun_smg",    "gun_rifle",
                                               "gun_shotgun", "wheel",      "roulette_pointer",
                                               "slot_off",    "slot_on"};

class GameArt : public ::testing::Test
{
protected:
    GameArt() { game::art::RegisterGameArt(); }
};

TEST_F(GameArt, EveryGameSpriteIsDrawnIntoTheOneAtlasBesideTheEnginesOwn)
{
    std::vector<std::string> drawn;
    for (const art::SpriteRecipe& recipe : game::art::GameSpriteRecipes()) {
        drawn.push_back(recipe.Name);
    }
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::string> expected = kGameSprites;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);

    game::art::RegisterGameArt();
    for (const std::string& name : kGameSprites) {
        SCOPED_TRACE(name);
        const auto sprite = SpriteAtlas::Find(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Texture(), SpriteAtlas::Texture());
    }
    EXPECT_NE(SpriteAtlas::Find("button_green"), nullptr) << "the engine's sprites stay";
}

TEST_F(GameArt, CurrenciesHaveTheirColoursAndPointersTheirTips)
{
    const Color coin = testing_support::SpritePixel("coin", 32, 62);
    EXPECT_EQ(coin.A, 1.0f);
    EXPECT_GT(coin.R, 0.9f);
    EXPECT_GT(coin.R, coin.B + 0.4f) << "warm gold, not white";

    const Color diamond = testing_support::SpritePixel("diamond");
    EXPECT_EQ(diamond.A, 1.0f);
    EXPECT_GT(diamond.B, diamond.R);

    const Color bolt = testing_support::SpritePixel("stamina", 64, 60);
    EXPECT_EQ(bolt.A, 1.0f);
    EXPECT_GT(bolt.R, bolt.B + 0.3f) << "a yellow bolt";
    EXPECT_EQ(testing_support::SpritePixel("stamina", 4, 4).A, 0.0f);

    EXPECT_NEAR(SpriteAtlas::Get("hand")->Pivot().y, 1.0f - 8.0f / 128.0f, 1e-6f);
    EXPECT_NEAR(SpriteAtlas::Get("roulette_pointer")->Pivot().y, 1.0f - 114.0f / 128.0f, 1e-6f);
}

// The ring tiles stretch their middle: along a stretched band every row (or column) has the same alpha, else
// the corners or the glow would smear when a tile grows.
TEST_F(GameArt, SlicedTilesLeaveOnlyStraightEdgesToStretch)
{
    for (const std::string name : {"slot_off", "slot_on"}) {
        SCOPED_TRACE(name);
        const Sprite& sprite = *SpriteAtlas::Get(name);
        ASSERT_TRUE(sprite.HasBorder());
        const int width = static_cast<int>(sprite.Rect().Width);
        const int height = static_cast<int>(sprite.Rect().Height);
        const glm::vec4 border = sprite.Border();
        const int left = static_cast<int>(border.x), right = width - static_cast<int>(border.z);
        const int top = static_cast<int>(border.w), bottom = height - static_cast<int>(border.y);
        float worst = 0.0f;
        for (int y = 0; y < height; ++y) {
            for (int x = left; x < right; ++x) {
                worst = std::max(worst, std::abs(testing_support::SpritePixel(name, x, y).A -
                                                 testing_support::SpritePixel(name, left, y).A));
            }
        }
        for (int x = 0; x < width; ++x) {
            for (int y = top; y < bottom; ++y) {
                worst = std::max(worst, std::abs(testing_support::SpritePixel(name, x, y).A -
                                                 testing_support::SpritePixel(name, x, top).A));
            }
        }
        EXPECT_LE(worst, 3.0f / 255.0f);
    }
}

} // namespace
