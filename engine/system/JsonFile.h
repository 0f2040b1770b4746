#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A JSON file (settings, input scripts) that cannot be read or is not what it should be. The message names
// the file and the place: "settings.json: line 3, column 9: ..." or "script.json: action [2]: ...".
class JsonFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The whole text of `path` (see ReadFile); throws JsonFileError naming it when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path, std::string_view what);

} // namespace engine
