#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The state a run ends in, as one JSON object (what `mergefire --state` prints): named fields in the order
// they were first set, each made by a function, called when the report is made, that returns the field's
// value as JSON text. The program sets the basic fields; game modules add theirs or replace one by setting
// the same name again.
class StateReport
{
public:
    using Field = std::function<std::string()>;

    StateReport() = delete;

    static void SetField(std::string name, Field field);
    static void RemoveField(std::string_view name);
    static void Clear();
    static std::vector<std::string> FieldNames();

    // One line of JSON. A field whose function throws or gives text that is not JSON is logged and reported
    // as null, so one broken field does not hide the others.
    static std::string Text();

    // JSON text for field functions: a quoted string, a list of strings, a number.
    static std::string Quote(std::string_view text);
    static std::string List(const std::vector<std::string>& texts);
    static std::string Number(double value);
};

} // namespace engine
