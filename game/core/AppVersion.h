#pragma once

#include <string_view>

namespace game {

// The program's version string: what `mergefire --version` prints, the log's first line, the about page and
// the version the game servers are told. It is the project version of the build.
std::string_view AppVersion();

} // namespace game
