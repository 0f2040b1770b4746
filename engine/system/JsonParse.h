#pragma once

#include "engine/system/JsonFile.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON text read from `source` (a file name for messages). Throws JsonFileError
// "<source>: line L, column C: not valid JSON: <reason>" on a syntax error, a number beyond a double and
// nesting deeper than kMaxJsonDepth.
nlohmann::ordered_json ParseJsonText(std::string_view text, const std::string& source);

// The JSON type of `value` in words, for messages ("a number", "an object" ...).
std::string JsonTypeName(const nlohmann::ordered_json& value);

} // namespace engine
