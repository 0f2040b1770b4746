#pragma once

#include "game/config/BaseData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The start-up defaults, read from row "1" into `Const` by the login and main-menu scenes.
class DefaultConfig : public BaseData
{
public:
    static constexpr std::string_view kFileName = "DefaultConfig.txt";

    explicit DefaultConfig(std::string_view fileName = kFileName) { InitData(fileName); }

    int32_t GetID(const TableKey& key) const { return GetInt(key, "ID"); }
    int32_t GetDefault_Gold(const TableKey& key) const { return GetInt(key, "Default_Gold"); }
    int32_t GetDefault_Diamond(const TableKey& key) const { return GetInt(key, "Default_Diamond"); }
    int32_t GetDefault_Stamina(const TableKey& key) const { return GetInt(key, "Default_Stamina"); }
    int32_t GetDefault_RevertStamina(const TableKey& key) const
    {
        return GetInt(key, "Default_RevertStamina");
    }
    int32_t GetDefault_RecoverTime(const TableKey& key) const { return GetInt(key, "Default_RecoverTime"); }
    int32_t GetDefault_OnceGameStamina(const TableKey& key) const
    {
        return GetInt(key, "Default_OnceGameStamina");
    }
    int32_t GetDefault_Sensitivity(const TableKey& key) const { return GetInt(key, "Default_Sensitivity"); }
    int32_t GetDefault_AcceleratedRewardNun(const TableKey& key) const
    {
        return GetInt(key, "Default_AcceleratedRewardNun");
    }
    int32_t GetDefault_AcceleratedTime(const TableKey& key) const
    {
        return GetInt(key, "Default_AcceleratedTime");
    }
    int32_t GetDefault_GiftBoxNum(const TableKey& key) const { return GetInt(key, "Default_GiftBoxNum"); }
    int32_t GetDefault_OfflineTime(const TableKey& key) const { return GetInt(key, "Default_OfflineTime"); }
    int32_t GetDefault_AdReward_Stamina(const TableKey& key) const
    {
        return GetInt(key, "Default_AdReward_Stamina");
    }
};

} // namespace game
