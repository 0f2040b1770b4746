#include "engine/platform/DesktopServices.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace engine {

std::string DesktopServices::SystemName() const
{
    utsname name{};
    if (uname(&name) != 0) {
        return "unknown";
    }
    return std::string(name.sysname) + " " + name.release;
}

bool DesktopServices::OpenUrl(std::string_view url)
{
    return Spawn({"xdg-open", std::string(url)});
}

bool DesktopServices::Spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    // The program gets the game's standard streams and nothing else: not the store, the log, the data
    // folder's lock or a socket, whether or not they were opened close-on-exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning("Could not start " + argv[0] + ": " + std::strerror(error) + "; is it installed?");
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

} // namespace engine
