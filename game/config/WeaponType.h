#pragma once

#include <cstdint>

namespace game {

// The kind of a gun (the "Type" column of the gun tables); it decides sounds, reloads and where the gun sits
// in the player's view.
enum class WeaponType : int32_t
{
    Handgun = 1,
    Shotgun = 2,
    Submachine = 3,
    Rifle = 4,
};

} // namespace game
