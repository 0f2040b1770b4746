#include "game/sdk/SystemBrowser.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace game {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The part after "scheme://" when the scheme is http or https, else empty.
std::string_view AfterScheme(std::string_view url)
{
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (StartsWithNoCase(url, scheme)) {
            return url.substr(scheme.size());
        }
    }
    return {};
}

bool HasSpaceOrControl(std::string_view text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

SystemBrowser::Launcher& CurrentLauncher()
{
    static SystemBrowser::Launcher s_Launcher;
    return s_Launcher;
}

} // namespace

bool SystemBrowser::Spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    // The browser gets the game's standard streams and nothing else: not the store, the log, the data
    // folder's lock or a socket, whether or not they were opened close-on-exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        engine::Log::Warning("Browser: could not start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    // xdg-open hands the address on and ends; reaping it off the main thread leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::optional<std::vector<std::string>> SystemBrowser::BuildCommand(std::string_view url)
{
    const std::string_view rest = AfterScheme(url);
    if (rest.empty() || rest.front() == '/' || HasSpaceOrControl(url)) {
        return std::nullopt;
    }
    return std::vector<std::string>{"xdg-open", std::string(url)};
}

bool SystemBrowser::Open(std::string_view url)
{
    if (url.empty()) {
        return false;
    }
    const auto command = BuildCommand(url);
    if (!command) {
        engine::Log::Warning("Browser: refused to open \"" + std::string(url) +
                             "\": only http and https addresses are opened");
        return false;
    }
    const Launcher& launcher = CurrentLauncher();
    return launcher ? launcher(*command) : Spawn(*command);
}

bool SystemBrowser::OpenSetting(std::string_view settingKey)
{
    return Open(engine::Settings::Current().GetString(settingKey));
}

void SystemBrowser::SetLauncher(Launcher launcher)
{
    CurrentLauncher() = std::move(launcher);
}

} // namespace game
