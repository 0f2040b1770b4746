/*
 * Follows a texture's pixels through the static TextureStore when they come from a paint function
 * instead of being handed over. The fixture counts the paints, so the tests can tell when the
 * store calls the function: on the first read or edit, and again on a read after the pixels were
 * dropped. Edits and replacements cut the link to the paint function, after which dropping is
 * refused. The last test checks the one-byte alpha format of PixelBuffer on its own.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TextureStoreOnDemand : public testing::Test
{
protected:
    // The store is shared by the whole program and its paint functions hold this fixture's
    // address, so they must be gone before the fixture is.
    void TearDown() override { TextureStore::Clear(); }

    TextureId Make()
    {
        // The size is given up front, which lets Width and Height answer without painting; the
        // painted buffer has the same size.
        return TextureStore::CreateOnDemand(4, 2, [this] {
            ++m_Paints;
            return PixelBuffer(4, 2, Color::FromRgba8(10, 20, 30, 255));
        });
    }

    int m_Paints = 0;
};

TEST_F(TextureStoreOnDemand, IsPaintedOnceWhenItsPixelsAreFirstAskedFor)
{
    const TextureId id = Make();
    EXPECT_TRUE(TextureStore::Exists(id));
    EXPECT_EQ(TextureStore::Width(id), 4);
    EXPECT_EQ(TextureStore::Height(id), 2);
    EXPECT_EQ(m_Paints, 0);
    // Read before the first paint, to compare with the version after it.
    const std::uint64_t version = TextureStore::Version(id);

    const PixelBuffer* pixels = TextureStore::Pixels(id);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->At(3, 1), Color::FromRgba8(10, 20, 30, 255));
    // The second read returns the same buffer and does not paint.
    EXPECT_EQ(TextureStore::Pixels(id), pixels);
    EXPECT_EQ(m_Paints, 1);
    // Painting is not a change a renderer must upload again for.
    EXPECT_EQ(TextureStore::Version(id), version);
}

TEST_F(TextureStoreOnDemand, EditingPaintsFirstAndReplacingNeverPaints)
{
    const TextureId edited = Make();
    PixelBuffer* pixels = TextureStore::EditPixels(edited);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(m_Paints, 1);
    EXPECT_EQ(pixels->At(0, 0), Color::FromRgba8(10, 20, 30, 255));

    const TextureId replaced = Make();
    // The replacement arrives before anyone asked for the pixels, so the count stays at the one
    // paint made for the edited texture.
    TextureStore::Update(replaced, PixelBuffer(1, 1, Color::White()));
    EXPECT_EQ(TextureStore::Pixels(replaced)->Width(), 1);
    EXPECT_EQ(m_Paints, 1);

    const TextureId released = Make();
    TextureStore::Release(released);
    EXPECT_EQ(TextureStore::Pixels(released), nullptr);
    EXPECT_EQ(m_Paints, 1);
}

TEST_F(TextureStoreOnDemand, DroppedPixelsArePaintedAgainWhenAskedForAndEditsPinThem)
{
    const TextureId id = Make();
    EXPECT_FALSE(TextureStore::DropPixels(id)) << "nothing painted yet";
    ASSERT_NE(TextureStore::Pixels(id), nullptr);
    const std::uint64_t version = TextureStore::Version(id);
    EXPECT_TRUE(TextureStore::DropPixels(id));
    EXPECT_FALSE(TextureStore::HasPixels(id));
    // This is the only texture in the store, so dropping its pixels brings the total to zero.
    EXPECT_EQ(TextureStore::PixelBytes(), 0u);
    // The picture is unchanged for renderers: same size, same version.
    EXPECT_EQ(TextureStore::Width(id), 4);
    EXPECT_EQ(TextureStore::Version(id), version);
    EXPECT_EQ(TextureStore::Pixels(id)->At(3, 1), Color::FromRgba8(10, 20, 30, 255));
    EXPECT_EQ(m_Paints, 2);

    // Edited pixels could not be painted again, so they stay.
    TextureStore::EditPixels(id)->Bytes()[0] = 99;
    EXPECT_FALSE(TextureStore::DropPixels(id));
    // A repaint would have put 10, the red of the painted colour, back in this byte.
    EXPECT_EQ(TextureStore::Pixels(id)->Bytes()[0], 99);
}

TEST_F(TextureStoreOnDemand, GivenPixelsDropOnlyWithAWayToRepaintThem)
{
    const TextureId kept = TextureStore::Create(PixelBuffer(2, 2, Color::White()));
    EXPECT_FALSE(TextureStore::DropPixels(kept));
    EXPECT_TRUE(TextureStore::HasPixels(kept));

    // The repaint gives yellow where the given pixels are white, so the colour tells which of the
    // two is being read.
    const TextureId repainted = TextureStore::Create(PixelBuffer(2, 2, Color::White()), [this] {
        ++m_Paints;
        return PixelBuffer(2, 2, Color::Yellow());
    });
    EXPECT_EQ(TextureStore::Pixels(repainted)->At(0, 0), Color::White());
    EXPECT_TRUE(TextureStore::DropPixels(repainted));
    EXPECT_EQ(TextureStore::Pixels(repainted)->At(0, 0), Color::Yellow());
    EXPECT_EQ(m_Paints, 1);
    // A replacement has no way back to its pixels either.
    TextureStore::Update(repainted, PixelBuffer(1, 1, Color::White()));
    EXPECT_FALSE(TextureStore::DropPixels(repainted));
}

TEST(PixelBuffer, AlphaPixelsAreWhiteWithTheirCoverage)
{
    PixelBuffer mask = PixelBuffer::Alpha(3, 2);
    EXPECT_EQ(mask.Format(), PixelFormat::Alpha8);
    EXPECT_EQ(mask.Stride(), 3);
    EXPECT_EQ(mask.Bytes().size(), 6u);
    // Row 1, column 2 at a stride of 3 is byte 5, the last of the six.
    mask.Bytes()[1 * 3 + 2] = 128;
    EXPECT_EQ(mask.At(2, 1).ToRgba8(), (std::array<std::uint8_t, 4>{255, 255, 255, 128}));
    // An untouched pixel has zero coverage but still reads as white, not black.
    EXPECT_EQ(mask.At(0, 0).ToRgba8(), (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
}

} // namespace
