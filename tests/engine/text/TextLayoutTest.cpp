#include "engine/render/text/TextLayout.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/text/FontLibrary.h"
#include "support/TempFolder.h"

#include <fstream>
#include <glm/common.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// One glyph quad of a draw list: its box in pixels, colour and texture.
struct Quad
{
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};
    std::array<std::uint8_t, 4> Rgba{};
    TextureId Texture = kNoTexture;
};

std::vector<Quad> Quads(const UiDrawList& list)
{
    std::vector<Quad> quads;
    const auto& vertices = list.Vertices();
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
        quads.push_back({vertices[i].Position, vertices[i + 2].Position, vertices[i].Rgba, kNoTexture});
    }
    for (const UiBatch& batch : list.Batches()) {
        for (std::uint32_t q = batch.FirstIndex / 6; q < (batch.FirstIndex + batch.IndexCount) / 6; ++q) {
            quads[q].Texture = batch.Texture;
        }
    }
    return quads;
}

PixelRect Bounds(const std::vector<Quad>& quads)
{
    PixelRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const Quad& quad : quads) {
        box.Min = glm::min(box.Min, quad.Min);
        box.Max = glm::max(box.Max, quad.Max);
    }
    return box;
}

TextStyle Style(float size = 20.0f)
{
    TextStyle style;
    style.Size = size;
    return style;
}

const PixelRect kRect{{100.0f, 200.0f}, {400.0f, 400.0f}};

std::vector<Quad> Draw(std::string_view text, const TextStyle& style, const PixelRect& rect = kRect,
                       TextMetrics* metrics = nullptr)
{
    UiDrawList list;
    TextMetrics drawn = DrawText(text, style, rect, list);
    if (metrics) {
        *metrics = drawn;
    }
    return Quads(list);
}

} // namespace

TEST(TextLayout, DrawsOneQuadPerInkedGlyphFromTheAtlas)
{
    TextMetrics metrics;
    const auto quads = Draw("Hi there", Style(), kRect, &metrics);
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_EQ(metrics.Lines, 1);
    for (const Quad& quad : quads) {
        EXPECT_TRUE(TextureStore::Exists(quad.Texture));
        EXPECT_GT(quad.Max.x, quad.Min.x);
        EXPECT_GT(quad.Max.y, quad.Min.y);
    }
    // Left to right, inside the rectangle's top.
    for (std::size_t i = 1; i < quads.size(); ++i) {
        EXPECT_GT(quads[i].Min.x, quads[i - 1].Min.x);
    }
    EXPECT_LE(Bounds(quads).Max.y, kRect.Max.y);
    EXPECT_GE(Bounds(quads).Min.x, kRect.Min.x);
    EXPECT_EQ(MeasureText("Hi there", Style()).Size, metrics.Size);
}

TEST(TextLayout, WrapsAtWordsAndBreaksWordsLongerThanALine)
{
    const TextStyle style = Style();
    const float word = MeasureText("aaaa", style).Size.x;
    const float twoWords = MeasureText("aaaa aaaa", style).Size.x;
    const float lineHeight = MeasureText("a", style).Size.y;

    // Room for two words but not three: the third goes to the next line, at the left edge.
    TextMetrics metrics = MeasureText("aaaa aaaa aaaa", style, twoWords + 1.0f);
    EXPECT_EQ(metrics.Lines, 2);
    EXPECT_EQ(metrics.Size.x, twoWords);

    const PixelRect rect{{0.0f, 0.0f}, {twoWords + 1.0f, 300.0f}};
    const auto quads = Draw("aaaa aaaa aaaa", style, rect);
    ASSERT_EQ(quads.size(), 12u);
    EXPECT_EQ(quads[8].Min.x, quads[0].Min.x);
    EXPECT_NEAR(quads[0].Min.y - quads[8].Min.y, lineHeight, 1.0f);

    // A word wider than the line is cut between letters; no line passes the width.
    metrics = MeasureText("aaaaaaaaaaaa", style, word + 1.0f);
    EXPECT_EQ(metrics.Lines, 3);
    EXPECT_LE(metrics.Size.x, word + 1.0f);

    // Spaces where a line breaks do not count towards its width; no wrapping without Wrap.
    EXPECT_EQ(MeasureText("aaaa      aaaa", style, word + 1.0f).Size.x, word);
    TextStyle noWrap = style;
    noWrap.Wrap = false;
    EXPECT_EQ(MeasureText("aaaa aaaa aaaa", noWrap, twoWords + 1.0f).Lines, 1);
    EXPECT_EQ(MeasureText("a\n\nb\n", style).Lines, 4);
}

TEST(TextLayout, AWordMovedToTheNextLineIsStillCutWhenItIsWiderThanTheLine)
{
    // A narrow word, then one that is wider than the line at every width tried: the long word moves to its
    // own line and, being too wide for that too, breaks between its letters. No line is wider than the
    // width unless one letter alone is.
    const TextStyle style = Style();
    const float letter = MeasureText("m", style).Size.x;
    for (float width = letter; width < 6.0f * letter; width += 1.0f) {
        const TextMetrics metrics = MeasureText("i mmmmmmm", style, width);
        EXPECT_LE(metrics.Size.x, width) << "wrapped at " << width;
    }
}

TEST(TextLayout, NineAlignmentsPlaceTheBlockInTheRectangle)
{
    const std::string text = "Line one\nsecond";
    TextStyle style = Style();
    const glm::vec2 block = MeasureText(text, style).Size;
    const glm::vec2 room = (kRect.Max - kRect.Min) - block;
    const PixelRect upperLeft = Bounds(Draw(text, style));

    for (int anchor = 0; anchor < 9; ++anchor) {
        style.Alignment = static_cast<TextAnchor>(anchor);
        const int column = anchor % 3;
        const int row = anchor / 3;
        const PixelRect box = Bounds(Draw(text, style));
        // Each line is placed on its own, so only the block's widest extent moves exactly by the room left.
        EXPECT_NEAR(column == 0 ? box.Min.x - upperLeft.Min.x : box.Max.x - upperLeft.Max.x,
                    column * room.x / 2.0f, 1.0f)
            << "anchor " << anchor;
        EXPECT_NEAR(upperLeft.Max.y - box.Max.y, row * room.y / 2.0f, 1.0f) << "anchor " << anchor;
    }

    // Right alignment lines the lines up on the right edge.
    style.Alignment = TextAnchor::UpperRight;
    const auto quads = Draw("ab\ncd", style);
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_NEAR(quads[1].Max.x, quads[3].Max.x, 2.0f);
    EXPECT_NEAR(quads[3].Max.x, kRect.Max.x, 3.0f);
}

TEST(TextLayout, ColourTagsTintTheirGlyphsAndTheTextAlphaFadesAll)
{
    TextStyle style = Style();
    style.Tint = Color::White().WithAlpha(0.5f);
    const auto quads = Draw("<color=#FF0000>a</color><color=#00FF0080>b</color>c", style);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].Rgba, (std::array<std::uint8_t, 4>{255, 0, 0, 128}));
    EXPECT_EQ(quads[1].Rgba, (std::array<std::uint8_t, 4>{0, 255, 0, 64}));
    EXPECT_EQ(quads[2].Rgba, (std::array<std::uint8_t, 4>{255, 255, 255, 128}));

    // Unmatched tags are drawn as they are written; with rich text off every tag is.
    EXPECT_EQ(Draw("<b>x", style).size(), 4u);
    style.RichText = false;
    EXPECT_EQ(Draw("<b>x</b>", style).size(), 8u);
}

TEST(TextLayout, SizeAndBoldTagsChangeTheGlyphs)
{
    const TextStyle style = Style(20.0f);
    const auto quads = Draw("H<size=40>H</size><b>H</b>", style);
    ASSERT_EQ(quads.size(), 3u);
    const float small = quads[0].Max.y - quads[0].Min.y;
    EXPECT_NEAR(quads[1].Max.y - quads[1].Min.y, 2.0f * small, 2.0f);
    // The bold cut is wider; all three sit on one baseline.
    EXPECT_GT(quads[2].Max.x - quads[2].Min.x, quads[0].Max.x - quads[0].Min.x);
    EXPECT_EQ(quads[0].Min.y, quads[1].Min.y);
    EXPECT_EQ(quads[0].Min.y, quads[2].Min.y);
}

TEST(TextLayout, SizesPastTheLargestDrawAtTheLargest)
{
    // Sizes beyond what the fonts are opened at are drawn at the largest size, however large they are.
    const glm::vec2 largest = MeasureText("<size=5000>W</size>", Style()).Size;
    for (const char* text : {"<size=3e9>W</size>", "<size=1e12>W</size>", "<size=1e30>W</size>"}) {
        EXPECT_EQ(MeasureText(text, Style()).Size, largest) << text;
    }
    EXPECT_EQ(MeasureText("W", Style(1e12f)).Size, largest);
}

TEST(TextLayout, ScaleTurnsCallerUnitsIntoPixels)
{
    TextStyle scaled = Style(20.0f);
    scaled.Scale = 2.0f;
    EXPECT_EQ(MeasureText("Scaled text", scaled).Size, MeasureText("Scaled text", Style(40.0f)).Size);
}

TEST(TextLayout, LineSpacingMovesTheFollowingLines)
{
    TextStyle style = Style();
    const auto single = Draw("a\na", style);
    style.LineSpacing = 2.0f;
    const auto doubled = Draw("a\na", style);
    ASSERT_EQ(single.size(), 2u);
    ASSERT_EQ(doubled.size(), 2u);
    const float pitch = single[0].Min.y - single[1].Min.y;
    EXPECT_NEAR(doubled[0].Min.y - doubled[1].Min.y, 2.0f * pitch, 1.0f);
    EXPECT_EQ(doubled[0].Min.y, single[0].Min.y);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits)
{
    TextStyle style = Style(60.0f);
    style.BestFit = true;
    style.BestFitMin = 10.0f;
    const PixelRect small{{0.0f, 0.0f}, {200.0f, 60.0f}};
    const std::string text = "A text far too long for its box";

    TextMetrics fitted;
    Draw(text, style, small, &fitted);
    EXPECT_LE(fitted.Size.x, 200.0f);
    EXPECT_LE(fitted.Size.y, 60.0f);
    // The largest size that fits: one pixel more would not.
    TextStyle larger = style;
    larger.BestFit = false;
    bool found = false;
    for (int pixels = 10; pixels <= 60; ++pixels) {
        larger.Size = static_cast<float>(pixels);
        if (MeasureText(text, larger, 200.0f).Size == fitted.Size) {
            larger.Size = static_cast<float>(pixels + 1);
            const TextMetrics next = MeasureText(text, larger, 200.0f);
            EXPECT_TRUE(next.Size.x > 200.0f || next.Size.y > 60.0f) << pixels;
            found = true;
            break;
        }
    }
    EXPECT_TRUE(found);

    // A text that fits keeps its size; one that never fits is drawn at the smallest size.
    TextMetrics kept;
    Draw("ok", style, PixelRect{{0.0f, 0.0f}, {400.0f, 200.0f}}, &kept);
    EXPECT_EQ(kept.Size, MeasureText("ok", Style(60.0f)).Size);
    TextMetrics floor;
    Draw(text + text + text, style, PixelRect{{0.0f, 0.0f}, {50.0f, 10.0f}}, &floor);
    EXPECT_EQ(floor.Size, MeasureText(text + text + text, Style(10.0f), 50.0f).Size);
}

TEST(TextLayout, OutlineAndShadowDrawBehindTheGlyphs)
{
    TextStyle style = Style();
    style.OutlineColor = Color::Black();
    style.OutlineWidth = 2.0f;
    style.ShadowColor = Color::Blue().WithAlpha(0.5f);
    style.ShadowOffset = {3.0f, -3.0f};
    style.Scale = 1.0f;
    style.Tint = Color::Red();
    const auto plain = Draw("ab", Style());
    const auto quads = Draw("ab", style);
    // Per glyph: a shadow, eight outline copies and the glyph, shadows first and the glyphs last.
    ASSERT_EQ(quads.size(), 2u * 10u);
    EXPECT_EQ(quads[0].Rgba, (std::array<std::uint8_t, 4>{0, 0, 255, 128}));
    EXPECT_EQ(quads[0].Min, plain[0].Min + glm::vec2(3.0f, -3.0f));
    for (std::size_t i = 2; i < 18; ++i) {
        EXPECT_EQ(quads[i].Rgba, (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
    }
    EXPECT_EQ(quads[2].Min, plain[0].Min + glm::vec2(2.0f, 0.0f));
    EXPECT_EQ(quads[18].Rgba, (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(quads[18].Min, plain[0].Min);
    EXPECT_EQ(quads[19].Min, plain[1].Min);
}

TEST(TextLayout, TextTheFontLacksOrBrokenBytesStillDraw)
{
    // DejaVu Sans has no Chinese: each character shows the missing-glyph box, and nothing crashes.
    TextMetrics metrics;
    const auto quads = Draw("\xE5\x8A\xA0\xE8\xBD\xBD ok \xFF\xFE", Style(), kRect, &metrics);
    EXPECT_EQ(quads.size(), 6u);
    EXPECT_EQ(metrics.Lines, 1);
    EXPECT_EQ(quads[0].Max - quads[0].Min, quads[1].Max - quads[1].Min);
}

TEST(TextLayout, GlyphsAreDrawnAgainAfterTheTextureStoreIsCleared)
{
    Draw("abc", Style());
    TextureStore::Clear();
    const auto quads = Draw("abc", Style());
    ASSERT_EQ(quads.size(), 3u);
    for (const Quad& quad : quads) {
        EXPECT_TRUE(TextureStore::Exists(quad.Texture));
    }
}

TEST(FontLibrary, MissingFontIsReportedWithThePathsTriedAndDrawsNothing)
{
    testing_support::TempFolder folder;
    LogCapture log;
    FontLibrary::Instance().Configure(FontSearch{{folder.Path()}, false});
    TextMetrics metrics;
    const auto quads = Draw("nothing", Style(), kRect, &metrics);
    FontLibrary::Instance().Configure(FontSearch{});

    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(metrics.Lines, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, (folder.Path() / "DejaVuSans.ttf").string()));
    EXPECT_EQ(Draw("back", Style()).size(), 4u);
}

TEST(FontLibrary, AFontFileThatCannotBeOpenedIsReportedOnce)
{
    testing_support::TempFolder folder;
    std::ofstream(folder.Path() / "DejaVuSans.ttf") << "not a font";
    LogCapture log;
    FontLibrary::Instance().Configure(FontSearch{{folder.Path()}, false});
    // Labels are drawn every frame: the broken file must not be read and reported each time.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(Draw("nothing", Style()).empty());
    }
    FontLibrary::Instance().Configure(FontSearch{});

    const std::string& text = log.Text();
    const std::string error = "cannot open " + (folder.Path() / "DejaVuSans.ttf").string();
    const std::size_t first = text.find(error);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find(error, first + 1), std::string::npos) << text;
    EXPECT_EQ(Draw("back", Style()).size(), 4u);
}

TEST(FontLibrary, RichTextSizesAreClampedAndTheGlyphCacheStaysBounded)
{
    TextStyle style = Style();
    style.Wrap = false;
    // Beyond what a phone screen shows, every size lays out as the largest.
    const float clamped = MeasureText("<size=400>W</size>", style).Size.y;
    for (const char* text : {"<size=2048>W</size>", "<size=100000>W</size>", "<size=1e30>W</size>"}) {
        EXPECT_EQ(MeasureText(text, style).Size.y, clamped) << text;
    }
    // A text of many sizes, laid out again and again, keeps the faces and atlas pages within bounds while
    // the text asked for last still draws.
    std::string many;
    for (int size = 20; size <= 400; size += 9) {
        many += "<size=" + std::to_string(size) + ">Wg</size>";
    }
    for (int round = 0; round < 4; ++round) {
        Draw(many, style);
    }
    EXPECT_LE(FontLibrary::Instance().FaceCount(), 48u + 43u);
    EXPECT_LE(FontLibrary::Instance().Atlas().PageCount(), 12 + 43);
    const auto quads = Draw("abc", Style());
    ASSERT_EQ(quads.size(), 3u);
    for (const Quad& quad : quads) {
        EXPECT_TRUE(TextureStore::Exists(quad.Texture));
    }
    Draw("abc", Style());
    EXPECT_LE(FontLibrary::Instance().FaceCount(), 48u);
    EXPECT_LE(FontLibrary::Instance().Atlas().PageCount(), 12);
}
