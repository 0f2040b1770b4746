#include "GlWindowFixture.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/render/3d/ModelPictures.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"
#include "game/board/GunPictures.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using game::GunPictures;

namespace {

constexpr int kWeapons = 40;

// The forty gun pictures made in a real window. MF_GUN_PICTURES_PNG=FILE keeps a sheet of them all.
class GunPicturesWindow : public render_test::GlWindowFixture
{
protected:
    void SetUp() override
    {
        RegisterEngineComponents();
        Resources::SetRoot(testing_support::AssetsDir());
        GunPictures::Reset();
        SpriteAtlas::RemoveAdded();
        ASSERT_NO_FATAL_FAILURE(OpenWindow("gun pictures render test", 768, 480));
    }
    void TearDown() override
    {
        GunPictures::Reset();
        SpriteAtlas::RemoveAdded();
        ModelPictures::Clear();
        CloseWindow();
        RenderSettings::Reset();
        Resources::Reset();
        ExpectNoErrorLogged();
    }

    // The finished picture of a weapon, read from its sprite's texture.
    static PixelBuffer Tile(int id)
    {
        const auto sprite = SpriteAtlas::Get(GunPictures::SpriteName(id));
        const PixelBuffer* sheet = TextureStore::Pixels(sprite->Texture());
        if (sheet == nullptr) {
            return {};
        }
        const SpriteRect rect = sprite->Rect();
        PixelBuffer tile(static_cast<int>(rect.Width), static_cast<int>(rect.Height));
        const int top = sheet->Height() - static_cast<int>(rect.Y + rect.Height);
        for (int row = 0; row < tile.Height(); ++row) {
            const auto from =
                sheet->Bytes().begin() + (top + row) * sheet->Stride() + static_cast<int>(rect.X) * 4;
            std::copy(from, from + tile.Stride(), tile.Bytes().begin() + row * tile.Stride());
        }
        return tile;
    }

    // Every picture, scaled to fit the window, for a person to look at.
    void KeepSheet()
    {
        UiDrawList list;
        constexpr float kCell = 96.0f;
        for (int id = 1; id <= kWeapons; ++id) {
            const auto sprite = SpriteAtlas::Get(GunPictures::SpriteName(id));
            const glm::vec2 low(static_cast<float>((id - 1) % 8) * kCell,
                                480.0f - static_cast<float>((id - 1) / 8 + 1) * kCell);
            const glm::vec2 high = low + glm::vec2(kCell);
            list.AddQuad(sprite->Texture(), {low, glm::vec2(high.x, low.y), high, glm::vec2(low.x, high.y)},
                         sprite->UvMin(), sprite->UvMax(), Color::White());
        }
        Graphics::Renderer().SetClearColor(Color::FromRgba8(0x2B, 0x1D, 0x78));
        const PixelBuffer pixels = Frame([&list](Renderer& renderer) { renderer.DrawUi(list); });
        if (const char* keep = std::getenv("MF_GUN_PICTURES_PNG")) {
            WritePng(keep, pixels);
        }
    }

    // Frames until the pictures are finished.
    bool RunUntilReady()
    {
        for (int i = 0; i < 5 && !GunPictures::Ready(); ++i) {
            Frame();
        }
        return GunPictures::Ready();
    }

    static std::vector<std::filesystem::path> Files(const std::filesystem::path& folder)
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
        return files;
    }
};

// Share of the middle of a tile covered by something dark (the gun and its outline), and the mean colour of
// the tile's face, away from the gun.
struct TileLook
{
    float Dark = 0.0f;
    Color Face{0, 0, 0, 1};
};

TileLook Look(const PixelBuffer& tile)
{
    TileLook look;
    int dark = 0;
    int all = 0;
    for (int y = tile.Height() / 4; y < tile.Height() * 3 / 4; ++y) {
        for (int x = tile.Width() / 8; x < tile.Width() * 7 / 8; ++x) {
            const Color c = tile.At(x, y);
            dark += (c.R + c.G + c.B) < 1.0f ? 1 : 0;
            ++all;
        }
    }
    look.Dark = static_cast<float>(dark) / static_cast<float>(all);
    look.Face = tile.At(tile.Width() / 4, 26);
    return look;
}

float Distance(const Color& a, const Color& b)
{
    return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B);
}

} // namespace

TEST_F(GunPicturesWindow, PicturesShowTheGunsDifferByLevelAndAreKeptForTheNextStart)
{
    testing_support::TempFolder data;
    const std::filesystem::path cache = GunPictures::CacheFolder(data.Path());
    GunPictures::Start(cache);
    EXPECT_EQ(SpriteAtlas::Find("weapon_1"), nullptr) << "nothing half-made before the first frame";
    const int before = m_Platform->FramesRun();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(m_Platform->FramesRun(), before + 1) << "made in the first frame's drawing";
    KeepSheet();

    std::vector<PixelBuffer> tiles;
    for (int id = 1; id <= kWeapons; ++id) {
        SCOPED_TRACE(id);
        tiles.push_back(Tile(id));
        ASSERT_EQ(tiles.back().Width(), GunPictures::kTileSize);
        const TileLook look = Look(tiles.back());
        EXPECT_GT(look.Dark, 0.08f) << "the gun shows";
        EXPECT_LT(look.Dark, 0.7f) << "the tile shows around it";
        if (id > 1) {
            EXPECT_GT(Distance(look.Face, Look(tiles[tiles.size() - 2]).Face), 0.3f)
                << "same as the level before";
        }
    }

    // The next start takes the sheet from the cache without rendering a model.
    const std::vector<std::filesystem::path> kept = Files(cache);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept[0].extension(), ".png");
    GunPictures::Reset();
    SpriteAtlas::RemoveAdded();
    GunPictures::Start(cache);
    EXPECT_TRUE(GunPictures::Ready());
    EXPECT_EQ(ModelPictures::Find("GunPictures/Gun_01"), kNoTexture);
    EXPECT_EQ(Tile(17).Bytes(), tiles[16].Bytes());
}

TEST_F(GunPicturesWindow, ABrokenCachedSheetOrAChangedModelIsDrawnAgain)
{
    testing_support::TempFolder data;
    const std::filesystem::path cache = GunPictures::CacheFolder(data.Path());
    GunPictures::Start(cache);
    ASSERT_TRUE(RunUntilReady());
    const std::filesystem::path sheet = Files(cache).at(0);

    GunPictures::Reset();
    SpriteAtlas::RemoveAdded();
    std::ofstream(sheet, std::ios::binary | std::ios::trunc) << "not a picture";
    std::ofstream(cache / "sheet_0123.png", std::ios::binary) << "an old sheet";
    GunPictures::Start(cache);
    EXPECT_FALSE(GunPictures::Ready());
    EXPECT_TRUE(m_Log.Contains(LogLevel::Warning, sheet.string())) << m_Log.Text();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(Files(cache), std::vector<std::filesystem::path>{sheet}) << "the old sheet is gone";
    EXPECT_EQ(ReadPng(sheet).Width(), 8 * GunPictures::kTileSize);

    // A model that changes (a new version of the game) makes a new sheet in place of the old one.
    const std::string path = "Resources/Guns/PlayerGun/Gun_05/Gun.json";
    std::string model = Resources::ReadAssetFile(path).value();
    model.replace(model.find("\"Receiver\""), 10, "\"Body\"");
    Resources::AddMemoryFile(path, model);
    GunPictures::Reset();
    SpriteAtlas::RemoveAdded();
    GunPictures::Start(cache);
    EXPECT_FALSE(GunPictures::Ready());
    ASSERT_TRUE(RunUntilReady());
    const std::vector<std::filesystem::path> now = Files(cache);
    ASSERT_EQ(now.size(), 1U);
    EXPECT_NE(now[0], sheet);
}
