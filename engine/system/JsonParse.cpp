/*
 * Turns JSON text into an ordered_json, which keeps object keys in file order, and names value
 * types for error messages, both for loaders that report through JsonFileError.
 */
#include "engine/system/JsonParse.h"

#include "engine/system/JsonSyntax.h"

namespace engine {

nlohmann::ordered_json ParseJsonText(std::string_view text, const std::string& source)
{
    return ParseJsonFile<nlohmann::ordered_json, JsonFileError>(text, source);
}

std::string JsonTypeName(const nlohmann::ordered_json& value)
{
    // Integer, unsigned and float values share one name, so 3 and 3.5 both read "a number".
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
        return "null";
    case nlohmann::ordered_json::value_t::object:
        return "an object";
    case nlohmann::ordered_json::value_t::array:
        return "a list";
    case nlohmann::ordered_json::value_t::string:
        return "a text";
    case nlohmann::ordered_json::value_t::boolean:
        return "true or false";
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
    case nlohmann::ordered_json::value_t::number_float:
        return "a number";
    // Reached by binary and discarded values.
    default:
        return "a binary value";
    }
}

} // namespace engine
