#include "engine/platform/JsonParse.h"

#include "engine/assets/JsonSyntax.h"

namespace engine {

nlohmann::ordered_json ParseJsonText(std::string_view text, const std::string& source)
{
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::parse_error& error) {
        throw JsonFileError(JsonSyntaxMessage(source, error.what()));
    }
}

std::string JsonTypeName(const nlohmann::ordered_json& value)
{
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
    default:
        return "a binary value";
    }
}

} // namespace engine
