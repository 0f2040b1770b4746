#include "game/core/GameInfo.h"

namespace game {

const char* GameVersion()
{
    return "0.1.0";
}

} // namespace game
