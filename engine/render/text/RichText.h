#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text with one look, as the rich-text tags around it set it. `Text` points into the source
// text. `Size` (caller units) and `Tint` are set only inside a size or colour tag.
struct RichRun
{
    std::string_view Text;
    bool Bold = false;
    bool Italic = false;
    std::optional<float> Size;
    std::optional<Color> Tint;
};

// Splits `text` at its rich-text tags into runs, appended to `out` (which is cleared first). Tags are
// <b>, <i>, <size=N> (N a positive number), <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> (aqua, black,
// blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime, magenta, maroon, navy, olive, orange,
// purple, red, silver, teal, white, yellow; green is #008000, lime #00FF00), each ended by its closing tag
// (</b>, </i>, </size>, </color>). A closing tag ends the nearest open tag of its kind, so pairs close in
// reverse order; an open tag that is never closed inside it, a closing tag without its open tag and anything
// between '<' and '>' that is not a tag stay in the text as they are written.
void ParseRichText(std::string_view text, std::vector<RichRun>& out);

} // namespace engine
