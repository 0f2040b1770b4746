#pragma once

#include "game/config/BaseData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// One row per shooting level, keyed by the level id ("10001", "10002", ... consecutive): the map, the
// enemies' hit points, the recommended gun level, the gun offered for a try and whether it is a boss level.
class LevelConfigData : public BaseData
{
public:
    static constexpr std::string_view kFileName = "LevelConfigData.txt";

    explicit LevelConfigData(std::string_view fileName = kFileName) { InitData(fileName); }

    std::string GetLevelID(const TableKey& key) const { return GetText(key, "LevelID"); }
    std::string GetMapID(const TableKey& key) const { return GetText(key, "MapID"); }
    int32_t GetEnemyHP(const TableKey& key) const { return GetInt(key, "EnemyHP"); }
    int32_t GetRecommend(const TableKey& key) const { return GetInt(key, "Recommend"); }
    int32_t GetTryGun(const TableKey& key) const { return GetInt(key, "TryGun"); }
    int32_t GetIsBoss(const TableKey& key) const { return GetInt(key, "IsBoss"); }
};

} // namespace game
