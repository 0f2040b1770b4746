#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace app {

// Reads an environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char*)>;

inline const char* SystemEnvironment(const char* name)
{
    return std::getenv(name);
}

// `$XDG_DATA_HOME/mergefire`, else `$HOME/.local/share/mergefire`. Throws std::runtime_error when neither
// variable is set.
std::filesystem::path DefaultDataDir(const EnvironmentReader& getenv = SystemEnvironment);

// `$XDG_CONFIG_HOME/mergefire/settings.json`, else `$HOME/.config/mergefire/settings.json`; nothing when
// neither variable is set.
std::optional<std::filesystem::path> UserSettingsFile(const EnvironmentReader& getenv = SystemEnvironment);

// The assets folder: `option` when given (it must be a folder), else `<exeDir>/assets` when that is a
// folder, else `sourceAssets`. Throws std::runtime_error naming the folders when none is there.
std::filesystem::path FindAssetsDir(const std::optional<std::filesystem::path>& option,
                                    const std::filesystem::path& exeDir,
                                    const std::filesystem::path& sourceAssets);

// The folder of the running program.
std::filesystem::path ExecutableDir();

} // namespace app
