#pragma once

#include "game/config/BaseData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The in-app purchase catalogue, keyed by product id: group g (1 to 8) holds the ids 10000 g + k; group 1
// the diamond packs, 20001 the starter gift.
class ProductData : public BaseData
{
public:
    static constexpr std::string_view kFileName = "ProductData.txt";

    explicit ProductData(std::string_view fileName = kFileName) { InitData(fileName); }

    int32_t GetId(const TableKey& key) const { return GetInt(key, "Id"); }
    int32_t GetIsRepeat(const TableKey& key) const { return GetInt(key, "IsRepeat"); }
    std::string GetT1_ProductName(const TableKey& key) const { return GetText(key, "T1_ProductName"); }
    std::string GetT2_ProductName(const TableKey& key) const { return GetText(key, "T2_ProductName"); }
    std::string GetT3_ProductName(const TableKey& key) const { return GetText(key, "T3_ProductName"); }
    float GetT1_Amount(const TableKey& key) const { return GetFloat(key, "T1_Amount"); }
    float GetT2_Amount(const TableKey& key) const { return GetFloat(key, "T2_Amount"); }
    float GetT3_Amount(const TableKey& key) const { return GetFloat(key, "T3_Amount"); }
    int32_t GetReceiveType(const TableKey& key) const { return GetInt(key, "ReceiveType"); }
    int32_t GetGold_ReceiveNum(const TableKey& key) const { return GetInt(key, "Gold_ReceiveNum"); }
    int32_t GetDiamond_ReceiveNum(const TableKey& key) const { return GetInt(key, "Diamond_ReceiveNum"); }
    int32_t GetStamina_ReceiveNum(const TableKey& key) const { return GetInt(key, "Stamina_ReceiveNum"); }
    int32_t GetRemoveAds(const TableKey& key) const { return GetInt(key, "RemoveAds"); }
    std::string GetDiscount(const TableKey& key) const { return GetText(key, "Discount"); }
    std::string GetIconName(const TableKey& key) const { return GetText(key, "IconName"); }
};

} // namespace game
