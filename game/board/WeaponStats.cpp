#include "game/board/WeaponStats.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/model/WeaponModel.h"

#include <cstdio>
#include <string>

namespace game {

namespace {

constexpr const char* kUnknownStat = "? ?";

void Bar(const engine::Ref<engine::Image>& bar, float value)
{
    if (bar) {
        bar->SetFillAmount(value * 0.01f);
    }
}

void Label(const engine::Ref<engine::Text>& label, std::string text)
{
    if (label) {
        label->SetText(std::move(text));
    }
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

} // namespace

void WeaponStatWidgets::Show(const Weapon& weapon, bool locked,
                             const std::vector<std::shared_ptr<const engine::Sprite>>& types) const
{
    int icon = -1;
    switch (weapon.WeaponType()) {
    case WeaponType::Handgun:
        icon = 0;
        break;
    case WeaponType::Submachine:
        icon = 1;
        break;
    case WeaponType::Rifle:
        icon = 2;
        break;
    case WeaponType::Shotgun:
        icon = 3;
        break;
    }
    if (imgWeaponType && icon >= 0 && static_cast<std::size_t>(icon) < types.size()) {
        imgWeaponType->SetSprite(types[static_cast<std::size_t>(icon)]);
    }
    if (locked) {
        for (const auto* bar : {&img_m_Damage, &img_m_Magazine, &img_m_FireRate, &img_m_Recoil}) {
            Bar(*bar, 0.0f);
        }
        for (const auto* label : {&txt_m_Damage, &txt_m_Magazine, &txt_m_FireRate, &txt_m_Recoil}) {
            Label(*label, kUnknownStat);
        }
        return;
    }
    Label(txt_m_Damage, std::to_string(weapon.Damage()));
    Label(txt_m_Magazine, std::to_string(weapon.Magazine()));
    Label(txt_m_FireRate, std::to_string(weapon.FireRate()));
    Label(txt_m_Recoil, Number(weapon.Stability()));
    Bar(img_m_Damage, static_cast<float>(weapon.Damage()));
    Bar(img_m_Magazine, static_cast<float>(weapon.Magazine()));
    Bar(img_m_FireRate, static_cast<float>(weapon.FireRate()));
    Bar(img_m_Recoil, weapon.Stability());
}

} // namespace game
