#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A file that could not be read: missing where it must be, a folder, or refused or broken by the system.
// The message names the file, what it is and the system's reason: "a/b.json: cannot open the settings file:
// Permission denied".
class FileReadError : public std::runtime_error
{
public:
    explicit FileReadError(const std::string& message) : std::runtime_error(message) {}
};

// The whole file at `path` with its bytes as stored (no line-end conversion). `what` names the file in
// messages ("settings file", "table"). Throws FileReadError when there is no file there, when it is a folder
// or when the system cannot open or read it.
std::string ReadFile(const std::filesystem::path& path, std::string_view what = "file");

// The same, but nothing when there is no file at `path` (nor the folders above it); every other failure
// still throws FileReadError.
std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& path,
                                             std::string_view what = "file");

} // namespace engine
