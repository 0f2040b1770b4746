#include "app/CommandLine.h"
#include "app/Program.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kUsageExit = 2;

void TellHeadless(const app::ProgramOptions& options)
{
    std::vector<std::string> ignored = options.WindowOnlyOptions();
    if (options.Headless && ignored.empty()) {
        return;
    }
    std::string message = "mergefire: this build has no window and runs headless";
    for (size_t i = 0; i < ignored.size(); ++i) {
        message += (i == 0 ? " (ignoring " : ", ") + ignored[i];
    }
    std::fprintf(stderr, "%s%s\n", message.c_str(), ignored.empty() ? "" : ")");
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
        std::printf("mergefire %s\n", MF_VERSION);
        return 0;
    }
    TellHeadless(options);
    return app::Program(std::move(options)).Run();
}
