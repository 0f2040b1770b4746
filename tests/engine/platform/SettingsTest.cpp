#include "engine/system/Settings.h"

#include "engine/platform/StateReport.h"
#include "engine/system/JsonFile.h"
#include "support/Paths.h"

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Settings, LaterFilesOverrideKeyByKeyAndTheEnvironmentSetsTheSecrets)
{
    Settings settings;
    settings.MergeText(R"({"title": "Merge Fire", "server": {"useTest": false,
                           "test": {"url": "http://a", "key": ""}}, "tokens": {"win": "abc123"}})",
                       "base.json");
    settings.MergeText(R"({"server": {"useTest": true, "test": {"url": "http://b"}},
                           "tokens": {"lose": "zzz999"}, "title": 7})",
                       "user.json");
    std::map<std::string, std::string> environment = {{"MERGEFIRE_SIGN_KEY", "sign"},
                                                      {"MERGEFIRE_PAY_KEY", ""}};
    settings.ApplyEnvironment([&environment](const char* name) -> const char* {
        auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });

    EXPECT_TRUE(settings.GetBool("server.useTest"));
    EXPECT_EQ(settings.GetString("server.test.url"), "http://b");
    EXPECT_EQ(settings.GetString("server.test.key"), "sign");
    EXPECT_EQ(settings.GetString("server.production.key"), "sign");
    // An empty variable leaves the files' value alone.
    EXPECT_FALSE(settings.Has("server.test.payKey"));
    EXPECT_THAT(settings.Keys("tokens"), ElementsAre("win", "lose"));
    // A value of another type reads as the default.
    EXPECT_EQ(settings.GetNumber("title"), 7.0);
    EXPECT_EQ(settings.GetString("title", "none"), "none");
    EXPECT_EQ(settings.GetString("server.test.url.more", "none"), "none");
}

TEST(Settings, BrokenFilesNameTheFileAndThePlaceAndChangeNothing)
{
    Settings settings;
    settings.MergeText(R"({"title": "kept"})", "base.json");
    const std::pair<const char*, const char*> cases[] = {
        {"{\"title\": \"x\",\n  \"userId\": }", "user.json: line 2, column 13:"},
        {"[1, 2]", "user.json: settings must be a JSON object"},
    };
    for (const auto& [text, message] : cases) {
        try {
            settings.MergeText(text, "user.json");
            ADD_FAILURE() << "no error for " << text;
        } catch (const JsonFileError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
    EXPECT_EQ(settings.GetString("title"), "kept");
    EXPECT_THROW(settings.MergeFile("/nonexistent/settings.json"), JsonFileError);
}

TEST(Settings, ASecretForAServerSetThatIsNoObjectNamesTheSetAndChangesNothing)
{
    const auto environment = [](const char* name) -> const char* {
        return std::string_view(name) == "MERGEFIRE_SIGN_KEY" ? "sign" : nullptr;
    };
    for (const char* text : {R"({"server": {"test": "http://a"}})", R"({"server": []})"}) {
        Settings settings;
        settings.MergeText(text, "user.json");
        try {
            settings.ApplyEnvironment(environment);
            ADD_FAILURE() << "no error for " << text;
        } catch (const JsonFileError& error) {
            EXPECT_THAT(error.what(), HasSubstr("must be an object")) << text;
        }
        EXPECT_FALSE(settings.Has("server.production.key")) << text;
    }
    // A set the files left null simply gets the key.
    Settings settings;
    settings.MergeText(R"({"server": {"test": null}})", "user.json");
    settings.ApplyEnvironment(environment);
    EXPECT_EQ(settings.GetString("server.test.key"), "sign");
}

TEST(Settings, TheShippedFileHasEveryKeyAndNoSecret)
{
    Settings settings;
    settings.MergeFile(testing_support::AssetsDir() + "/settings.json");
    for (const char* key : {"server.useTest", "forceLoginUrl", "assetServer", "userId", "mobile", "title",
                            "adAppKey", "storePage", "privacyPage", "tokens"}) {
        EXPECT_TRUE(settings.Has(key)) << key;
    }
    for (const char* set : {"server.production.", "server.test."}) {
        for (const char* field : {"url", "urlinfo", "verifyLogin", "order", "pay", "key", "payKey"}) {
            std::string path = std::string(set) + field;
            EXPECT_TRUE(settings.Has(path)) << path;
            EXPECT_EQ(settings.GetString(path, "missing"), "") << path;
        }
    }
}

TEST(StateReport, FieldsKeepTheirOrderAndABrokenFieldIsNull)
{
    StateReport::Clear();
    StateReport::SetField("scene", [] { return StateReport::Quote("Main \"Menu\""); });
    StateReport::SetField("windows", [] { return std::string("[]"); });
    StateReport::SetField("frame", [] { return std::string("120"); });
    StateReport::SetField("windows", [] { return StateReport::List({"A", "B"}); });
    StateReport::SetField("broken", [] { return std::string("{oops"); });
    StateReport::SetField("throws", []() -> std::string { throw std::runtime_error("no model"); });

    auto report = nlohmann::ordered_json::parse(StateReport::Text());
    StateReport::Clear();
    EXPECT_EQ(report.dump(), R"({"scene":"Main \"Menu\"","windows":["A","B"],"frame":120,"broken":null,)"
                             R"("throws":null})");
}
