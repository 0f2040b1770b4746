#include "engine/platform/InputScript.h"

#include "engine/system/JsonParse.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

constexpr std::string_view kExample = R"({"at": 1.0, "tap": "loginBtn"})";

std::string FormatNumber(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// Reads and checks one action's fields; errors name the action.
class ActionReader
{
public:
    ActionReader(const std::string& source, int index) : m_Source(source), m_Index(index) {}

    ScriptAction Read(const nlohmann::ordered_json& entry) const
    {
        if (!entry.is_object()) {
            Fail("must be an object like " + std::string(kExample) + ", not " + JsonTypeName(entry));
        }
        ScriptAction action;
        action.Index = m_Index;
        action.At = ReadTime(entry);
        int kinds = 0;
        for (const auto& [name, value] : entry.items()) {
            if (name == "at") {
                continue;
            }
            ++kinds;
            if (name == "tap") {
                action.Kind = ScriptActionKind::Tap;
                action.From = ReadTarget(value, "\"tap\"");
            } else if (name == "drag") {
                action.Kind = ScriptActionKind::Drag;
                ReadDrag(value, action);
            } else if (name == "key") {
                action.Kind = ScriptActionKind::Key;
                action.Key = ReadKey(value);
            } else {
                Fail("unknown field \"" + name +
                     "\" (an action has \"at\" and one of \"tap\", \"drag\", \"key\")");
            }
        }
        if (kinds != 1) {
            Fail(kinds == 0 ? "says nothing to do: give one of \"tap\", \"drag\" or \"key\""
                            : "has more than one of \"tap\", \"drag\" and \"key\": give one per action");
        }
        return action;
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const
    {
        throw JsonFileError(m_Source + ": action [" + std::to_string(m_Index) + "]: " + problem);
    }

    double ReadTime(const nlohmann::ordered_json& entry) const
    {
        auto at = entry.find("at");
        if (at == entry.end()) {
            Fail("\"at\" (seconds from the start) is missing");
        }
        if (!at->is_number()) {
            Fail("\"at\" must be a number of seconds, not " + JsonTypeName(*at));
        }
        double seconds = at->get<double>();
        if (!std::isfinite(seconds) || seconds < 0.0) {
            Fail("\"at\" must not be negative (it is " + FormatNumber(seconds) + ")");
        }
        return seconds;
    }

    ScriptTarget ReadTarget(const nlohmann::ordered_json& value, const std::string& field) const
    {
        ScriptTarget target;
        if (value.is_string()) {
            target.ObjectPath = value.get<std::string>();
            if (target.ObjectPath.empty()) {
                Fail(field + " names no object: the name is empty");
            }
            return target;
        }
        if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
            target.Point = glm::vec2(value[0].get<float>(), value[1].get<float>());
            return target;
        }
        Fail(field + " must be an object name or path (\"A/B\") or a window point [x, y], not " +
             value.dump());
    }

    void ReadDrag(const nlohmann::ordered_json& value, ScriptAction& action) const
    {
        if (!value.is_array() || value.size() != 2) {
            Fail("\"drag\" must be a list [FROM, TO] of two object names or points, not " + value.dump());
        }
        action.From = ReadTarget(value[0], "the start of \"drag\"");
        action.To = ReadTarget(value[1], "the end of \"drag\"");
    }

    KeyCode ReadKey(const nlohmann::ordered_json& value) const
    {
        if (!value.is_string()) {
            Fail("\"key\" must be a key name such as \"escape\", not " + JsonTypeName(value));
        }
        auto key = KeyCodeFromName(value.get<std::string>());
        if (!key || *key == KeyCode::None) {
            Fail("\"key\": unknown key \"" + value.get<std::string>() +
                 "\" (use escape, space, return, a-z, 0-9, up, down, left, right, f1-f12 ...)");
        }
        return *key;
    }

    const std::string& m_Source;
    int m_Index = 0;
};

} // namespace

std::string ScriptTarget::Describe() const
{
    if (Point) {
        return std::string("[").append(FormatNumber(Point->x)) + ", " + FormatNumber(Point->y) + "]";
    }
    return std::string("\"").append(ObjectPath) + "\"";
}

std::string ScriptAction::Describe() const
{
    switch (Kind) {
    case ScriptActionKind::Tap:
        return "tap " + From.Describe();
    case ScriptActionKind::Drag:
        return "drag " + From.Describe() + " -> " + To.Describe();
    case ScriptActionKind::Key:
        return "key " + std::string(KeyCodeName(Key));
    }
    return "action";
}

InputScript InputScript::Parse(std::string_view text, const std::string& source)
{
    nlohmann::ordered_json document = ParseJsonText(text, source);
    if (!document.is_array()) {
        throw JsonFileError(source + ": a script must be a list of actions like [" + std::string(kExample) +
                            "], not " + JsonTypeName(document));
    }
    InputScript script;
    script.m_Source = source;
    for (size_t i = 0; i < document.size(); ++i) {
        script.m_Actions.push_back(ActionReader(source, static_cast<int>(i)).Read(document[i]));
    }
    std::stable_sort(script.m_Actions.begin(), script.m_Actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.At < b.At; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& path)
{
    return Parse(ReadTextFile(path, "input script"), path.string());
}

} // namespace engine
