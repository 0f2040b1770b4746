#include "ProgramRun.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Turns leak checking off for the programs started while it lives. A sanitizer build's program unloads the GL
// driver when its window closes, and the driver's allocations then read as leaks of unknown origin that no
// suppression can name; the window code itself is leak-checked in this test program, where the driver stays.
class NoLeakChecksInChildren
{
public:
    NoLeakChecksInChildren()
    {
        if (const char* value = std::getenv("ASAN_OPTIONS")) {
            m_Saved = value;
        }
        setenv("ASAN_OPTIONS", (m_Saved.value_or("") + ":detect_leaks=0").c_str(), 1);
    }
    ~NoLeakChecksInChildren()
    {
        if (m_Saved) {
            setenv("ASAN_OPTIONS", m_Saved->c_str(), 1);
        } else {
            unsetenv("ASAN_OPTIONS");
        }
    }
    NoLeakChecksInChildren(const NoLeakChecksInChildren&) = delete;
    NoLeakChecksInChildren& operator=(const NoLeakChecksInChildren&) = delete;

private:
    std::optional<std::string> m_Saved;
};

// Width and height from a PNG's header, or zeros when the file is not a PNG.
std::pair<int, int> PngSize(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!file || !std::equal(std::begin(signature), std::end(signature), header)) {
        return {0, 0};
    }
    auto number = [&header](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {number(16), number(20)};
}

} // namespace

TEST(ProgramWindow, WritesAPngOfItsSizeAfterItsSecondsPlaysScriptsAndShowsTheShowcase)
{
    const NoLeakChecksInChildren noLeakChecks;
    e2e::ProgramHome home;
    const std::filesystem::path shot = home.Path() / "out.png";
    const e2e::ProgramResult result =
        home.Run({"--screenshot", shot.string(), "--seconds", "0.5", "--size", "300x500", "--state"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(300, 500));
    EXPECT_NE(result.out.find("\"scene\":\"LoginScene\""), std::string::npos) << result.out;

    // Without --seconds a screenshot run still ends by itself, after the first scenes have settled.
    std::filesystem::remove(shot);
    const e2e::ProgramResult settled =
        home.Run({"--screenshot", shot.string(), "--size", "300x500", "--state"});
    ASSERT_EQ(settled.exitCode, 0) << settled.err;
    EXPECT_EQ(PngSize(shot), std::make_pair(300, 500));
    EXPECT_NE(settled.out.find("\"time\":2"), std::string::npos) << settled.out;

    const e2e::ProgramResult showcase = home.Run({"--showcase", "--seconds", "0.2", "--state"});
    ASSERT_EQ(showcase.exitCode, 0) << showcase.err;
    EXPECT_NE(showcase.out.find("\"scene\":\"Showcase\""), std::string::npos) << showcase.out;

    // Scripts play in the window too: an action on an object that is not there fails the run.
    const auto script = home.WriteFile("tap.json", R"([{"at": 0.1, "tap": "noSuchButton"}])");
    const e2e::ProgramResult scripted = home.Run({"--seconds", "0.3", "--script", script.string()});
    EXPECT_EQ(scripted.exitCode, 1);
    EXPECT_NE(scripted.err.find("no object \"noSuchButton\""), std::string::npos) << scripted.err;

    const std::filesystem::path nowhere = home.Path() / "no-such-folder" / "out.png";
    const e2e::ProgramResult failed = home.Run({"--screenshot", nowhere.string(), "--seconds", "0.1"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find(nowhere.string()), std::string::npos) << failed.err;
}
