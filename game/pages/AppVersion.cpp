#include "game/pages/AppVersion.h"

// The build defines MF_VERSION for the game library and the program alike, from the project's version.
#ifndef MF_VERSION
#error "MF_VERSION is not defined: the game library's build must pass the project version"
#endif

namespace game {

std::string_view AppVersion()
{
    return MF_VERSION;
}

} // namespace game
