#include "game/board/GunPictures.h"

#include "engine/art/SpriteAtlas.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "game/config/WeaponData.h"
#include "support/Paths.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

// The gun pictures in headless runs (named blanks), and the tiles they are drawn on in windowed runs.

using engine::SpriteAtlas;
using game::GunPictures;

namespace {

class GunPicturesHeadless : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::RegisterEngineComponents();
        engine::Resources::Reset();
        engine::Resources::SetRoot(testing_support::AssetsDir());
        GunPictures::Reset();
        SpriteAtlas::RemoveAdded();
    }
    void TearDown() override
    {
        GunPictures::Reset();
        SpriteAtlas::RemoveAdded();
        engine::Resources::Reset();
    }

    static int WeaponCount() { return game::WeaponData().GetDataNum(); }

    testing_support::TestRuntime m_Test;
};

float Distance(const engine::Color& a, const engine::Color& b)
{
    return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
}

} // namespace

TEST_F(GunPicturesHeadless, EveryWeaponGetsANamedBlankOfTheTileSize)
{
    ASSERT_EQ(WeaponCount(), 40);
    EXPECT_EQ(SpriteAtlas::Find("weapon_1"), nullptr);
    GunPictures::Start(testing_support::AssetsDir() + "/no-cache-is-written-headless");
    EXPECT_TRUE(GunPictures::Ready());
    for (int id = 1; id <= 40; ++id) {
        SCOPED_TRACE(id);
        const auto sprite = SpriteAtlas::Find(GunPictures::SpriteName(id));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Name(), "weapon_" + std::to_string(id));
        EXPECT_EQ(sprite->Size(), glm::vec2(GunPictures::kTileSize));
        EXPECT_TRUE(engine::TextureStore::Exists(sprite->Texture()));
    }
    EXPECT_EQ(SpriteAtlas::Find("weapon_0"), nullptr);
    EXPECT_EQ(SpriteAtlas::Find("weapon_41"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(testing_support::AssetsDir() + "/no-cache-is-written-headless"));
}

TEST_F(GunPicturesHeadless, StartingAgainKeepsThePicturesAndPutsBackLostOnes)
{
    GunPictures::Start({});
    const auto first = SpriteAtlas::Get("weapon_7");
    GunPictures::Start({});
    EXPECT_EQ(SpriteAtlas::Get("weapon_7"), first) << "a second start (a new first scene) changes nothing";

    // Tests and scene resets may drop the added sprites; the next start puts them back.
    SpriteAtlas::RemoveAdded();
    EXPECT_FALSE(GunPictures::Ready());
    GunPictures::Start({});
    EXPECT_TRUE(GunPictures::Ready());
    EXPECT_NE(SpriteAtlas::Find("weapon_7"), nullptr);
}

TEST_F(GunPicturesHeadless, ABrokenWeaponTableLeavesThePicturesOutAndSaysWhy)
{
    testing_support::TempFolder assets;
    assets.Write("Datas/WeaponData.txt", "[1]\nGunID=\"001\"\nthis line has no equals sign\n");
    engine::Resources::SetRoot(assets.Path());
    engine::LogCapture log;
    GunPictures::Start({});
    EXPECT_FALSE(GunPictures::Ready());
    EXPECT_EQ(SpriteAtlas::Find("weapon_1"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WeaponData.txt")) << log.Text();
}

TEST(GunPictureTiles, NeighbouringLevelsDifferAndTheGunSitsInTheMiddle)
{
    // A stand-in gun: an opaque dark bar across the middle of its picture.
    engine::PixelBuffer gun(296, 296);
    for (int y = 130; y < 166; ++y) {
        for (int x = 10; x < 286; ++x) {
            const std::size_t at = static_cast<std::size_t>((y * gun.Width() + x) * 4);
            gun.Bytes()[at] = 40;
            gun.Bytes()[at + 1] = 40;
            gun.Bytes()[at + 2] = 48;
            gun.Bytes()[at + 3] = 255;
        }
    }
    constexpr int kMiddle = GunPictures::kTileSize / 2;
    constexpr int kFace = GunPictures::kTileSize / 4; // on the tile's face, clear of the gun
    engine::PixelBuffer previous;
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE(level);
        const engine::PixelBuffer tile = GunPictures::DrawTile(level, gun);
        ASSERT_EQ(tile.Width(), GunPictures::kTileSize);
        ASSERT_EQ(tile.Height(), GunPictures::kTileSize);
        EXPECT_LT(tile.At(kMiddle, kMiddle).R, 0.25f) << "the gun covers the middle";
        EXPECT_GT(tile.At(kFace, kFace).A, 0.99f) << "the tile is opaque inside";
        EXPECT_LT(tile.At(0, 0).A, 0.05f) << "the corners are rounded off";
        if (!previous.Empty()) {
            const float face = Distance(tile.At(kFace, kFace), previous.At(kFace, kFace));
            const float rim = Distance(tile.At(kMiddle, 14), previous.At(kMiddle, 14));
            EXPECT_GT(std::max(face, rim), 0.3f) << "level " << level << " looks like level " << level - 1;
        }
        previous = tile;
    }
    const engine::PixelBuffer plain = GunPictures::DrawTile(3, {});
    EXPECT_GT(Distance(plain.At(kMiddle, kMiddle), GunPictures::DrawTile(3, gun).At(kMiddle, kMiddle)), 0.5f);
}
