#pragma once

#include "game/config/BaseData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The gun catalogue of the merge board and the shop: rows "1" to GetDataNum(), the key is the gun id, and
// two guns of id n merge into one of id n + 1. Money columns are decimal numbers written as text.
class WeaponData : public BaseData
{
public:
    static constexpr std::string_view kFileName = "WeaponData.txt";

    explicit WeaponData(std::string_view fileName = kFileName) { InitData(fileName); }

    std::string GetGunID(const TableKey& key) const { return GetText(key, "GunID"); }
    std::string GetWeaponName(const TableKey& key) const { return GetText(key, "WeaponName"); }
    int32_t GetWeaponLevel(const TableKey& key) const { return GetInt(key, "WeaponLevel"); }
    std::string GetGunModel(const TableKey& key) const { return GetText(key, "GunModel"); }
    int32_t GetType(const TableKey& key) const { return GetInt(key, "Type"); }
    int32_t GetDamage(const TableKey& key) const { return GetInt(key, "Damage"); }
    int32_t GetMagazineSize(const TableKey& key) const { return GetInt(key, "MagazineSize"); }
    int32_t GetFiringRate(const TableKey& key) const { return GetInt(key, "FiringRate"); }
    int32_t GetAccuracy(const TableKey& key) const { return GetInt(key, "Accuracy"); }
    int32_t GetPrice_Diamond(const TableKey& key) const { return GetInt(key, "Price_Diamond"); }
    int32_t GetAdd_Diamond(const TableKey& key) const { return GetInt(key, "Add_Diamond"); }
    int32_t GetInterval(const TableKey& key) const { return GetInt(key, "Interval"); }
    std::string GetSellGold(const TableKey& key) const { return GetText(key, "SellGold"); }
    std::string GetOutPut_Gold(const TableKey& key) const { return GetText(key, "OutPut_Gold"); }
    std::string GetOutput_Gold_Second(const TableKey& key) const
    {
        return GetText(key, "Output_Gold_Second");
    }
    std::string GetPrice_Gold(const TableKey& key) const { return GetText(key, "Price_Gold"); }
    int32_t GetShowDamage(const TableKey& key) const { return GetInt(key, "ShowDamage"); }
};

} // namespace game
