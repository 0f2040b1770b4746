#include "ProgramScript.h"

#include "engine/system/FileRead.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace e2e {

nlohmann::json PlayScript(const ProgramHome& home, const std::string& fileName, const std::string& script,
                          const std::string& seconds, Bot bot)
{
    const auto path = home.WriteFile(fileName, script);
    std::vector<std::string> arguments = {"--headless", "--seconds", seconds, "--state"};
    if (bot == Bot::On) {
        arguments.push_back("--bot");
    }
    arguments.push_back("--script");
    arguments.push_back(path.string());
    ProgramResult result = home.Run(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    nlohmann::json state = nlohmann::json::parse(result.out, nullptr, false);
    EXPECT_TRUE(state.is_object()) << result.out;
    return state;
}

std::string ReadAll(const std::filesystem::path& path)
{
    return engine::ReadFileIfPresent(path).value_or(std::string());
}

std::string ProgramLog(const ProgramHome& home)
{
    return ReadAll(home.DataDir() / "log.txt");
}

std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : m_Name(name)
{
    if (const char* old = std::getenv(name)) {
        m_Old = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    m_Old ? setenv(m_Name, m_Old->c_str(), 1) : unsetenv(m_Name);
}

} // namespace e2e
