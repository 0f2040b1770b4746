#include "game/model/TaskModel.h"

#include "engine/core/DateTime.h"
#include "engine/core/RandomSource.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/config/TableError.h"
#include "game/config/TaskConfig.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/PlayerModel.h"
#include "game/model/StoredValues.h"
#include "game/model/UtilTools.h"
#include "game/model/WeaponModel.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {

constexpr std::string_view kFirstClickKey = "TaskModel_FristClick";
constexpr std::string_view kLastDayKey = "TaskModel_lastDay";
constexpr std::string_view kDayKey = "TaskModel_day";
constexpr std::string_view kTaskIdsKey = "TaskModel_taskIds";
constexpr std::string_view kRedDotEvent = "UI_Update_TaskRed";

// Tasks below this id are the fixed sets of the first two days and never drawn.
constexpr int32_t kFirstPoolTask = 6;
constexpr int32_t kTasksPerDay = 3;
// A draw above this (of 0 to 99) takes one plain task and two video tasks.
constexpr int kPlainDrawAbove = 50;
// "DiamondLog": diamonds gained (type 1) from a task reward (source 7).
constexpr int32_t kDiamondGained = 1;
constexpr int32_t kTaskRewardSource = 7;

int32_t TakeRandom(std::vector<int32_t>& pool)
{
    const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
    const int32_t id = pool[static_cast<std::size_t>(index)];
    pool.erase(pool.begin() + index);
    return id;
}

} // namespace

TaskModel::TaskModel() : TaskModel(TaskConfig()) {}

TaskModel::TaskModel(const TaskConfig& table)
    : m_WatchVideoHook(WatchVideoSussList(), [this] { WatchVideoOnce(); })
{
    m_TaskModel_FristClick = StoredValues::GetBool(kFirstClickKey, true);
    m_CurrentDay = UtilTools::ToTimeYYYYMMDD(engine::DateTime::Now());
    m_LastDay = engine::PlayerPrefs::GetString(kLastDayKey, m_CurrentDay);
    m_Day = engine::PlayerPrefs::GetInt(kDayKey, 1);

    std::vector<int32_t> ids;
    if (m_LastDay != m_CurrentDay) {
        ids = m_Day + 1 == 2 ? std::vector<int32_t>{3, 4, 5} : NewDayTaskIds(table);
        m_Day += 1;
        engine::PlayerPrefs::SetInt(kDayKey, m_Day);
    } else {
        ids = m_Day == 1 ? std::vector<int32_t>{0, 1, 2} : StoredTaskIds();
    }
    engine::PlayerPrefs::SetString(kLastDayKey, m_CurrentDay);

    const int32_t maxWeapon = WeaponModel::Instance().GetUnlockedMaxWeapon();
    m_ListTask.reserve(ids.size());
    for (int32_t id : ids) {
        Task& task = m_ListTask.emplace_back(table, id, m_CurrentDay);
        if (task.TaskType() == Task::kTypeUnlockedWeapon && maxWeapon >= task.WeaponID()) {
            task.SetCurCompeletedNum(1);
        }
    }
    m_TaskIds = StoredValues::JoinInts(ids);
    engine::PlayerPrefs::SetString(kTaskIdsKey, m_TaskIds);
    m_HasCompleted = std::any_of(m_ListTask.begin(), m_ListTask.end(),
                                 [](const Task& task) { return task.CompleteAndNoGeted(); });
}

// Draws the tasks of a third or later day from the rows with id 6 and up: above 50 (of 0 to 99) one plain
// task, then two video tasks; otherwise three video tasks. A video task is never drawn twice.
std::vector<int32_t> TaskModel::NewDayTaskIds(const TaskConfig& table) const
{
    std::vector<int32_t> plain;
    std::vector<int32_t> video;
    for (int32_t id = kFirstPoolTask; id < table.GetDataNum(); ++id) {
        if (table.HasKey(id)) {
            (table.GetTaskAdOrNo(id) == 0 ? plain : video).push_back(id);
        }
    }
    const bool takePlain = engine::Random::Range(0, 100) > kPlainDrawAbove;
    const std::size_t videoNeeded = takePlain ? kTasksPerDay - 1 : kTasksPerDay;
    if (video.size() < videoNeeded || (takePlain && plain.empty())) {
        throw TableError(table.FileName() + ": the daily draw needs " + std::to_string(videoNeeded) +
                         " video tasks" + (takePlain ? " and a plain task" : "") +
                         " with id 6 or more; the table has " + std::to_string(video.size()) + " and " +
                         std::to_string(plain.size()));
    }
    std::vector<int32_t> ids;
    if (takePlain) {
        ids.push_back(
            plain[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(plain.size())))]);
    }
    while (ids.size() < static_cast<std::size_t>(kTasksPerDay)) {
        ids.push_back(TakeRandom(video));
    }
    return ids;
}

std::vector<int32_t> TaskModel::StoredTaskIds() const
{
    const std::string text = engine::PlayerPrefs::GetString(kTaskIdsKey, "");
    auto ids = StoredValues::SplitInts(text);
    if (!ids) {
        StoredValues::FailUnreadable(kTaskIdsKey, text, "the day's task ids joined by \",\"");
    }
    return std::move(*ids);
}

void TaskModel::SetTaskModel_FristClick(bool firstClick)
{
    m_TaskModel_FristClick = firstClick;
    StoredValues::SetBool(kFirstClickKey, firstClick);
}

void TaskModel::AllTaskUpdate(int32_t type, int32_t n)
{
    bool becameComplete = false;
    for (Task& task : m_ListTask) {
        if (task.TaskType() != type) {
            continue;
        }
        const bool wasWaiting = task.CompleteAndNoGeted();
        task.AddProgress(n);
        if (task.CompleteAndNoGeted()) {
            m_HasCompleted = true;
            becameComplete = becameComplete || !wasWaiting;
        }
    }
    UpdateRedDot(becameComplete);
}

void TaskModel::UnlockedWeapon(int32_t id)
{
    bool becameComplete = false;
    for (Task& task : m_ListTask) {
        if (task.TaskType() != Task::kTypeUnlockedWeapon) {
            continue;
        }
        const bool wasWaiting = task.CompleteAndNoGeted();
        if (task.WeaponID() == id) {
            task.AddProgress(1);
        }
        if (task.CompleteAndNoGeted()) {
            m_HasCompleted = true;
            becameComplete = becameComplete || !wasWaiting;
        }
    }
    UpdateRedDot(becameComplete);
}

// A task whose reward now waits changes the board's red dot.
void TaskModel::UpdateRedDot(bool becameComplete)
{
    if (becameComplete) {
        Dispatcher::Instance().Notify(kRedDotEvent);
    }
}

std::optional<TaskModel::Reward> TaskModel::Collect(Task& task)
{
    if (!task.CompleteAndNoGeted()) {
        return std::nullopt;
    }
    task.SetCurTaskGetGift(true);
    m_HasCompleted = std::any_of(m_ListTask.begin(), m_ListTask.end(),
                                 [](const Task& other) { return other.CompleteAndNoGeted(); });
    if (m_HasCompleted) {
        Dispatcher::Instance().Notify(kRedDotEvent);
    }
    Dispatcher::Instance().Notify(kRedDotEvent);

    Reward reward;
    reward.RewardType = task.RewardType();
    if (task.RewardType() == Task::kRewardGold) {
        reward.Gold = task.GoldReward(WeaponModel::Instance().BuyGold());
    } else {
        reward.Count = task.RewardCount();
    }
    Grant(task, reward);
    return reward;
}

void TaskModel::Grant(const Task& task, const Reward& reward)
{
    PlayerModel& player = PlayerModel::Instance();
    switch (reward.RewardType) {
    case Task::kRewardGold:
        player.AddGold(reward.Gold);
        break;
    case Task::kRewardDiamond: {
        player.AddDiamond(reward.Count);
        DiamondLogArgs log;
        log.type = kDiamondGained;
        log.sourceId = kTaskRewardSource;
        log.diamondNum = reward.Count;
        Dispatcher::Instance().Notify(EventName::DiamondLog, log);
        LoginArgs login;
        login.loginType = LoginType::TaskReward;
        login.str = std::to_string(task.ID());
        Dispatcher::Instance().Notify(EventName::LOGIN, login);
        break;
    }
    case Task::kRewardStamina:
        player.AddStamina(reward.Count);
        break;
    default:
        break;
    }
}

} // namespace game
