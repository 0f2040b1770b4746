#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

class Weapon;

// The stat block the gun list and the new-gun window share: type icon, the four stat bars (filled to
// value / 100) and their numbers.
struct WeaponStatWidgets
{
    engine::Ref<engine::Image> imgWeaponType;
    engine::Ref<engine::Image> img_m_Damage;
    engine::Ref<engine::Image> img_m_Magazine;
    engine::Ref<engine::Image> img_m_FireRate;
    engine::Ref<engine::Image> img_m_Recoil;
    engine::Ref<engine::Text> txt_m_Damage;
    engine::Ref<engine::Text> txt_m_Magazine;
    engine::Ref<engine::Text> txt_m_FireRate;
    engine::Ref<engine::Text> txt_m_Recoil;

    // Shows `weapon`'s stats, or "? ?" and empty bars for a locked gun; the type icon comes from `types`
    // (handgun, submachine gun, rifle, shotgun) and stays as it is for any other type.
    void Show(const Weapon& weapon, bool locked,
              const std::vector<std::shared_ptr<const engine::Sprite>>& types) const;
};

} // namespace game
