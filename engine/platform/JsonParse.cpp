#include "engine/platform/JsonParse.h"

namespace engine {

nlohmann::ordered_json ParseJsonText(std::string_view text, const std::string& source)
{
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::parse_error& error) {
        // The parser's message reads "[json.exception.parse_error.101] parse error at line 3, column 9: ...";
        // keep the place and the reason.
        std::string message = error.what();
        constexpr std::string_view marker = "parse error at ";
        if (auto at = message.find(marker); at != std::string::npos) {
            message = message.substr(at + marker.size());
        } else if (auto bracket = message.find("] "); bracket != std::string::npos) {
            message = message.substr(bracket + 2);
        }
        throw JsonFileError(source + ": " + message);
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
