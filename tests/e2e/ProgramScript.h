#pragma once

#include "ProgramRun.h"

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// What the end-to-end tests do with a run of the program: play a script headless and read its state
// report and its log.
namespace e2e {

enum class Bot
{
    Off,
    On,
};

// Writes `script` to `fileName` in the home, runs it headless for `seconds` (with the battle bot when asked)
// and returns the state report; a failed run or a report that is not a JSON object fails the test.
nlohmann::json PlayScript(const ProgramHome& home, const std::string& fileName, const std::string& script,
                          const std::string& seconds, Bot bot);

// The whole file, or "" when there is none.
std::string ReadAll(const std::filesystem::path& path);

// The log the runs in this home wrote.
std::string ProgramLog(const ProgramHome& home);

// How often `part` stands in `text`, overlaps included.
std::size_t CountOf(const std::string& text, const std::string& part);

// Sets an environment variable for the child runs of one test and puts the old value back after it.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

} // namespace e2e
