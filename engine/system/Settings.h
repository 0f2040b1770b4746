#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The program's settings (server addresses, page links, tokens): JSON files laid over each other, each
// file's values over those before it (objects merge key by key, anything else is replaced), then the secrets
// from the environment. Values are read by dotted paths ("server.test.url"). Secrets are never logged.
class Settings
{
public:
    using EnvironmentReader = std::function<const char*(const char*)>;

    Settings();
    ~Settings();
    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;

    // Lays a file over the values so far. Throws JsonFileError naming the file and the place when it cannot
    // be read, is not JSON or is not an object.
    void MergeFile(const std::filesystem::path& path);
    void MergeText(std::string_view text, const std::string& source);
    // MERGEFIRE_SIGN_KEY and MERGEFIRE_PAY_KEY, when set and not empty, become the `key` and `payKey` of both
    // server sets (`server.production` and `server.test`). Throws JsonFileError, changing nothing, when the
    // files made `server` or one of the sets something other than an object or null.
    void ApplyEnvironment(const EnvironmentReader& getenv = [](const char* name) {
        return std::getenv(name);
    });

    bool Has(std::string_view path) const;
    // The value at `path`, or `defaultValue` when it is missing or of another type.
    std::string GetString(std::string_view path, std::string_view defaultValue = "") const;
    bool GetBool(std::string_view path, bool defaultValue = false) const;
    double GetNumber(std::string_view path, double defaultValue = 0.0) const;
    // The names in the object at `path` (the `tokens` map), in the files' order; empty when it is no object.
    std::vector<std::string> Keys(std::string_view path) const;

    // The settings the program loaded at start-up; empty ones until it installs its own.
    static const Settings& Current();
    static void Install(std::unique_ptr<Settings> settings);

private:
    struct Values;
    std::unique_ptr<Values> m_Values;
};

} // namespace engine
