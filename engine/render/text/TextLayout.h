#pragma once

#include "engine/core/Color.h"
#include "engine/render/UiDrawList.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where a block of text sits inside its rectangle.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle
{
    Normal,
    Bold,
    Italic,
    BoldAndItalic
};

// How a text is drawn. Sizes are in the caller's units; `Scale` turns them into pixels (a canvas passes its
// scale factor, so text stays sharp at any window size).
struct TextStyle
{
    // A font name known to the font library ("default", "bold"); unknown names fall back to "default".
    std::string Font = "default";
    float Size = 32.0f;
    FontStyle Style = FontStyle::Normal;
    Color Tint = Color::White();
    TextAnchor Alignment = TextAnchor::UpperLeft;
    // Wrap at the rectangle's width; off, lines only break at '\n' and may overflow.
    bool Wrap = true;
    // Interpret <b>, <i>, <size=N>, <color=...> tags.
    bool RichText = true;
    float LineSpacing = 1.0f;
    // Shrink the size (down to BestFitMin) until the text fits the rectangle.
    bool BestFit = false;
    float BestFitMin = 10.0f;
    std::optional<Color> OutlineColor;
    float OutlineWidth = 2.0f;
    std::optional<Color> ShadowColor;
    glm::vec2 ShadowOffset{2.0f, -2.0f};
    float Scale = 1.0f;
};

// The result of laying out a text: its size in pixels and how many lines it took.
struct TextMetrics
{
    glm::vec2 Size{0.0f};
    int Lines = 0;
};

// Lays out and draws text into a draw list from the shared glyph atlas (made on demand from the system's
// fonts, also without a window). `rect` is the text's box in pixels; the glyph quads are added to `out`.
TextMetrics DrawText(std::string_view text, const TextStyle& style, const PixelRect& rect, UiDrawList& out);

// The size the text would take in pixels, wrapped at `wrapWidth` pixels (0 = no wrapping).
TextMetrics MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f);

// The text with rich-text tags removed (what a player reads), for state reports and tests.
std::string StripRichText(std::string_view text);

} // namespace engine
