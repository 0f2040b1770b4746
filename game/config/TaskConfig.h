#pragma once

#include "game/config/BaseData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The daily tasks, rows "0" to GetDataNum() - 1 keyed by task id: 0 to 5 the fixed tasks of the first two
// days, 6 upward the random pools (plain when TaskAdOrNo is 0, video otherwise).
class TaskConfig : public BaseData
{
public:
    static constexpr std::string_view kFileName = "TaskConfig.txt";

    explicit TaskConfig(std::string_view fileName = kFileName) { InitData(fileName); }

    int32_t GetID(const TableKey& key) const { return GetInt(key, "ID"); }
    std::string GetTaskDes(const TableKey& key) const { return GetText(key, "TaskDes"); }
    int32_t GetTaskAdOrNo(const TableKey& key) const { return GetInt(key, "TaskAdOrNo"); }
    int32_t GetTaskType(const TableKey& key) const { return GetInt(key, "TaskType"); }
    int32_t GetCompletedNum(const TableKey& key) const { return GetInt(key, "CompletedNum"); }
    int32_t GetRewardType(const TableKey& key) const { return GetInt(key, "RewardType"); }
    float GetRewardNum(const TableKey& key) const { return GetFloat(key, "RewardNum"); }
};

} // namespace game
