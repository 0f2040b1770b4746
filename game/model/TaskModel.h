#pragma once

#include "game/core/Decimal.h"
#include "game/core/Singleton.h"
#include "game/core/WatchVideoHook.h"
#include "game/model/Task.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class TaskConfig;

// The three daily tasks and their progress. The tasks are fixed when the model is first used: tasks 0, 1, 2
// on the first day the game is started, 3, 4, 5 on the second, and from the third such day three drawn from
// the tasks with id 6 and up (one plain and two video tasks, or three video tasks). Play reports progress
// through the entry points below; a complete task's reward is collected once.
class TaskModel : public Singleton<TaskModel>
{
public:
    // What collecting a task granted: a gold amount, or a count of diamonds or stamina.
    struct Reward
    {
        int32_t RewardType = Task::kRewardGold;
        Decimal Gold;
        int32_t Count = 0;
    };

    // The day's tasks from "TaskConfig.txt".
    TaskModel();
    // The day's tasks from `table`, with today from the wall clock and the draws from the engine's random
    // source. A draw from pools that are too small raises TableError before anything is stored; a stored
    // list of today's ids that does not read as integers raises std::runtime_error naming the key.
    explicit TaskModel(const TaskConfig& table);

    // Today as "yyyy-MM-dd", the day the tasks and their progress belong to.
    const std::string& CurrentDay() const { return m_CurrentDay; }
    // The day on which the tasks were set up before this run.
    const std::string& LastDay() const { return m_LastDay; }
    // The number of distinct days on which the game was started.
    int32_t Day() const { return m_Day; }
    // Today's task ids joined by ",".
    const std::string& TaskIds() const { return m_TaskIds; }
    const std::vector<Task>& ListTask() const { return m_ListTask; }
    std::vector<Task>& ListTask() { return m_ListTask; }
    // Some task is complete and its reward not collected: the board shows its red dot.
    bool HasCompleted() const { return m_HasCompleted; }

    // The task window has never been opened (stored under "TaskModel_FristClick").
    bool TaskModel_FristClick() const { return m_TaskModel_FristClick; }
    void SetTaskModel_FristClick(bool firstClick);

    // Adds `n` to every task of `type`.
    void AllTaskUpdate(int32_t type, int32_t n);
    void Kill(int32_t n) { AllTaskUpdate(Task::kTypeKill, n); }
    void VictoryOnce() { AllTaskUpdate(Task::kTypeVictory, 1); }
    void WatchVideoOnce() { AllTaskUpdate(Task::kTypeWatchVideo, 1); }
    void HeadShoot(int32_t n) { AllTaskUpdate(Task::kTypeHeadShoot, n); }
    // Gun `id` was unlocked: the gun tasks for that gun are done.
    void UnlockedWeapon(int32_t id);
    void HeChengOnce() { AllTaskUpdate(Task::kTypeHeCheng, 1); }
    void AddDiamond(int32_t n) { AllTaskUpdate(Task::kTypeAddDiamond, n); }
    void ZhuanPanOnce() { AllTaskUpdate(Task::kTypeZhuanPan, 1); }

    // Collects the reward of task `task` (one of ListTask): marks it collected (stored), refreshes the red
    // dot
    // ("UI_Update_TaskRed"), and grants the reward to the player. Gold is the board's price of the next gun
    // at this moment times the task's amount; diamonds are also reported ("DiamondLog", and "LOGIN" with the
    // task id). Nothing happens, and nothing is returned, for a task that is not complete or was collected.
    std::optional<Reward> Collect(Task& task);

private:
    std::vector<int32_t> NewDayTaskIds(const TaskConfig& table) const;
    std::vector<int32_t> StoredTaskIds() const;
    void UpdateRedDot(bool becameComplete);
    void Grant(const Task& task, const Reward& reward);

    std::string m_CurrentDay;
    std::string m_LastDay;
    int32_t m_Day = 1;
    std::string m_TaskIds;
    std::vector<Task> m_ListTask;
    bool m_HasCompleted = false;
    bool m_TaskModel_FristClick = true;
    // Counts every rewarded video that ends with its reward.
    WatchVideoHook m_WatchVideoHook;
};

} // namespace game
