#include "engine/render/text/TextLayout.h"

#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/RichText.h"
#include "engine/render/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr int kTabSpaces = 4;

// One code point placed on its line: X is the pen position from the line's start.
struct LaidGlyph
{
    const GlyphInfo* Glyph = nullptr;
    FontFace* Face = nullptr;
    char32_t Code = 0;
    Color Tint;
    int X = 0;
    int Advance = 0;
};

struct Line
{
    std::size_t First = 0;
    std::size_t End = 0;
    int Width = 0;
    int Ascent = 0;
    int LineSkip = 0;
    // From the top of the block down to this line's baseline.
    int Baseline = 0;
};

// A text laid out in lines, in pixels, before it is placed in a rectangle.
struct Layout
{
    std::vector<RichRun> Runs;
    std::vector<LaidGlyph> Glyphs;
    std::vector<Line> Lines;
    int Width = 0;
    int Height = 0;
};

bool IsSpace(char32_t code)
{
    return code == U' ' || code == U'\t' || code == 0x3000;
}

int PixelSize(float size, float scale)
{
    // Held below what an int takes, so a huge size stays huge (the font library clamps it) instead of
    // wrapping round to a tiny one.
    constexpr float kLargest = 1e6f;
    return std::max(1, static_cast<int>(std::lround(std::min(size * scale, kLargest))));
}

Color RunTint(const RichRun& run, const Color& tint)
{
    // A colour tag sets the colour; the text's own alpha still fades it.
    return run.Tint ? run.Tint->WithAlpha(run.Tint->A * tint.A) : tint;
}

// Turns the runs into glyphs with their faces; false when no font can be found.
bool CollectGlyphs(const TextStyle& style, float sizeScale, Layout& layout)
{
    FontLibrary& fonts = FontLibrary::Instance();
    const bool bold = style.Style == FontStyle::Bold || style.Style == FontStyle::BoldAndItalic;
    const bool italic = style.Style == FontStyle::Italic || style.Style == FontStyle::BoldAndItalic;
    for (const RichRun& run : layout.Runs) {
        const int pixels = PixelSize(run.Size.value_or(style.Size), style.Scale * sizeScale);
        FontFace* face = fonts.Face(style.Font, bold || run.Bold, italic || run.Italic, pixels);
        if (face == nullptr) {
            return false;
        }
        const Color tint = RunTint(run, style.Tint);
        for (std::size_t at = 0; at < run.Text.size();) {
            const char32_t code = DecodeUtf8(run.Text, at);
            if (code == U'\r' || (code < 0x20 && code != U'\n' && code != U'\t')) {
                continue;
            }
            LaidGlyph glyph;
            glyph.Face = face;
            glyph.Code = code;
            glyph.Tint = tint;
            if (code != U'\n') {
                glyph.Glyph = &face->Glyph(code == U'\t' ? U' ' : code);
                glyph.Advance = glyph.Glyph->Advance * (code == U'\t' ? kTabSpaces : 1);
            }
            layout.Glyphs.push_back(glyph);
        }
    }
    return true;
}

// Closes the line [first, end): its width leaves out the spaces it ends with.
void CloseLine(Layout& layout, std::size_t first, std::size_t end, FontFace& baseFace)
{
    Line line{first, end};
    for (std::size_t i = first; i < end; ++i) {
        const LaidGlyph& glyph = layout.Glyphs[i];
        if (!IsSpace(glyph.Code)) {
            line.Width = std::max(line.Width, glyph.X + glyph.Advance);
        }
        line.Ascent = std::max(line.Ascent, glyph.Face->Ascent());
        line.LineSkip = std::max(line.LineSkip, glyph.Face->LineSkip());
    }
    if (line.LineSkip == 0) {
        line.Ascent = baseFace.Ascent();
        line.LineSkip = baseFace.LineSkip();
    }
    layout.Lines.push_back(line);
}

// Moves glyphs [from, to] to the start of a new line.
void MoveToLineStart(Layout& layout, std::size_t from, std::size_t to)
{
    const int shift = layout.Glyphs[from].X;
    for (std::size_t i = from; i <= to; ++i) {
        layout.Glyphs[i].X -= shift;
    }
}

// Greedy line breaking: a line ends at a newline, or, when wrapping, before the word that would pass the
// width (a word wider than a whole line breaks between its letters).
void BreakLines(Layout& layout, int wrapWidth, FontFace& baseFace)
{
    auto& glyphs = layout.Glyphs;
    std::size_t lineStart = 0;
    // The first glyph after the last run of spaces on this line: where the line may break.
    std::size_t breakAt = 0;
    int pen = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        LaidGlyph& glyph = glyphs[i];
        if (glyph.Code == U'\n') {
            CloseLine(layout, lineStart, i, baseFace);
            lineStart = breakAt = i + 1;
            pen = 0;
            continue;
        }
        const LaidGlyph* previous = i > lineStart ? &glyphs[i - 1] : nullptr;
        glyph.X =
            pen +
            (previous && previous->Face == glyph.Face ? glyph.Face->Kerning(previous->Code, glyph.Code) : 0);
        if (wrapWidth > 0 && !IsSpace(glyph.Code) && glyph.X + glyph.Advance > wrapWidth && i > lineStart) {
            const std::size_t next = breakAt > lineStart ? breakAt : i;
            CloseLine(layout, lineStart, next, baseFace);
            MoveToLineStart(layout, next, i);
            lineStart = breakAt = next;
            // The word moved down may still be too wide for a whole line: then it breaks before this letter.
            if (glyph.X + glyph.Advance > wrapWidth && i > lineStart) {
                CloseLine(layout, lineStart, i, baseFace);
                MoveToLineStart(layout, i, i);
                lineStart = breakAt = i;
            }
        }
        pen = glyph.X + glyph.Advance;
        if (IsSpace(glyph.Code)) {
            breakAt = i + 1;
        }
    }
    if (!glyphs.empty()) {
        CloseLine(layout, lineStart, glyphs.size(), baseFace);
    }
}

void MeasureBlock(Layout& layout, float lineSpacing)
{
    int top = 0;
    layout.Width = 0;
    for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
        Line& line = layout.Lines[i];
        line.Baseline = top + line.Ascent;
        layout.Width = std::max(layout.Width, line.Width);
        layout.Height = top + line.LineSkip;
        top += static_cast<int>(std::lround(static_cast<float>(line.LineSkip) * lineSpacing));
    }
}

// Lays `text` out at the style's size times `sizeScale`; false when no font can be found.
bool LayOut(std::string_view text, const TextStyle& style, float sizeScale, int wrapWidth, Layout& layout)
{
    layout.Glyphs.clear();
    layout.Lines.clear();
    layout.Width = layout.Height = 0;
    FontLibrary::Instance().CheckAtlas();
    const bool bold = style.Style == FontStyle::Bold || style.Style == FontStyle::BoldAndItalic;
    const bool italic = style.Style == FontStyle::Italic || style.Style == FontStyle::BoldAndItalic;
    FontFace* baseFace = FontLibrary::Instance().Face(style.Font, bold, italic,
                                                      PixelSize(style.Size, style.Scale * sizeScale));
    if (baseFace == nullptr) {
        return false;
    }
    if (style.RichText) {
        ParseRichText(text, layout.Runs);
    } else {
        layout.Runs.assign(1, RichRun{});
        layout.Runs.front().Text = text;
    }
    if (!CollectGlyphs(style, sizeScale, layout)) {
        layout.Glyphs.clear();
        return false;
    }
    BreakLines(layout, wrapWidth, *baseFace);
    MeasureBlock(layout, style.LineSpacing);
    return true;
}

Layout& Scratch()
{
    static Layout layout;
    return layout;
}

int WrapWidth(const TextStyle& style, float width)
{
    return style.Wrap ? std::max(1, static_cast<int>(std::floor(width + 0.001f))) : 0;
}

bool Fits(const Layout& layout, glm::vec2 size)
{
    return static_cast<float>(layout.Width) <= size.x + 0.001f &&
           static_cast<float>(layout.Height) <= size.y + 0.001f;
}

// Lays the text out at the largest whole pixel size from the style's size down to BestFitMin that fits the
// rectangle, or at BestFitMin when none does.
bool LayOutBestFit(std::string_view text, const TextStyle& style, glm::vec2 size, Layout& layout)
{
    const int wrap = WrapWidth(style, size.x);
    const int largest = PixelSize(style.Size, style.Scale);
    const int smallest = std::min(largest, PixelSize(style.BestFitMin, style.Scale));
    const float basePixels = std::max(1e-3f, style.Size * style.Scale);
    auto layOutAt = [&](int pixels) {
        return LayOut(text, style, static_cast<float>(pixels) / basePixels, wrap, layout);
    };
    if (!layOutAt(largest)) {
        return false;
    }
    if (Fits(layout, size)) {
        return true;
    }
    int low = smallest;
    int high = largest - 1;
    int best = smallest;
    while (low <= high) {
        const int middle = (low + high) / 2;
        layOutAt(middle);
        if (Fits(layout, size)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return layOutAt(best);
}

int Round(float value)
{
    return static_cast<int>(std::floor(value + 0.5f));
}

int Column(TextAnchor anchor)
{
    return static_cast<int>(anchor) % 3;
}

int Row(TextAnchor anchor)
{
    return static_cast<int>(anchor) / 3;
}

// Gathers glyph quads and hands each run of quads on one atlas page to the draw list at once.
class QuadWriter
{
public:
    explicit QuadWriter(UiDrawList& out) : m_Out(out)
    {
        m_Vertices.clear();
        m_Indices.clear();
    }

    void Add(const GlyphInfo& glyph, glm::vec2 pen, glm::vec2 offset, std::array<std::uint8_t, 4> rgba)
    {
        if (glyph.Page != m_Texture) {
            Flush();
            m_Texture = glyph.Page;
        }
        const float left = pen.x + static_cast<float>(glyph.Left) + offset.x;
        const float top = pen.y + static_cast<float>(glyph.Top) + offset.y;
        const float right = left + static_cast<float>(glyph.Width);
        const float bottom = top - static_cast<float>(glyph.Height);
        const std::size_t first = m_Vertices.size();
        const auto base = static_cast<std::uint32_t>(first);
        m_Vertices.resize(first + 4);
        UiVertex* corner = m_Vertices.data() + first;
        corner[0] = {{left, bottom}, glyph.UvMin, rgba};
        corner[1] = {{right, bottom}, {glyph.UvMax.x, glyph.UvMin.y}, rgba};
        corner[2] = {{right, top}, glyph.UvMax, rgba};
        corner[3] = {{left, top}, {glyph.UvMin.x, glyph.UvMax.y}, rgba};
        const std::size_t at = m_Indices.size();
        m_Indices.resize(at + 6);
        std::uint32_t* index = m_Indices.data() + at;
        index[0] = base;
        index[1] = base + 1;
        index[2] = base + 2;
        index[3] = base;
        index[4] = base + 2;
        index[5] = base + 3;
    }

    void Flush()
    {
        if (!m_Indices.empty()) {
            m_Out.AddTriangles(m_Texture, m_Vertices, m_Indices);
        }
        m_Vertices.clear();
        m_Indices.clear();
    }

private:
    UiDrawList& m_Out;
    TextureId m_Texture = kNoTexture;
    static inline std::vector<UiVertex> m_Vertices;
    static inline std::vector<std::uint32_t> m_Indices;
};

// The pen position of every inked glyph, placed in the rectangle by the alignment.
struct PlacedGlyph
{
    const LaidGlyph* Glyph = nullptr;
    glm::vec2 Pen{0.0f};
};

void Place(const Layout& layout, const TextStyle& style, const PixelRect& rect,
           std::vector<PlacedGlyph>& placed)
{
    placed.clear();
    const glm::vec2 size = rect.Max - rect.Min;
    const int row = Row(style.Alignment);
    const float spare = size.y - static_cast<float>(layout.Height);
    const int blockTop = Round(rect.Max.y - (row == 0 ? 0.0f : row == 1 ? spare / 2.0f : spare));
    const int column = Column(style.Alignment);
    for (const Line& line : layout.Lines) {
        const float room = size.x - static_cast<float>(line.Width);
        const int lineLeft = Round(rect.Min.x + (column == 0 ? 0.0f : column == 1 ? room / 2.0f : room));
        const int baseline = blockTop - line.Baseline;
        for (std::size_t i = line.First; i < line.End; ++i) {
            const LaidGlyph& glyph = layout.Glyphs[i];
            if (glyph.Glyph != nullptr && glyph.Glyph->Page != kNoTexture) {
                placed.push_back({&glyph, glm::vec2(lineLeft + glyph.X, baseline)});
            }
        }
    }
}

Color Faded(const Color& effect, const LaidGlyph& glyph)
{
    return effect.WithAlpha(effect.A * glyph.Tint.A);
}

void Emit(const std::vector<PlacedGlyph>& placed, const TextStyle& style, UiDrawList& out)
{
    QuadWriter quads(out);
    if (style.ShadowColor) {
        const glm::vec2 offset = style.ShadowOffset * style.Scale;
        for (const PlacedGlyph& glyph : placed) {
            quads.Add(*glyph.Glyph->Glyph, glyph.Pen, offset,
                      Faded(*style.ShadowColor, *glyph.Glyph).ToRgba8());
        }
    }
    if (style.OutlineColor && style.OutlineWidth > 0.0f) {
        const float width = style.OutlineWidth * style.Scale;
        const float diagonal = width * 0.70710678f;
        const glm::vec2 offsets[] = {{width, 0.0f},         {-width, 0.0f},        {0.0f, width},
                                     {0.0f, -width},        {diagonal, diagonal},  {-diagonal, diagonal},
                                     {diagonal, -diagonal}, {-diagonal, -diagonal}};
        for (const PlacedGlyph& glyph : placed) {
            const auto rgba = Faded(*style.OutlineColor, *glyph.Glyph).ToRgba8();
            for (const glm::vec2 offset : offsets) {
                quads.Add(*glyph.Glyph->Glyph, glyph.Pen, offset, rgba);
            }
        }
    }
    for (const PlacedGlyph& glyph : placed) {
        quads.Add(*glyph.Glyph->Glyph, glyph.Pen, glm::vec2(0.0f), glyph.Glyph->Tint.ToRgba8());
    }
    quads.Flush();
}

TextMetrics MetricsOf(const Layout& layout)
{
    return {glm::vec2(layout.Width, layout.Height), static_cast<int>(layout.Lines.size())};
}

} // namespace

TextMetrics DrawText(std::string_view text, const TextStyle& style, const PixelRect& rect, UiDrawList& out)
{
    Layout& layout = Scratch();
    const glm::vec2 size = rect.Max - rect.Min;
    const bool laidOut = style.BestFit ? LayOutBestFit(text, style, size, layout)
                                       : LayOut(text, style, 1.0f, WrapWidth(style, size.x), layout);
    if (!laidOut) {
        return {};
    }
    static std::vector<PlacedGlyph> placed;
    Place(layout, style, rect, placed);
    Emit(placed, style, out);
    return MetricsOf(layout);
}

TextMetrics MeasureText(std::string_view text, const TextStyle& style, float wrapWidth)
{
    Layout& layout = Scratch();
    const int wrap = style.Wrap && wrapWidth > 0.0f ? WrapWidth(style, wrapWidth) : 0;
    if (!LayOut(text, style, 1.0f, wrap, layout)) {
        return {};
    }
    return MetricsOf(layout);
}

} // namespace engine
