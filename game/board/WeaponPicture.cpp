#include "game/board/WeaponPicture.h"

#include "engine/art/SpriteAtlas.h"
#include "engine/render/Sprite.h"

#include <cstdio>
#include <string_view>

namespace game {

std::shared_ptr<const engine::Sprite> WeaponTypeBadge(WeaponType type)
{
    switch (type) {
    case WeaponType::Handgun:
        return engine::SpriteAtlas::Find("gun_handgun");
    case WeaponType::Submachine:
        return engine::SpriteAtlas::Find("gun_smg");
    case WeaponType::Rifle:
        return engine::SpriteAtlas::Find("gun_rifle");
    case WeaponType::Shotgun:
        return engine::SpriteAtlas::Find("gun_shotgun");
    }
    return nullptr;
}

std::shared_ptr<const engine::Sprite> WeaponPicture(int32_t id, WeaponType type)
{
    // Looked up for every list line that scrolls in, so the name is built without a heap string.
    char name[24];
    const int length = std::snprintf(name, sizeof name, "weapon_%d", id);
    if (auto picture = engine::SpriteAtlas::Find(std::string_view(name, static_cast<std::size_t>(length)))) {
        return picture;
    }
    return WeaponTypeBadge(type);
}

std::shared_ptr<const engine::Sprite> HiddenWeaponPicture(int32_t id, WeaponType type)
{
    if (auto badge = WeaponTypeBadge(type)) {
        return badge;
    }
    return WeaponPicture(id, type);
}

} // namespace game
