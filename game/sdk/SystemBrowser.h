#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Opens a web address in the desktop's browser with `xdg-open`, started directly with an argument vector
// (no shell reads the address). Only http and https addresses are opened.
class SystemBrowser
{
public:
    // Starts a program from its argument vector; returns whether it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    SystemBrowser() = delete;

    // The argument vector that opens `url`, or nothing when it is no http/https address with a host (or holds
    // spaces or control characters).
    static std::optional<std::vector<std::string>> BuildCommand(std::string_view url);

    // Opens `url`; an empty one does nothing, a refused one is logged. Returns whether a browser was started.
    static bool Open(std::string_view url);
    // Opens the address held by the setting `settingKey` ("storePage", "privacyPage").
    static bool OpenSetting(std::string_view settingKey);

    // The launcher in use when none is set: starts the program with posix_spawn, handing it only the
    // standard input, output and error of the game, and reaps it off the main thread.
    static bool Spawn(const std::vector<std::string>& argv);

    // Replaces the launcher (null puts back Spawn); tests use it to see the command without a browser.
    static void SetLauncher(Launcher launcher);
};

} // namespace game
