#pragma once

#include "game/core/Decimal.h"

#include <cstdint>
#include <string>

namespace game {

class TaskConfig;

// One daily task: its row of "TaskConfig.txt" and the progress and collected flag of the day it belongs to,
// stored under that day's text followed by "m_CurCompeletedNum" or "m_CurTaskGetGift" and the task id.
class Task
{
public:
    // What advances a task ("TaskType").
    static constexpr int32_t kTypeKill = 0;
    static constexpr int32_t kTypeVictory = 1;
    static constexpr int32_t kTypeWatchVideo = 2;
    static constexpr int32_t kTypeHeadShoot = 3;
    static constexpr int32_t kTypeUnlockedWeapon = 4; // own a gun: the target is 1, the gun id "CompletedNum"
    static constexpr int32_t kTypeHeCheng = 5;        // merges
    static constexpr int32_t kTypeAddDiamond = 6;
    static constexpr int32_t kTypeZhuanPan = 7; // roulette spins

    // What the reward is ("RewardType").
    static constexpr int32_t kRewardGold = 0;
    static constexpr int32_t kRewardDiamond = 1;
    static constexpr int32_t kRewardStamina = 2;

    // Task `id` of day `day` ("yyyy-MM-dd"): its stored progress and collected flag, and its row of `table`.
    // An id the table lacks gives a task without text and with zero target and reward.
    Task(const TaskConfig& table, int32_t id, std::string day);

    int32_t ID() const { return m_ID; }
    const std::string& TaskDes() const { return m_TaskDes; }
    int32_t TaskAdOrNo() const { return m_TaskAdOrNo; }
    int32_t TaskType() const { return m_TaskType; }
    // The gun to own, for a gun task.
    int32_t WeaponID() const { return m_WeaponID; }
    // The target count.
    int32_t CompeletedNum() const { return m_CompeletedNum; }
    int32_t RewardType() const { return m_RewardType; }
    float RewardNum() const { return m_RewardNum; }
    const std::string& CurrentDay() const { return m_CurrentDay; }

    // The progress: never above the target in memory, while the store keeps the full count.
    int32_t CurCompeletedNum() const { return m_CurCompeletedNum; }
    // Sets the progress (stored).
    void SetCurCompeletedNum(int32_t progress);
    // Adds `n`: the store receives the progress plus `n`, memory the same limited to the target.
    void AddProgress(int32_t n);

    // The reward has been collected.
    bool CurTaskGetGift() const { return m_CurTaskGetGift; }
    void SetCurTaskGetGift(bool collected);

    bool IsComplete() const { return m_CurCompeletedNum >= m_CompeletedNum; }
    // Complete, with the reward still waiting.
    bool CompleteAndNoGeted() const { return IsComplete() && !m_CurTaskGetGift; }

    // A gold reward at `nextGunPrice` (the board's price of the next gun): the price times "RewardNum".
    Decimal GoldReward(const Decimal& nextGunPrice) const;
    // A diamond or stamina reward: "RewardNum" truncated.
    int32_t RewardCount() const { return static_cast<int32_t>(m_RewardNum); }

private:
    std::string ProgressKey() const;
    std::string CollectedKey() const;

    int32_t m_ID = 0;
    std::string m_TaskDes;
    int32_t m_TaskAdOrNo = 0;
    int32_t m_TaskType = 0;
    int32_t m_WeaponID = 0;
    int32_t m_CompeletedNum = 0;
    int32_t m_RewardType = 0;
    float m_RewardNum = 0.0f;
    int32_t m_CurCompeletedNum = 0;
    bool m_CurTaskGetGift = false;
    std::string m_CurrentDay;
};

} // namespace game
