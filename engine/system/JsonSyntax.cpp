/*
 * Supplies the text scanning behind the JSON loaders' errors: rewording the parser's message,
 * finding nesting that is too deep, and turning a byte offset into a line and column.
 * ParseJsonFile runs the depth scan before the parser.
 */
#include "engine/system/JsonSyntax.h"

#include <algorithm>

namespace engine {

std::string JsonSyntaxMessage(const std::string& source, std::string_view parserMessage)
{
    constexpr std::string_view marker = "parse error at ";
    std::string_view rest = parserMessage;
    // Without a place, the prefix up to "] " goes instead, and the message ends up with no line or
    // column.
    if (auto at = rest.find(marker); at != std::string_view::npos) {
        rest.remove_prefix(at + marker.size());
    } else if (auto bracket = rest.find("] "); bracket != std::string_view::npos) {
        rest.remove_prefix(bracket + 2);
    }
    // What is left reads "line L, column C: <reason>" when the parser knew the place.
    if (rest.starts_with("line ")) {
        if (auto colon = rest.find(": "); colon != std::string_view::npos) {
            return source + ": " + std::string(rest.substr(0, colon)) +
                   ": not valid JSON: " + std::string(rest.substr(colon + 2));
        }
    }
    return source + ": not valid JSON: " + std::string(rest);
}

} // namespace engine

namespace engine {

std::optional<std::size_t> JsonTooDeepAt(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped byte, so the quote in \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket leaves depth at 0; a negative depth would let later nesting
            // exceed the limit.
            --depth;
        }
    }
    return std::nullopt;
}

std::string JsonPlace(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace engine
