#pragma once

#include <string_view>

namespace game {

// The program's version string, the one `mergefire --version` prints (the project version of the build).
std::string_view AppVersion();

} // namespace game
