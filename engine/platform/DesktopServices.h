#pragma once

#include "engine/system/SystemServices.h"

#include <string>
#include <vector>

namespace engine {

// The desktop's answers: the system named by uname, web addresses opened with `xdg-open`.
class DesktopServices : public SystemServices
{
public:
    std::string SystemName() const override;
    bool OpenUrl(std::string_view url) override;

    // Starts a program from its argument vector (no shell reads it) with posix_spawn, handing it only the
    // standard input, output and error of the game, and reaps it off the main thread. Returns whether it
    // was started.
    static bool Spawn(const std::vector<std::string>& argv);
};

} // namespace engine
