#include "app/CommandLine.h"

#include "engine/core/TextParse.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace app {

namespace {

constexpr int kMaxFps = 1000;
constexpr int kMaxScreenSide = 16384;

using Apply = std::function<void(ProgramOptions&, const std::string& value)>;

struct OptionEntry
{
    std::string_view name;
    // Empty for a switch without a value.
    std::string_view value;
    std::string_view help;
    Apply apply;
};

[[noreturn]] void BadValue(std::string_view option, const std::string& value, std::string_view expected)
{
    throw UsageError("bad value '" + value + "' for " + std::string(option) + ": expected " +
                     std::string(expected));
}

double ParseSeconds(const std::string& value)
{
    const std::optional<double> seconds = engine::ParseNumber<double>(value);
    if (!seconds || *seconds < 0.0) {
        BadValue("--seconds", value, "seconds of game time, 0 or more (such as 2 or 0.5)");
    }
    return *seconds;
}

int ParseFps(const std::string& value)
{
    std::optional<int> fps = engine::ParseNumber<int>(value);
    if (!fps || *fps < 1 || *fps > kMaxFps) {
        BadValue("--fps", value, "whole frames per second from 1 to " + std::to_string(kMaxFps));
    }
    return *fps;
}

void ParseSize(const std::string& value, ProgramOptions& options)
{
    size_t x = value.find('x');
    std::optional<int> width = x == std::string::npos
                                   ? std::nullopt
                                   : engine::ParseNumber<int>(std::string_view(value).substr(0, x));
    std::optional<int> height = x == std::string::npos
                                    ? std::nullopt
                                    : engine::ParseNumber<int>(std::string_view(value).substr(x + 1));
    auto fits = [](std::optional<int> side) {
        return side && *side >= 1 && *side <= kMaxScreenSide;
    };
    if (!fits(width) || !fits(height)) {
        BadValue("--size", value, "WIDTHxHEIGHT in pixels, such as 540x960");
    }
    options.Width = *width;
    options.Height = *height;
}

std::filesystem::path ParsePath(std::string_view option, const std::string& value)
{
    if (value.empty()) {
        BadValue(option, value, "a path");
    }
    return value;
}

const std::vector<OptionEntry>& Entries()
{
    static const std::vector<OptionEntry> entries = {
        {"--headless", "",
         "run without a window: fixed time steps, null renderer and audio (default: the game window)",
         [](ProgramOptions& o, const std::string&) {
             o.Headless = true;
         }},
        {"--seconds", "S", "stop after S seconds of game time (default: when the game quits)",
         [](ProgramOptions& o, const std::string& v) {
             o.Seconds = ParseSeconds(v);
         }},
        {"--fps", "N", "frames per second of game time in a headless run (default 60)",
         [](ProgramOptions& o, const std::string& v) {
             o.Fps = ParseFps(v);
         }},
        {"--data-dir", "DIR", "folder for prefs.db and log.txt (default $XDG_DATA_HOME/mergefire)",
         [](ProgramOptions& o, const std::string& v) {
             o.DataDir = ParsePath("--data-dir", v);
         }},
        {"--assets", "DIR", "the assets folder (default: beside the program, else the source tree's)",
         [](ProgramOptions& o, const std::string& v) {
             o.AssetsDir = ParsePath("--assets", v);
         }},
        {"--script", "FILE", "play the timed input actions of a JSON script",
         [](ProgramOptions& o, const std::string& v) {
             o.Script = ParsePath("--script", v);
         }},
        {"--state", "", "print the final state as one JSON object on stdout",
         [](ProgramOptions& o, const std::string&) {
             o.State = true;
         }},
        {"--settings", "FILE", "one more settings file over the shipped and the user's",
         [](ProgramOptions& o, const std::string& v) {
             o.SettingsFile = ParsePath("--settings", v);
         }},
        {"--size", "WxH", "window size (the headless screen's pixels) (default 540x960)",
         [](ProgramOptions& o, const std::string& v) {
             ParseSize(v, o);
         }},
        {"--offline", "", "behave as if there were no network",
         [](ProgramOptions& o, const std::string&) {
             o.Offline = true;
         }},
        {"--bot", "",
         "let a bot play the battles: it holds the finger down and drags toward the nearest enemy",
         [](ProgramOptions& o, const std::string&) {
             o.Bot = true;
         }},
        {"--screenshot", "FILE",
         "write a PNG of the last frame and stop (after --seconds, 2 s when not given; window only)",
         [](ProgramOptions& o, const std::string& v) {
             o.Screenshot = ParsePath("--screenshot", v);
         }},
        {"--showcase", "", "show the engine's widget and 3D showcase instead of the game (needs a window)",
         [](ProgramOptions& o, const std::string&) {
             o.Showcase = true;
         }},
        {"--help", "", "print this help and exit",
         [](ProgramOptions& o, const std::string&) {
             o.Help = true;
         }},
        {"--version", "", "print the version and exit",
         [](ProgramOptions& o, const std::string&) {
             o.Version = true;
         }},
    };
    return entries;
}

const OptionEntry* FindEntry(std::string_view name)
{
    const auto& entries = Entries();
    auto found =
        std::find_if(entries.begin(), entries.end(), [name](const OptionEntry& s) { return s.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

std::vector<std::string> ProgramOptions::WindowOnlyOptions() const
{
    std::vector<std::string> options;
    if (Screenshot) {
        options.emplace_back("--screenshot");
    }
    if (Showcase) {
        options.emplace_back("--showcase");
    }
    return options;
}

ProgramOptions ParseCommandLine(const std::vector<std::string>& arguments)
{
    ProgramOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        size_t equals = argument.find('=');
        std::string name = argument.substr(0, equals);
        const OptionEntry* entry = argument.starts_with("--") ? FindEntry(name) : nullptr;
        if (!entry) {
            throw UsageError(argument.starts_with("-") ? "unknown option '" + name + "'"
                                                       : "unexpected argument '" + argument + "'");
        }
        std::string value;
        if (entry->value.empty()) {
            if (equals != std::string::npos) {
                throw UsageError(name + " takes no value");
            }
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            throw UsageError(name + " needs a value: " + name + " " + std::string(entry->value));
        }
        entry->apply(options, value);
    }
    // A screenshot run stops by itself once the first scenes have settled.
    if (options.Screenshot && !options.Seconds && !options.Headless) {
        options.Seconds = kScreenshotSeconds;
    }
    return options;
}

std::string HelpText()
{
    std::string text =
        "Usage: mergefire [options]\n\nMerge Fire, the idle merge board and shooter.\n\nOptions:\n";
    size_t width = 0;
    for (const OptionEntry& entry : Entries()) {
        width = std::max(width, entry.name.size() + 1 + entry.value.size());
    }
    for (const OptionEntry& entry : Entries()) {
        std::string left(entry.name);
        if (!entry.value.empty()) {
            left.append(" ").append(entry.value);
        }
        text.append("  ").append(left).append(width + 2 - left.size(), ' ').append(entry.help).append("\n");
    }
    return text;
}

} // namespace app
