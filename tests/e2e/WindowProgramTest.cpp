#include "ProgramRun.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using e2e::ProgramHome;
using e2e::ProgramResult;
using testing::HasSubstr;

namespace {

// Takes an environment variable away while it lives.
class UnsetVariable
{
public:
    explicit UnsetVariable(const char* name) : m_Name(name)
    {
        if (const char* value = std::getenv(name)) {
            m_Value = value;
        }
        unsetenv(name);
    }
    ~UnsetVariable()
    {
        if (m_Value) {
            setenv(m_Name, m_Value->c_str(), 1);
        }
    }
    UnsetVariable(const UnsetVariable&) = delete;
    UnsetVariable& operator=(const UnsetVariable&) = delete;

private:
    const char* m_Name;
    std::optional<std::string> m_Value;
};

} // namespace

TEST(WindowProgram, WithoutADisplayTheWindowRunFailsAndSuggestsHeadless)
{
    UnsetVariable display("DISPLAY");
    UnsetVariable wayland("WAYLAND_DISPLAY");
    ProgramHome home;
    ProgramResult result = home.Run({"--seconds", "0.5", "--state"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("--headless"));
    EXPECT_THAT(result.err, HasSubstr("xvfb-run"));
    // Asked for, the state still comes, saying what stopped the run.
    const nlohmann::json state = nlohmann::json::parse(result.out, nullptr, false);
    ASSERT_TRUE(state.is_object()) << result.out;
    EXPECT_THAT(state.value("error", ""), HasSubstr("--headless")) << result.out;
}
