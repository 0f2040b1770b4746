#pragma once

#include "game/config/WeaponType.h"

#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
}

namespace game {

// The picture of gun `id`: its rendered sprite "weapon_<id>" once the gun pictures are built, else the badge
// of its type (gun_handgun, gun_smg, gun_rifle, gun_shotgun), so a window opened early still shows a gun.
std::shared_ptr<const engine::Sprite> WeaponPicture(int32_t id, WeaponType type);
// What a gun not yet revealed shows, tinted black: its type's badge, a gun shape without the tile, so the
// tint makes a silhouette rather than a black square; the picture when the type has no badge.
std::shared_ptr<const engine::Sprite> HiddenWeaponPicture(int32_t id, WeaponType type);
// The type badge alone (the type icons of the gun windows); null for a type without one.
std::shared_ptr<const engine::Sprite> WeaponTypeBadge(WeaponType type);

} // namespace game
