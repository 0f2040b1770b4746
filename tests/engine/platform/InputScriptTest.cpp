#include "engine/platform/InputScript.h"

#include "engine/system/JsonFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using testing::HasSubstr;

TEST(InputScript, ReadsEveryKindOfActionInTimeOrder)
{
    InputScript script = InputScript::Parse(R"([
        {"at": 3.0, "drag": ["Board/Slot1", [270, 800.5]]},
        {"at": 1.0, "tap": "loginBtn"},
        {"key": "Escape", "at": 4},
        {"at": 1.0, "tap": [270, 480]}
    ])",
                                            "login.json");
    EXPECT_EQ(script.Source(), "login.json");
    const auto& actions = script.Actions();
    ASSERT_EQ(actions.size(), 4u);

    // Sorted by time; the two at 1 s keep their order in the file, and each keeps its index there.
    EXPECT_EQ(actions[0].Index, 1);
    EXPECT_EQ(actions[0].Kind, ScriptActionKind::Tap);
    EXPECT_EQ(actions[0].From.ObjectPath, "loginBtn");
    EXPECT_FALSE(actions[0].From.Point);

    EXPECT_EQ(actions[1].Index, 3);
    EXPECT_EQ(actions[1].From.Point, glm::vec2(270, 480));

    EXPECT_EQ(actions[2].Kind, ScriptActionKind::Drag);
    EXPECT_DOUBLE_EQ(actions[2].At, 3.0);
    EXPECT_EQ(actions[2].From.ObjectPath, "Board/Slot1");
    EXPECT_EQ(actions[2].To.Point, glm::vec2(270, 800.5f));
    EXPECT_EQ(actions[2].Describe(), "drag \"Board/Slot1\" -> [270, 800.5]");

    EXPECT_EQ(actions[3].Kind, ScriptActionKind::Key);
    EXPECT_EQ(actions[3].Key, KeyCode::Escape);
    EXPECT_EQ(actions[3].Describe(), "key escape");

    EXPECT_TRUE(InputScript::Parse("[]").Actions().empty());
}

TEST(InputScript, BadScriptsNameTheFileAndThePlace)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[{\"at\": 1, \"tap\": \"a\"},\n {\"at\": 2 \"tap\": \"b\"}]", "s.json: line 2, column 15:"},
        {"", "s.json: line 1, column 1:"},
        {R"({"at": 1, "tap": "a"})", "s.json: a script must be a list of actions"},
        {R"([{"at": 1, "tap": "a"}, 5])", "s.json: action [1]: must be an object"},
        {R"([{"tap": "a"}])", "action [0]: \"at\" (seconds from the start) is missing"},
        {R"([{"at": "soon", "tap": "a"}])", "action [0]: \"at\" must be a number of seconds, not a text"},
        {R"([{"at": -1, "tap": "a"}])", "action [0]: \"at\" must not be negative"},
        {R"([{"at": 1}])", "action [0]: says nothing to do"},
        {R"([{"at": 1, "tap": "a", "key": "escape"}])", "action [0]: has more than one of"},
        {R"([{"at": 1, "tapp": "a"}])", "action [0]: unknown field \"tapp\""},
        {R"([{"at": 1, "tap": ""}])", "action [0]: \"tap\" names no object"},
        {R"([{"at": 1, "tap": [1, 2, 3]}])", "action [0]: \"tap\" must be an object name or path"},
        {R"([{"at": 1, "tap": [1, "2"]}])", "action [0]: \"tap\" must be an object name or path"},
        {R"([{"at": 1, "drag": ["a"]}])", "action [0]: \"drag\" must be a list [FROM, TO]"},
        {R"([{"at": 1, "drag": ["a", 7]}])", "action [0]: the end of \"drag\" must be an object name"},
        {R"([{"at": 1, "key": "esc"}])", "action [0]: \"key\": unknown key \"esc\""},
        {R"([{"at": 1, "key": 27}])", "action [0]: \"key\" must be a key name"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.text, "s.json");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonFileError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

TEST(InputScript, AMissingFileIsNamed)
{
    try {
        InputScript::Load("/nonexistent/folder/script.json");
        FAIL() << "no error";
    } catch (const JsonFileError& error) {
        EXPECT_THAT(error.what(), HasSubstr("/nonexistent/folder/script.json: cannot open the input script"));
    }
}
