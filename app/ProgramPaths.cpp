#include "app/ProgramPaths.h"

#include <stdexcept>
#include <string>

namespace app {

namespace {

// An XDG variable counts only when it holds an absolute path.
std::optional<std::filesystem::path> XdgFolder(const EnvironmentReader& getenv, const char* variable,
                                               const char* homeFallback)
{
    if (const char* value = getenv(variable); value && *value && std::filesystem::path(value).is_absolute()) {
        return std::filesystem::path(value);
    }
    if (const char* home = getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / homeFallback;
    }
    return std::nullopt;
}

bool IsFolder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

} // namespace

std::filesystem::path DefaultDataDir(const EnvironmentReader& getenv)
{
    auto base = XdgFolder(getenv, "XDG_DATA_HOME", ".local/share");
    if (!base) {
        throw std::runtime_error(
            "no data folder: neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR");
    }
    return *base / "mergefire";
}

std::optional<std::filesystem::path> UserSettingsFile(const EnvironmentReader& getenv)
{
    auto base = XdgFolder(getenv, "XDG_CONFIG_HOME", ".config");
    if (!base) {
        return std::nullopt;
    }
    return *base / "mergefire" / "settings.json";
}

std::filesystem::path FindAssetsDir(const std::optional<std::filesystem::path>& option,
                                    const std::filesystem::path& exeDir,
                                    const std::filesystem::path& sourceAssets)
{
    if (option) {
        if (!IsFolder(*option)) {
            throw std::runtime_error(
                "the assets folder " + option->string() +
                " given by --assets does not exist; give the folder that holds Scenes/ and Resources/");
        }
        return *option;
    }
    if (IsFolder(exeDir / "assets")) {
        return exeDir / "assets";
    }
    if (IsFolder(sourceAssets)) {
        return sourceAssets;
    }
    throw std::runtime_error("no assets folder: looked in " + (exeDir / "assets").string() + " and " +
                             sourceAssets.string() + "; give --assets DIR");
}

std::filesystem::path ExecutableDir()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

} // namespace app
