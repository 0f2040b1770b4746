#pragma once

namespace game {

// The program's name and version as shown by --version.
const char* GameVersion();

} // namespace game
