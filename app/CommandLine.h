#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A command line the program cannot run with: an unknown option, a missing or bad value. The program prints
// the message with a hint to --help and exits with code 2.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// How long a window run with --screenshot and no --seconds lasts before it writes the picture and stops.
inline constexpr double kScreenshotSeconds = 2.0;

// What the command line asks for.
struct ProgramOptions
{
    bool Headless = false;
    std::optional<double> Seconds;
    int Fps = 60;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::filesystem::path> AssetsDir;
    std::optional<std::filesystem::path> Script;
    std::optional<std::filesystem::path> SettingsFile;
    std::optional<std::filesystem::path> Screenshot;
    bool State = false;
    int Width = 540;
    int Height = 960;
    bool Offline = false;
    // A bot plays the battles through the touch input.
    bool Bot = false;
    bool Showcase = false;
    bool Help = false;
    bool Version = false;

    // The options given that need a window ("--screenshot" ...), which a headless run ignores.
    std::vector<std::string> WindowOnlyOptions() const;
};

// Reads the arguments after the program name. Options take their value as the next argument or after '='
// (`--fps 30`, `--fps=30`). Throws UsageError.
ProgramOptions ParseCommandLine(const std::vector<std::string>& arguments);

// Every option with a line of help, for --help.
std::string HelpText();

} // namespace app
