#include "engine/render/text/FontLibrary.h"

#include "engine/render/Texture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A glyph's metrics and the coverage bytes its atlas box holds, row by row.
struct DrawnGlyph
{
    int Advance = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Ink;

    bool operator==(const DrawnGlyph&) const = default;
};

DrawnGlyph Drawn(const GlyphInfo& glyph)
{
    DrawnGlyph drawn{glyph.Advance, glyph.Left, glyph.Top, glyph.Width, glyph.Height, {}};
    if (glyph.Page == kNoTexture) {
        return drawn;
    }
    const PixelBuffer* pixels = TextureStore::Pixels(glyph.Page);
    if (pixels == nullptr) {
        return drawn;
    }
    const int left = static_cast<int>(std::lround(glyph.UvMin.x * static_cast<float>(pixels->Width())));
    const int top = pixels->Height() -
                    static_cast<int>(std::lround(glyph.UvMax.y * static_cast<float>(pixels->Height())));
    for (int y = top; y < top + glyph.Height; ++y) {
        for (int x = left; x < left + glyph.Width; ++x) {
            drawn.Ink.push_back(pixels->Bytes()[static_cast<std::size_t>(y * pixels->Width() + x)]);
        }
    }
    return drawn;
}

constexpr char32_t kCodes[] = {U'A', U'g', U'W', U'8', U'\u4e2d'};
constexpr int kSizes[] = {12, 31, 64};

// What each size draws when it is the only face the library opened.
std::vector<std::vector<DrawnGlyph>> EachSizeAlone()
{
    std::vector<std::vector<DrawnGlyph>> result;
    for (const int size : kSizes) {
        FontLibrary library;
        FontFace* face = library.Face("default", false, false, size);
        EXPECT_NE(face, nullptr);
        auto& glyphs = result.emplace_back();
        for (const char32_t code : kCodes) {
            glyphs.push_back(face != nullptr ? Drawn(face->Glyph(code)) : DrawnGlyph{});
        }
        library.Atlas().Reset();
    }
    return result;
}

} // namespace

TEST(FontLibrary, FacesSharingOneFileDrawAsIfEachSizeWereOpenedAlone)
{
    const auto alone = EachSizeAlone();
    FontLibrary library;
    std::vector<FontFace*> faces;
    for (const int size : kSizes) {
        faces.push_back(library.Face("default", false, false, size));
        ASSERT_NE(faces.back(), nullptr);
    }
    // Interleaved, so every glyph is drawn right after another size used the file.
    for (std::size_t c = 0; c < std::size(kCodes); ++c) {
        for (std::size_t s = 0; s < faces.size(); ++s) {
            faces[s]->Kerning(U'A', U'V');
            EXPECT_EQ(Drawn(faces[s]->Glyph(kCodes[c])), alone[s][c])
                << "size " << kSizes[s] << " glyph " << c;
        }
    }
    FontLibrary single;
    for (std::size_t s = 0; s < faces.size(); ++s) {
        FontFace* reference = single.Face("default", false, false, kSizes[s]);
        EXPECT_EQ(faces[s]->Ascent(), reference->Ascent());
        EXPECT_EQ(faces[s]->LineSkip(), reference->LineSkip());
        EXPECT_EQ(faces[s]->Kerning(U'A', U'V'), reference->Kerning(U'A', U'V'));
        single.Configure(FontSearch{});
    }
    library.Atlas().Reset();
}

TEST(FontLibrary, PagesWithPixelsOnDemandPaintWhenAskedAndMatchEagerPages)
{
    const auto eager = EachSizeAlone();
    FontLibrary library;
    library.Atlas().SetPixelsOnDemand(true);
    FontFace* face = library.Face("default", false, false, kSizes[1]);
    ASSERT_NE(face, nullptr);
    const GlyphInfo& first = face->Glyph(kCodes[0]);
    ASSERT_NE(first.Page, kNoTexture);
    EXPECT_FALSE(TextureStore::HasPixels(first.Page));
    for (std::size_t c = 1; c < std::size(kCodes); ++c) {
        face->Glyph(kCodes[c]);
    }
    EXPECT_FALSE(TextureStore::HasPixels(first.Page));

    for (std::size_t c = 0; c < std::size(kCodes); ++c) {
        EXPECT_EQ(Drawn(face->Glyph(kCodes[c])), eager[1][c]) << "glyph " << c;
    }
    EXPECT_TRUE(TextureStore::HasPixels(first.Page));
    // Once painted, the page takes new glyphs straight into its pixels.
    FontFace* other = library.Face("default", true, false, kSizes[1]);
    ASSERT_NE(other, nullptr);
    const GlyphInfo& bold = other->Glyph(U'Q');
    EXPECT_EQ(bold.Page, first.Page);
    const DrawnGlyph drawn = Drawn(bold);
    EXPECT_GT(drawn.Ink.size(), 0u);
    EXPECT_NE(std::count(drawn.Ink.begin(), drawn.Ink.end(), 0), static_cast<long>(drawn.Ink.size()));
    library.Atlas().Reset();
}
