#include "game/model/Task.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/config/TaskConfig.h"
#include "game/model/StoredValues.h"

#include <algorithm>

namespace game {

Task::Task(const TaskConfig& table, int32_t id, std::string day) : m_ID(id), m_CurrentDay(std::move(day))
{
    m_CurCompeletedNum = engine::PlayerPrefs::GetInt(ProgressKey(), 0);
    m_CurTaskGetGift = StoredValues::GetBool(CollectedKey(), false);
    if (!table.HasKey(id)) {
        return;
    }
    m_TaskDes = table.GetTaskDes(id);
    m_TaskAdOrNo = table.GetTaskAdOrNo(id);
    m_TaskType = table.GetTaskType(id);
    m_CompeletedNum = table.GetCompletedNum(id);
    m_RewardType = table.GetRewardType(id);
    m_RewardNum = table.GetRewardNum(id);
    if (m_TaskType == kTypeUnlockedWeapon) {
        m_WeaponID = m_CompeletedNum;
        m_CompeletedNum = 1;
    }
}

std::string Task::ProgressKey() const
{
    return StoredValues::DailyKey(m_CurrentDay, "m_CurCompeletedNum" + std::to_string(m_ID));
}

std::string Task::CollectedKey() const
{
    return StoredValues::DailyKey(m_CurrentDay, "m_CurTaskGetGift" + std::to_string(m_ID));
}

void Task::SetCurCompeletedNum(int32_t progress)
{
    m_CurCompeletedNum = progress;
    engine::PlayerPrefs::SetInt(ProgressKey(), progress);
}

void Task::AddProgress(int32_t n)
{
    const int32_t progress = m_CurCompeletedNum + n;
    engine::PlayerPrefs::SetInt(ProgressKey(), progress);
    m_CurCompeletedNum = std::min(m_CompeletedNum, progress);
}

void Task::SetCurTaskGetGift(bool collected)
{
    m_CurTaskGetGift = collected;
    StoredValues::SetBool(CollectedKey(), collected);
}

Decimal Task::GoldReward(const Decimal& nextGunPrice) const
{
    return nextGunPrice * Decimal(m_RewardNum * 100.0f) / 100;
}

} // namespace game
