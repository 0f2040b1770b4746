#pragma once

#include "engine/core/Input.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a scripted action presses: a window point (pixels from the top-left corner, as a window reports a
// click) or an object by name or path ("A/B/C") of active objects.
struct ScriptTarget
{
    std::optional<glm::vec2> Point;
    std::string ObjectPath;

    // `[270, 480]` or `"loginBtn"`, for messages.
    std::string Describe() const;
};

enum class ScriptActionKind
{
    Tap,
    Drag,
    Key
};

// One timed action of an input script.
struct ScriptAction
{
    // The action's place in the script's list, from 0.
    int Index = 0;
    // Seconds from the start of the run.
    double At = 0.0;
    ScriptActionKind Kind = ScriptActionKind::Tap;
    // Where a tap presses, or where a drag starts.
    ScriptTarget From;
    // Where a drag ends.
    ScriptTarget To;
    KeyCode Key = KeyCode::None;

    // `tap "loginBtn"`, `drag [10, 20] -> "Slot3"`, `key escape`, for messages.
    std::string Describe() const;
};

// A list of timed input actions read from JSON, as automation and end-to-end tests write them:
//   [{"at": 1.0, "tap": "loginBtn"}, {"at": 2.0, "tap": [270, 480]},
//    {"at": 3.0, "drag": ["Slot1", [270, 800]]}, {"at": 4.0, "key": "escape"}]
// Each entry has "at" (seconds, not negative) and exactly one of "tap", "drag" or "key"; key names are those
// of KeyCodeFromName. Actions are kept sorted by time; equal times keep their order in the file.
class InputScript
{
public:
    InputScript() = default;

    // Throws JsonFileError naming `source` and the place (line and column, or the action and its field).
    static InputScript Parse(std::string_view text, const std::string& source = "script");
    static InputScript Load(const std::filesystem::path& path);

    const std::string& Source() const { return m_Source; }
    const std::vector<ScriptAction>& Actions() const { return m_Actions; }

private:
    std::string m_Source;
    std::vector<ScriptAction> m_Actions;
};

} // namespace engine
