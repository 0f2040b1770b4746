#include "app/CommandLine.h"
#include "app/Program.h"
#include "game/core/AppVersion.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kUsageExit = 2;

// A headless run cannot do what needs the window; it says so and goes on without.
void TellIgnored(const app::ProgramOptions& options)
{
    std::vector<std::string> ignored = options.WindowOnlyOptions();
    if (!options.Headless || ignored.empty()) {
        return;
    }
    std::string message = "mergefire: a headless run has no window (ignoring ";
    for (size_t i = 0; i < ignored.size(); ++i) {
        message += (i == 0 ? "" : ", ") + ignored[i];
    }
    std::fprintf(stderr, "%s)\n", message.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    app::ProgramOptions options;
    try {
        options = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::UsageError& error) {
        std::fprintf(stderr, "mergefire: %s\nTry 'mergefire --help' for the options.\n", error.what());
        return kUsageExit;
    }
    if (options.Help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("mergefire %s\n", std::string(game::AppVersion()).c_str());
        return 0;
    }
    TellIgnored(options);
    return app::Program(std::move(options)).Run();
}
