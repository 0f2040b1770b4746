#pragma once

#include "game/core/EventPayload.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
} // namespace engine

// Payloads and window arguments that carry gun pictures.
namespace game {

// "ShowNewWeaponWindow": a merge unlocked a gun; `closeAction` runs when the window closes.
class NewWeaponArgs : public EventPayload
{
public:
    int32_t m_From_WeaponID = 0;
    std::shared_ptr<const engine::Sprite> m_From_WeaponSprite;
    int32_t m_To_WeaponID = 0;
    std::shared_ptr<const engine::Sprite> m_To_WeaponSprite;
    std::function<void()> closeAction;
};

// The try-gun window's argument: the gun offered, its description and picture.
class TryGunArgs : public EventPayload
{
public:
    int32_t id = 0;
    std::string des;
    std::shared_ptr<const engine::Sprite> trtGunSprite;
};

// The merge-up ("HeCheng") window's argument. It is handed to the window directly, never sent on the bus.
class HeChengUpArgs
{
public:
    int32_t currentWeaponID = 0;
    int32_t nextWeaponID = 0;
    std::shared_ptr<const engine::Sprite> currentWeaponSp;
    std::shared_ptr<const engine::Sprite> nextUpWeaponSp;
    std::function<void()> action;
};

} // namespace game
