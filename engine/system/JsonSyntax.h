#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The deepest nesting of lists and objects any JSON file of the program may have. Readers, writers and the
// loaders' own walks of a value recurse once a level, so a file may not choose how deep they go.
inline constexpr int kMaxJsonDepth = 128;

// The message for a JSON file that does not parse: "<source>: line L, column C: not valid JSON: <reason>",
// made from the parser's own message ("[json.exception.parse_error.101] parse error at line L, column C:
// <reason>"). Every loader of JSON files (prefabs, scenes, pools, settings, scripts) reports syntax errors
// so.
std::string JsonSyntaxMessage(const std::string& source, std::string_view parserMessage);

// Where the first list or object that opens deeper than `maxDepth` starts in `text` (a byte offset), or
// nothing. Brackets inside strings do not count.
std::optional<std::size_t> JsonTooDeepAt(std::string_view text, int maxDepth = kMaxJsonDepth);

// "line L, column C" of the byte at `offset` of `text`, both counted from 1.
std::string JsonPlace(std::string_view text, std::size_t offset);

namespace json_detail {

// The library's document builder, remembering where the parser stopped when it reports an error.
template <class Json> class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
    using nlohmann::detail::json_sax_dom_parser<Json>::json_sax_dom_parser;

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error)
    {
        m_ErrorAt = position;
        return nlohmann::detail::json_sax_dom_parser<Json>::parse_error(position, token, error);
    }
    std::size_t ErrorAt() const { return m_ErrorAt; }

private:
    std::size_t m_ErrorAt = 0;
};

} // namespace json_detail

// Parses a JSON file's text for a loader: nesting past kMaxJsonDepth, a syntax error and a number beyond a
// double all throw `Error` "<source>: line L, column C: not valid JSON: <reason>".
template <class Json, class Error> Json ParseJsonFile(std::string_view text, const std::string& source)
{
    if (const auto deep = JsonTooDeepAt(text)) {
        throw Error(source + ": " + JsonPlace(text, *deep) + ": not valid JSON: nested more than " +
                    std::to_string(kMaxJsonDepth) + " lists or objects deep");
    }
    Json result;
    json_detail::PlacedDomParser<Json> parser(result, true);
    try {
        Json::sax_parse(text.begin(), text.end(), &parser);
    } catch (const typename Json::parse_error& error) {
        throw Error(JsonSyntaxMessage(source, error.what()));
    } catch (const typename Json::exception&) {
        // The parser's other errors (a number too large for a double) carry no place of their own.
        const std::size_t end = std::min(parser.ErrorAt(), text.size());
        std::size_t start = end;
        while (start > 0 &&
               std::string_view("0123456789+-.eE").find(text[start - 1]) != std::string_view::npos) {
            --start;
        }
        throw Error(source + ": " + JsonPlace(text, start) + ": not valid JSON: the number " +
                    std::string(text.substr(start, std::min<std::size_t>(end - start, 40))) +
                    " is beyond the range of a number");
    }
    return result;
}

// The same for a text that is not a file (a stored record, a reply): nothing when it is too deep or does
// not parse.
template <class Json> std::optional<Json> TryParseJson(std::string_view text)
{
    if (JsonTooDeepAt(text)) {
        return std::nullopt;
    }
    Json result = Json::parse(text.begin(), text.end(), nullptr, false);
    if (result.is_discarded()) {
        return std::nullopt;
    }
    return result;
}

} // namespace engine
