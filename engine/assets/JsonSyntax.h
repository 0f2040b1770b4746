#pragma once

#include <string>
#include <string_view>

namespace engine {

// The message for a JSON file that does not parse: "<source>: line L, column C: not valid JSON: <reason>",
// made from the parser's own message ("[json.exception.parse_error.101] parse error at line L, column C:
// <reason>"). Every loader of JSON files (prefabs, scenes, pools, settings, scripts) reports syntax errors
// so.
std::string JsonSyntaxMessage(const std::string& source, std::string_view parserMessage);

} // namespace engine
