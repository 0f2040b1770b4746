#include "game/model/TaskModel.h"

#include "game/config/TableError.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/model/PlayerModel.h"
#include "game/model/StoredValues.h"
#include "game/model/WeaponModel.h"
#include "game/model/WeaponModelTestSupport.h"
#include "support/Paths.h"
#include "support/ScriptedRandom.h"
#include "support/TestRuntime.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>

using engine::DateTime;
using engine::PlayerPrefs;
using game::Dispatcher;
using game::Task;
using game::TaskModel;
using game::WeaponModel;
using testing_support::ScriptedRandom;

namespace {

std::string TaskRow(int id, int adOrNo, int type, int completed, int rewardType, const std::string& rewardNum)
{
    const std::string n = std::to_string(id);
    return "[" + n + "]\nID=" + n + "\nTaskDes=\"task " + n + "\"\nTaskAdOrNo=" + std::to_string(adOrNo) +
           "\nTaskType=" + std::to_string(type) + "\nCompletedNum=" + std::to_string(completed) +
           "\nRewardType=" + std::to_string(rewardType) + "\nRewardNum=" + rewardNum + "\n";
}

// Day one: kill 10 (gold × 0.5), win once (5 diamonds), receive 10 diamonds (3.9 stamina). Day two: own gun 3
// (10 diamonds), own gun 6 (gold × 1.25), merge twice (2 stamina). Pools: plain 6 and 7, video 8 to 11.
const std::string kTasks =
    TaskRow(0, 0, 0, 10, 0, "0.5") + TaskRow(1, 0, 1, 1, 1, "5") + TaskRow(2, 0, 6, 10, 2, "3.9") +
    TaskRow(3, 0, 4, 3, 1, "10") + TaskRow(4, 0, 4, 6, 0, "1.25") + TaskRow(5, 0, 5, 2, 2, "2") +
    TaskRow(6, 0, 7, 1, 1, "1") + TaskRow(7, 0, 3, 5, 1, "1") + TaskRow(8, 1, 2, 1, 1, "1") +
    TaskRow(9, 1, 2, 2, 1, "1") + TaskRow(10, 1, 2, 3, 1, "1") + TaskRow(11, 1, 2, 4, 1, "1");

// Counts the events of some names for as long as it lives.
class EventCounter
{
public:
    explicit EventCounter(std::vector<std::string> names) : m_Names(std::move(names))
    {
        for (const std::string& name : m_Names) {
            Dispatcher::Instance().AddObserver(game::ObserverOwner(this), name,
                                               [this, name](game::EventPayload* p) {
                                                   ++m_Counts[name];
                                                   if (auto* log = dynamic_cast<game::DiamondLogArgs*>(p)) {
                                                       m_DiamondLog = *log;
                                                   }
                                                   if (auto* login = dynamic_cast<game::LoginArgs*>(p)) {
                                                       m_Login = *login;
                                                   }
                                               });
        }
    }
    ~EventCounter()
    {
        for (const std::string& name : m_Names) {
            Dispatcher::Instance().RemoveObserver(game::ObserverOwner(this), name);
        }
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int Count(const std::string& name) { return m_Counts[name]; }

    game::DiamondLogArgs m_DiamondLog;
    game::LoginArgs m_Login;

private:
    std::vector<std::string> m_Names;
    std::map<std::string, int> m_Counts;
};

std::vector<int> Progress(const TaskModel& model)
{
    std::vector<int> progress;
    for (const Task& task : model.ListTask()) {
        progress.push_back(task.CurCompeletedNum());
    }
    return progress;
}

// Each test plays starts of the game on a fresh store, with the fixture tables and a clock it sets.
class TaskModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Resources::AddMemoryFile("Datas/TaskConfig.txt", kTasks);
        engine::Resources::AddMemoryFile("Datas/WeaponData.txt", model_testing::WeaponTableText(12));
        SetDay(2024, 5, 1);
    }

    void TearDown() override
    {
        ResetModels();
        engine::Resources::Reset();
    }

    static void ResetModels()
    {
        TaskModel::ResetInstanceForTests();
        WeaponModel::ResetInstanceForTests();
        game::PlayerModel::ResetInstanceForTests();
    }

    void SetDay(int year, int month, int day)
    {
        m_Runtime.WallClock().SetLocal(DateTime(year, month, day, 10));
    }

    // A start of the game: every model loads again from the store.
    TaskModel& Start()
    {
        ResetModels();
        return TaskModel::Instance();
    }

    model_testing::ScopedMemoryStore m_Store;
    testing_support::TestRuntime m_Runtime;
};

} // namespace

TEST_F(TaskModelTest, FirstTwoDaysOfPlayHaveFixedTasks)
{
    // Days of play, not calendar days: 1 and 3 May are the first two.
    struct Case
    {
        int day;
        int expectedDay;
        std::string ids;
    };
    for (const Case& c :
         {Case{1, 1, "0,1,2"}, Case{1, 1, "0,1,2"}, Case{3, 2, "3,4,5"}, Case{3, 2, "3,4,5"}}) {
        SetDay(2024, 5, c.day);
        TaskModel& model = Start();
        EXPECT_EQ(model.Day(), c.expectedDay) << "on " << c.day << " May";
        EXPECT_EQ(model.TaskIds(), c.ids);
        EXPECT_EQ(model.ListTask().size(), 3u);
        EXPECT_EQ(model.CurrentDay(), "2024-05-0" + std::to_string(c.day));
        EXPECT_EQ(PlayerPrefs::GetString("TaskModel_lastDay"), model.CurrentDay());
        EXPECT_EQ(PlayerPrefs::GetString("TaskModel_taskIds"), c.ids);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("TaskModel_day"), 2);
}

TEST_F(TaskModelTest, LaterDaysDrawFromThePools)
{
    // The first draw (0..99) above 50 takes a plain task first; the others pick pool positions.
    const std::vector<std::pair<std::deque<int>, std::string>> cases = {
        {{51, 1, 0, 2}, "7,8,11"},
        {{99, 0, 3, 0}, "6,11,8"},
        {{50, 3, 0, 0}, "11,8,9"},
        {{0, 1, 1, 1}, "9,10,11"},
    };
    for (const auto& [draws, ids] : cases) {
        PlayerPrefs::SetInt("TaskModel_day", 2);
        PlayerPrefs::SetString("TaskModel_lastDay", "2024-04-30");
        m_Runtime->SetRandom(std::make_unique<ScriptedRandom>(draws));
        TaskModel& model = Start();
        EXPECT_EQ(model.TaskIds(), ids) << "draws starting " << draws.front();
        EXPECT_EQ(model.Day(), 3);
        EXPECT_EQ(model.ListTask()[0].TaskDes(), "task " + ids.substr(0, ids.find(',')));
    }
    // The same day keeps the drawn tasks.
    m_Runtime->SetRandom(std::make_unique<ScriptedRandom>(std::deque<int>{}));
    EXPECT_EQ(Start().TaskIds(), "9,10,11");
}

TEST_F(TaskModelTest, DrawFromTooSmallPoolsStoresNothing)
{
    // Plain task 6 and video tasks 7 and 8: three video tasks cannot be drawn.
    std::string tasks;
    for (int id = 0; id <= 8; ++id) {
        tasks += TaskRow(id, id >= 7 ? 1 : 0, 0, 1, 0, "1");
    }
    engine::Resources::AddMemoryFile("Datas/TaskConfig.txt", tasks);
    PlayerPrefs::SetInt("TaskModel_day", 2);
    PlayerPrefs::SetString("TaskModel_lastDay", "2024-04-30");
    m_Runtime->SetRandom(std::make_unique<ScriptedRandom>(std::deque<int>{10}));
    EXPECT_THROW(Start(), game::TableError);
    EXPECT_EQ(PlayerPrefs::GetInt("TaskModel_day"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("TaskModel_lastDay"), "2024-04-30");
}

TEST_F(TaskModelTest, ProgressStopsAtTheTargetWhileTheStoreCountsOn)
{
    TaskModel& model = Start();
    EventCounter events({"UI_Update_TaskRed"});
    model.Kill(4);
    EXPECT_FALSE(model.HasCompleted());
    model.Kill(8);
    model.VictoryOnce();
    model.HeChengOnce(); // no merge task today
    EXPECT_EQ(Progress(model), (std::vector<int>{10, 1, 0}));
    EXPECT_TRUE(model.HasCompleted());
    EXPECT_EQ(events.Count("UI_Update_TaskRed"), 2) << "once for each task whose reward starts waiting";
    EXPECT_EQ(PlayerPrefs::GetInt("2024-05-01m_CurCompeletedNum0"), 12);

    // After a restart the full count shows, and the task is still complete.
    TaskModel& again = Start();
    EXPECT_EQ(Progress(again), (std::vector<int>{12, 1, 0}));
    EXPECT_TRUE(again.ListTask()[0].IsComplete());
    EXPECT_TRUE(again.HasCompleted());

    // The next day starts with fresh tasks.
    SetDay(2024, 5, 2);
    EXPECT_FALSE(Start().HasCompleted());
}

TEST_F(TaskModelTest, GunTasksAreDoneByUnlockingTheirGun)
{
    SetDay(2024, 5, 1);
    Start();
    SetDay(2024, 5, 2);
    for (int id = 1; id <= 4; ++id) {
        WeaponModel::Instance().UnlockedCar(id);
    }
    TaskModel& model = Start();
    ASSERT_EQ(model.TaskIds(), "3,4,5");
    EXPECT_EQ(model.ListTask()[0].WeaponID(), 3);
    EXPECT_EQ(model.ListTask()[0].CompeletedNum(), 1);
    EXPECT_EQ(Progress(model), (std::vector<int>{1, 0, 0})) << "gun 3 was unlocked before the day began";
    EXPECT_TRUE(model.HasCompleted());

    model.UnlockedWeapon(5);
    EXPECT_EQ(Progress(model), (std::vector<int>{1, 0, 0}));
    model.UnlockedWeapon(6);
    model.UnlockedWeapon(6);
    EXPECT_EQ(Progress(model), (std::vector<int>{1, 1, 0}));
}

TEST_F(TaskModelTest, CollectingGrantsTheRewardOnce)
{
    TaskModel& model = Start();
    game::PlayerModel& player = game::PlayerModel::Instance();
    Task& gold = model.ListTask()[0];
    EXPECT_FALSE(model.Collect(gold)) << "not complete yet";

    model.Kill(10);
    // The gold follows the price of the next gun when collecting: 275 after one board purchase.
    WeaponModel::Instance().SetBuyTime(1);
    const game::Decimal before = player.Gold();
    EventCounter events({"UI_Update_TaskRed"});
    const auto reward = model.Collect(gold);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Gold.ToString(), "137.5");
    EXPECT_EQ(player.Gold() - before, reward->Gold);
    EXPECT_TRUE(gold.CurTaskGetGift());
    EXPECT_EQ(PlayerPrefs::GetString("2024-05-01m_CurTaskGetGift0"), "true");
    EXPECT_FALSE(model.HasCompleted());
    EXPECT_EQ(events.Count("UI_Update_TaskRed"), 1);

    EXPECT_FALSE(model.Collect(gold)) << "collected already";
    EXPECT_EQ(player.Gold() - before, reward->Gold);
    EXPECT_TRUE(Start().ListTask()[0].CurTaskGetGift());
}

TEST_F(TaskModelTest, CollectedDiamondsCountForTheDiamondTask)
{
    TaskModel& model = Start();
    game::PlayerModel& player = game::PlayerModel::Instance();
    model.VictoryOnce();
    model.Kill(10);
    const int diamonds = player.Diamond();
    EventCounter events({"UI_Update_TaskRed", "DiamondLog", "LOGIN"});

    const auto reward = model.Collect(model.ListTask()[1]);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Count, 5);
    EXPECT_EQ(player.Diamond(), diamonds + 5);
    EXPECT_EQ(model.ListTask()[2].CurCompeletedNum(), 5) << "the diamonds received advance task 2";
    EXPECT_EQ(events.Count("UI_Update_TaskRed"), 2) << "the gold task still waits";
    EXPECT_EQ(events.m_DiamondLog.type, 1);
    EXPECT_EQ(events.m_DiamondLog.sourceId, 7);
    EXPECT_EQ(events.m_DiamondLog.diamondNum, 5);
    EXPECT_EQ(events.m_Login.loginType, game::LoginType::TaskReward);
    EXPECT_EQ(events.m_Login.str, "1");

    model.AddDiamond(5);
    const int stamina = player.Stamina();
    const auto staminaReward = model.Collect(model.ListTask()[2]);
    ASSERT_TRUE(staminaReward);
    EXPECT_EQ(staminaReward->Count, 3) << "3.9 stamina is truncated";
    EXPECT_EQ(player.Stamina(), stamina + 3);
}

TEST_F(TaskModelTest, TaskWindowFirstClickIsStored)
{
    EXPECT_TRUE(Start().TaskModel_FristClick());
    Start().SetTaskModel_FristClick(false);
    EXPECT_FALSE(Start().TaskModel_FristClick());
    EXPECT_EQ(PlayerPrefs::GetString("TaskModel_FristClick"), "false");
}

TEST_F(TaskModelTest, UnknownTaskIdsGiveEmptyTasks)
{
    PlayerPrefs::SetInt("TaskModel_day", 3);
    PlayerPrefs::SetString("TaskModel_lastDay", "2024-05-01");
    PlayerPrefs::SetString("TaskModel_taskIds", "8,40,9");
    const TaskModel& model = Start();
    ASSERT_EQ(model.ListTask().size(), 3u);
    EXPECT_EQ(model.ListTask()[1].TaskDes(), "");
    EXPECT_EQ(model.ListTask()[1].CompeletedNum(), 0);
    EXPECT_EQ(model.ListTask()[1].RewardNum(), 0.0f);

    PlayerPrefs::SetString("TaskModel_taskIds", "8,x,9");
    EXPECT_THROW(Start(), game::StoredValueError);
    EXPECT_EQ(PlayerPrefs::GetString("TaskModel_taskIds"), "8,x,9");
}

TEST(TaskModel, ShippedTasksLoadAndDraw)
{
    model_testing::ScopedMemoryStore store;
    testing_support::TestRuntime runtime;
    engine::Resources::SetRoot(testing_support::AssetsDir());
    // Days one and two, then later days with draws down both branches.
    for (int day = 1; day <= 12; ++day) {
        runtime.WallClock().SetLocal(DateTime(2024, 6, day, 9));
        TaskModel::ResetInstanceForTests();
        WeaponModel::ResetInstanceForTests();
        const TaskModel& model = TaskModel::Instance();
        ASSERT_EQ(model.ListTask().size(), 3u) << "day " << day;
        for (const Task& task : model.ListTask()) {
            EXPECT_FALSE(task.TaskDes().empty()) << "task " << task.ID();
            EXPECT_GT(task.CompeletedNum(), 0) << "task " << task.ID();
        }
    }
    TaskModel::ResetInstanceForTests();
    WeaponModel::ResetInstanceForTests();
    engine::Resources::Reset();
}
