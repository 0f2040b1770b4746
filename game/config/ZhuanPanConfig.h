#pragma once

#include "game/config/BaseData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The roulette slots, rows "0", "1", ... in ring order: each slot's prize kind, amount and weight in the
// draw (a slot's chance is its weight over the sum of all weights).
class ZhuanPanConfig : public BaseData
{
public:
    static constexpr std::string_view kFileName = "ZhuanPanConfig.txt";

    explicit ZhuanPanConfig(std::string_view fileName = kFileName) { InitData(fileName); }

    int32_t GetID(const TableKey& key) const { return GetInt(key, "ID"); }
    int32_t GetZhaunPanRewardType(const TableKey& key) const { return GetInt(key, "ZhaunPanRewardType"); }
    int32_t GetZhuanPanRewardNum(const TableKey& key) const { return GetInt(key, "ZhuanPanRewardNum"); }
    int32_t GetZhuanPanGaiLu(const TableKey& key) const { return GetInt(key, "ZhuanPanGaiLu"); }
};

} // namespace game
