/*
 * Writes the sprite atlas to a PNG, loads that file again and compares the bytes, so a wrong size,
 * stride or channel count shows up as a failed test. The file goes to a temporary folder unless
 * MF_ATLAS_PNG gives a path; only then are the review copies written too, after the comparison.
 */
#include "engine/art/Palette.h"
#include "engine/art/SpriteAtlas.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

using namespace engine;

// For a reviewer: the atlas laid over the game's background (white icons show on any viewer) and the list of
// sprites with their rectangles, beside the PNG.
void WriteReviewCopies(const std::filesystem::path& path)
{
    // A copy, because the blend below overwrites pixels that the atlas itself must keep.
    PixelBuffer shown = SpriteAtlas::Pixels();
    const auto ground = palette::kBackground.ToRgba8();
    std::vector<std::uint8_t>& bytes = shown.Bytes();
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const float alpha = bytes[i + 3] / 255.0f;
        for (std::size_t c = 0; c < 3; ++c) {
            // Straight alpha over an opaque ground; adding 0.5 makes the truncating cast round to
            // nearest. White (255) with alpha byte 128 over a ground of 20 gives 128.0 + 9.96 +
            // 0.5 = 138.46, stored as 138. The largest sum is 255.5, so the byte cannot overflow.
            bytes[i + c] =
                static_cast<std::uint8_t>(bytes[i + c] * alpha + ground[c] * (1.0f - alpha) + 0.5f);
        }
        bytes[i + 3] = 255;
    }
    // For out/atlas.png this gives out/atlas_on_background.png, and the list below becomes
    // out/atlas.txt.
    std::filesystem::path onGround = path;
    onGround.replace_filename(path.stem().string() + "_on_background.png");
    stbi_write_png(onGround.string().c_str(), shown.Width(), shown.Height(), 4, bytes.data(), shown.Stride());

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

// Writes the atlas as a PNG (to $MF_ATLAS_PNG when set, with the review copies; tools/atlas_png runs this)
// and checks that the file reads back as the same picture.
TEST(SpriteAtlasPicture, WritesAPngThatReadsBackAsTheAtlas)
{
    testing_support::TempFolder folder;
    const char* wanted = std::getenv("MF_ATLAS_PNG");
    const std::filesystem::path path = wanted ? std::filesystem::path(wanted) : folder.Path() / "atlas.png";
    const PixelBuffer& atlas = SpriteAtlas::Pixels();
    ASSERT_NE(stbi_write_png(path.string().c_str(), atlas.Width(), atlas.Height(), 4, atlas.Bytes().data(),
                             atlas.Stride()),
              0)
        << path;

    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels fixes the layout at RGBA whatever the file holds, so the bytes can be
    // compared directly; channels receives the file's own count and is not checked.
    stbi_uc* read = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr) << path;
    EXPECT_EQ(width, atlas.Width());
    EXPECT_EQ(height, atlas.Height());
    EXPECT_TRUE(std::equal(atlas.Bytes().begin(), atlas.Bytes().end(), read));
    stbi_image_free(read);
    if (wanted) {
        WriteReviewCopies(path);
    }
}

} // namespace
