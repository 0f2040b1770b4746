#include "ProgramRun.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace e2e {

namespace {

// The environment of this process, with the XDG folders pointed into the home and no secrets.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& home)
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        std::string entry = *variable;
        if (!entry.starts_with("XDG_CONFIG_HOME=") && !entry.starts_with("XDG_DATA_HOME=") &&
            !entry.starts_with("MERGEFIRE_")) {
            variables.push_back(entry);
        }
    }
    variables.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    variables.push_back("XDG_DATA_HOME=" + (home / "xdg-data").string());
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::filesystem::path ProgramHome::WriteFile(const std::string& name, const std::string& text) const
{
    std::filesystem::path path = Path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

ProgramResult ProgramHome::Run(const std::vector<std::string>& arguments, bool withDataDir) const
{
    std::vector<std::string> argv = {MF_PROGRAM};
    if (withDataDir) {
        argv.insert(argv.end(), {"--data-dir", DataDir().string()});
    }
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = ChildEnvironment(Path());
    std::filesystem::path outFile = Path() / "stdout.txt";
    std::filesystem::path errFile = Path() / "stderr.txt";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    std::vector<char*> argvPointers = Pointers(argv);
    std::vector<char*> envPointers = Pointers(environment);
    ProgramResult result;
    int spawned = posix_spawn(&child, MF_PROGRAM, &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.err = std::string("cannot start ") + MF_PROGRAM + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = testing_support::ReadBytes(outFile);
    result.err = testing_support::ReadBytes(errFile);
    return result;
}

} // namespace e2e
