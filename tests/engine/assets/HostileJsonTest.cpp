/*
 * Feeds broken and extreme JSON to the settings, input script and prefab loaders and checks that
 * each refuses it with a message giving the file, line, column and reason. One table of texts
 * serves the three loaders, and the last test calls the nesting check and the parser that returns
 * no value on failure directly.
 */
#include "engine/assets/AssetError.h"
#include "engine/assets/Prefab.h"
#include "engine/platform/InputScript.h"
#include "engine/system/JsonFile.h"
#include "engine/system/JsonSyntax.h"
#include "engine/system/Settings.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Nested(std::size_t depth, const std::string& open, const std::string& close)
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += open;
    }
    for (std::size_t i = 0; i < depth; ++i) {
        text += close;
    }
    return text;
}

struct Hostile
{
    const char* name;
    std::string text;
    // The place and reason the message must give.
    std::string expected;
};

std::vector<Hostile> HostileTexts()
{
    // Columns count from 1 and point at the offending character. In the lists the 129th bracket is
    // the first too deep. In the objects the outer one takes level 1 on the first line and 127
    // more of five characters each fit on the second, so the next starts at column 127 x 5 + 1 =
    // 636.
    return {
        {"nested lists", Nested(100000, "[", "]"),
         "line 1, column 129: not valid JSON: nested more than 128"},
        {"nested objects", "{\"a\":\n" + Nested(100000, "{\"b\":", "}"),
         "line 2, column 636: not valid JSON: nested"},
        {"number too large", "{\"a\": 1e999}",
         "line 1, column 7: not valid JSON: the number 1e999 is beyond"},
        {"negative number too large", "{\"a\":\n  [1, -2E+999]}",
         "line 2, column 7: not valid JSON: the number -2E+999"},
        {"syntax error", "{\"a\": }", "line 1, column 7: not valid JSON: "},
    };
}

void ExpectPlacedErrors(const char* loader, const std::function<void(const std::string&)>& load)
{
    for (const Hostile& hostile : HostileTexts()) {
        try {
            load(hostile.text);
            ADD_FAILURE() << loader << " took " << hostile.name;
        } catch (const std::exception& error) {
            const std::string message = error.what();
            // rfind with position 0 can only match at the start, so the message must begin with
            // the file name.
            EXPECT_EQ(message.rfind("hostile.json: ", 0), 0u)
                << loader << ", " << hostile.name << ": " << message;
            EXPECT_NE(message.find(hostile.expected), std::string::npos)
                << loader << ", " << hostile.name << ": " << message;
            // The JSON library's own exception text must not show through.
            EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
        }
    }
}

} // namespace

TEST(HostileJson, EveryLoaderRefusesDeepNestingAndHugeNumbersWithTheFileLineAndColumn)
{
    ExpectPlacedErrors("settings", [](const std::string& text) {
        engine::Settings settings;
        settings.MergeText(text, "hostile.json");
    });
    ExpectPlacedErrors("input script",
                       [](const std::string& text) { engine::InputScript::Parse(text, "hostile.json"); });
    ExpectPlacedErrors("prefab",
                       [](const std::string& text) { engine::Prefab::Parse(text, "hostile.json"); });
}

TEST(HostileJson, NestingIsCountedOutsideStringsOnly)
{
    const std::string brackets(1000, '[');
    // The second string begins with an escaped quote; a scan that took it for the closing one
    // would count the 1000 brackets after it.
    EXPECT_FALSE(engine::JsonTooDeepAt("{\"a\": \"" + brackets + "\", \"b\": \"\\\"" + brackets + "\"}"));
    EXPECT_FALSE(engine::JsonTooDeepAt(Nested(128, "[", "]")));
    // The result is the offset, from 0, of the first bracket too deep, here the 129th. Four stray
    // closings in front move it to 4 + 128 = 132.
    EXPECT_EQ(engine::JsonTooDeepAt(Nested(129, "[", "]")), 128u);
    // Closing more than was opened never lets a later opening go deeper unnoticed.
    EXPECT_EQ(engine::JsonTooDeepAt("]]]]" + Nested(129, "[", "]")), 132u);
    EXPECT_EQ(engine::TryParseJson<nlohmann::json>(Nested(129, "[", "]")), std::nullopt);
    EXPECT_EQ(engine::TryParseJson<nlohmann::json>("[1e999]"), std::nullopt);
    EXPECT_EQ(engine::TryParseJson<nlohmann::json>("[[1]]"), nlohmann::json::parse("[[1]]"));
}
