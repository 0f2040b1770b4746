#pragma once

#include "engine/render/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

template <class T> class TypeBuilder;

// A text drawn in a rect by the engine's text layout: font, size (UI units), style, alignment, line
// spacing, rich-text tags, wrapping at the rect's width, and best fit (the largest size from `maxSize` down
// to `minSize` that fits the rect). An Outline or Shadow component on the same object adds its effect. The
// size becomes pixels by the text's world scale, so texts stay sharp at any window size and shrink with a
// pressed button.
class Text final : public Graphic
{
public:
    // What draws the laid-out text; the engine's DrawText unless a test puts in its own.
    using Drawer =
        std::function<TextMetrics(std::string_view, const TextStyle&, const PixelRect&, UiDrawList&)>;

    static void Reflect(TypeBuilder<Text>& builder);

    const std::string& text() const { return m_Text; }
    void SetText(std::string text) { SetDrawn(m_Text, std::move(text)); }
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string font) { SetDrawn(m_Font, std::move(font)); }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size) { SetDrawn(m_FontSize, size); }
    engine::FontStyle FontStyle() const { return m_FontStyle; }
    void SetFontStyle(engine::FontStyle style) { SetDrawn(m_FontStyle, style); }
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { SetDrawn(m_Alignment, alignment); }
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { SetDrawn(m_LineSpacing, spacing); }
    bool SupportRichText() const { return m_RichText; }
    void SetSupportRichText(bool rich) { SetDrawn(m_RichText, rich); }
    bool Wrap() const { return m_Wrap; }
    void SetWrap(bool wrap) { SetDrawn(m_Wrap, wrap); }
    bool ResizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool bestFit) { SetDrawn(m_BestFit, bestFit); }
    int ResizeTextMinSize() const { return m_MinSize; }
    void SetResizeTextMinSize(int size) { SetDrawn(m_MinSize, size); }
    int ResizeTextMaxSize() const { return m_MaxSize; }
    void SetResizeTextMaxSize(int size) { SetDrawn(m_MaxSize, size); }

    // The style the text is drawn with at this scale (pixels per UI unit), effects included.
    TextStyle Style(float scale, float groupAlpha) const;
    // The size of the text in UI units laid out at the rect's width (unwrapped when wrapping is off).
    glm::vec2 PreferredSize() const;

    void Draw(UiDrawContext& context) override;

    // Replaces the drawer (null puts back DrawText).
    static void SetDrawer(Drawer drawer);

private:
    // The glyph quads of the last draw and what they were made from: a text drawn again with the same
    // string, style, box and glyph pages reuses them instead of parsing and laying out again.
    struct DrawCache
    {
        bool Valid = false;
        std::string Text;
        TextStyle Style;
        PixelRect Box;
        std::uint64_t Generation = 0;
        UiDrawList Quads;
    };

    bool CacheMatches(const TextStyle& style, const PixelRect& box, std::uint64_t generation) const;

    std::string m_Text;
    std::string m_Font = "default";
    int m_FontSize = 32;
    engine::FontStyle m_FontStyle = engine::FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;
    bool m_Wrap = true;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;
    DrawCache m_Cache;
};

} // namespace engine
