#include "engine/art/Palette.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/render/PngFile.h"
#include "game/art/GameArt.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// For a reviewer: the atlas laid over the game's background (white icons show on any viewer) and the list of
// sprites with their rectangles, beside the PNG.
void WriteReviewCopies(const std::filesystem::path& path)
{
    PixelBuffer shown = SpriteAtlas::Pixels();
    const auto ground = palette::kBackground.ToRgba8();
    std::vector<std::uint8_t>& bytes = shown.Bytes();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const float alpha = bytes[i + 3] / 255.0f;
        for (std::size_t c = 0; c < 3; ++c) {
            bytes[i + c] =
                static_cast<std::uint8_t>(bytes[i + c] * alpha + ground[c] * (1.0f - alpha) + 0.5f);
        }
        bytes[i + 3] = 255;
    }
    std::filesystem::path onGround = path;
    onGround.replace_filename(path.stem().string() + "_on_background.png");
    WritePng(onGround, shown);

    std::ofstream list(std::filesystem::path(path).replace_extension(".txt"));
    list << "name x y width height (pixels from the bottom-left) border left bottom right top\n";
    for (const std::string& name : SpriteAtlas::Names()) {
        const Sprite& sprite = *SpriteAtlas::Get(name);
        const SpriteRect& r = sprite.Rect();
        const glm::vec4 b = sprite.Border();
        list << name << ' ' << r.X << ' ' << r.Y << ' ' << r.Width << ' ' << r.Height << ' ' << b.x << ' '
             << b.y << ' ' << b.z << ' ' << b.w << '\n';
    }
}

// Writes the game's atlas (the engine's sprites and the game's) as a PNG (to $MF_ATLAS_PNG when set, with the
// review copies; tools/atlas_png runs this) and checks that the file reads back as the same picture.
TEST(SpriteAtlasPicture, WritesAPngThatReadsBackAsTheAtlas)
{
    game::art::RegisterGameArt();
    testing_support::TempFolder folder;
    const char* wanted = std::getenv("MF_ATLAS_PNG");
    const std::filesystem::path path = wanted ? std::filesystem::path(wanted) : folder.Path() / "atlas.png";
    const PixelBuffer& atlas = SpriteAtlas::Pixels();
    WritePng(path, atlas);

    const PixelBuffer read = ReadPng(path);
    EXPECT_EQ(read.Width(), atlas.Width());
    EXPECT_EQ(read.Height(), atlas.Height());
    EXPECT_EQ(read.Bytes(), atlas.Bytes());
    if (wanted) {
        WriteReviewCopies(path);
    }
}

} // namespace
