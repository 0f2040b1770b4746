#include "engine/art/SpriteAtlas.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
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

// Writes the atlas as a PNG (to $MF_ATLAS_PNG when set, for a reviewer to look at; tools/atlas_png runs
// this) and checks that the file reads back as the same picture.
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
    stbi_uc* read = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(read, nullptr) << path;
    EXPECT_EQ(width, atlas.Width());
    EXPECT_EQ(height, atlas.Height());
    EXPECT_TRUE(std::equal(atlas.Bytes().begin(), atlas.Bytes().end(), read));
    stbi_image_free(read);
}

} // namespace
