#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TextureStoreOnDemand : public testing::Test
{
protected:
    void TearDown() override { TextureStore::Clear(); }

    TextureId Make()
    {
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
    const std::uint64_t version = TextureStore::Version(id);

    const PixelBuffer* pixels = TextureStore::Pixels(id);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->At(3, 1), Color::FromRgba8(10, 20, 30, 255));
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
    TextureStore::Update(replaced, PixelBuffer(1, 1, Color::White()));
    EXPECT_EQ(TextureStore::Pixels(replaced)->Width(), 1);
    EXPECT_EQ(m_Paints, 1);

    const TextureId released = Make();
    TextureStore::Release(released);
    EXPECT_EQ(TextureStore::Pixels(released), nullptr);
    EXPECT_EQ(m_Paints, 1);
}

} // namespace
