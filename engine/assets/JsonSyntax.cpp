#include "engine/assets/JsonSyntax.h"

namespace engine {

std::string JsonSyntaxMessage(const std::string& source, std::string_view parserMessage)
{
    constexpr std::string_view marker = "parse error at ";
    std::string_view rest = parserMessage;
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
