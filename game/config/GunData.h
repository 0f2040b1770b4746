#pragma once

#include "game/config/BaseData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// How each gun shoots in battle: the player's guns under their gun ids ("1", "2", ...) and the enemies' guns
// under the ids their actor rows name.
class GunData : public BaseData
{
public:
    static constexpr std::string_view kFileName = "GunData.txt";

    explicit GunData(std::string_view fileName = kFileName) { InitData(fileName); }

    std::string GetGunID(const TableKey& key) const { return GetText(key, "GunID"); }
    std::string GetWeaponName(const TableKey& key) const { return GetText(key, "WeaponName"); }
    int32_t GetWeaponLevel(const TableKey& key) const { return GetInt(key, "WeaponLevel"); }
    std::string GetGunModel(const TableKey& key) const { return GetText(key, "GunModel"); }
    int32_t GetType(const TableKey& key) const { return GetInt(key, "Type"); }
    float GetShootTime(const TableKey& key) const { return GetFloat(key, "ShootTime"); }
    int32_t GetCombo(const TableKey& key) const { return GetInt(key, "Combo"); }
    int32_t GetDamage(const TableKey& key) const { return GetInt(key, "Damage"); }
    int32_t GetMagazine(const TableKey& key) const { return GetInt(key, "Magazine"); }
    float GetFireRate(const TableKey& key) const { return GetFloat(key, "FireRate"); }
    float GetStability(const TableKey& key) const { return GetFloat(key, "Stability"); }
};

} // namespace game
