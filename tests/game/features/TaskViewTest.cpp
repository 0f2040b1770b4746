#include "game/features/TaskView.h"

#include "game/core/EventArgs.h"
#include "game/features/FeaturesTestSupport.h"
#include "game/features/TaskItem.h"
#include "game/model/PlayerModel.h"
#include "game/model/TaskModel.h"

#include <gtest/gtest.h>

using features_testing::FeaturesWorld;
using game::PlayerModel;
using game::TaskModel;
using game::TaskView;

namespace {

// The path of a part of row `i`.
std::string Row(int i, const std::string& path)
{
    return "TaskItem" + std::to_string(i) + "/" + path;
}

} // namespace

// The world's day-one tasks: kill 10, win 10, receive 10 diamonds; each pays 5 diamonds.
TEST(TaskView, EachTaskOfTheDayHasItsRowWithProgressAndReward)
{
    FeaturesWorld world;
    TaskModel::Instance().Kill(4);
    TaskView& view = world.Open<TaskView>("TaskView");
    world.Test().RunFor(0.6);
    ASSERT_EQ(view.Items().size(), 3u);
    EXPECT_EQ(FeaturesWorld::TextOf(view, Row(0, "txtDes")), "task 0");
    EXPECT_EQ(FeaturesWorld::TextOf(view, Row(0, "Bar/txtProgress")), "4/10");
    EXPECT_FLOAT_EQ(FeaturesWorld::PartAs<engine::Image>(view, Row(0, "Bar/imgBar")).FillAmount(), 0.4f);
    EXPECT_EQ(FeaturesWorld::TextOf(view, Row(1, "Bar/txtProgress")), "0/10");
    EXPECT_EQ(FeaturesWorld::TextOf(view, Row(2, "Reward/txtRewardNum")), "5");
    EXPECT_TRUE(FeaturesWorld::Shown(view, Row(2, "Reward/imgDiamond")));
    EXPECT_FALSE(FeaturesWorld::Shown(view, Row(2, "Reward/imgGold")));
    engine::Button& get = FeaturesWorld::ButtonAt(view, Row(0, "btnGet"));
    EXPECT_FALSE(get.Interactable()) << "an unfinished task cannot be collected";
    EXPECT_EQ(FeaturesWorld::SpriteOf(view, Row(0, "btnGet")), "button_gray");
}

TEST(TaskView, AFinishedTaskIsCollectedOnceAndTheRedDotFollows)
{
    FeaturesWorld world;
    player_testing::EventLog log;
    log.Watch("UI_Update_TaskRed");
    log.Watch<game::DiamondLogArgs>("DiamondLog");
    TaskModel::Instance().Kill(12);
    EXPECT_TRUE(TaskModel::Instance().HasCompleted());
    TaskView& view = world.Open<TaskView>("TaskView");
    log.Clear();
    const std::int32_t diamonds = PlayerModel::Instance().Diamond();
    engine::Button& get = FeaturesWorld::ButtonAt(view, Row(0, "btnGet"));
    ASSERT_TRUE(get.Interactable());

    world.Press(get);
    EXPECT_EQ(PlayerModel::Instance().Diamond(), diamonds + 5);
    EXPECT_TRUE(TaskModel::Instance().ListTask()[0].CurTaskGetGift());
    EXPECT_FALSE(TaskModel::Instance().HasCompleted());
    EXPECT_FALSE(FeaturesWorld::Shown(view, Row(0, "btnGet")));
    EXPECT_TRUE(FeaturesWorld::Shown(view, Row(0, "goGeted")));
    EXPECT_GE(log.Count("UI_Update_TaskRed"), 1u);
    ASSERT_EQ(log.Count("DiamondLog"), 1u);
    EXPECT_EQ(log.Payloads<game::DiamondLogArgs>("DiamondLog")[0].sourceId, 7);
    EXPECT_EQ(FeaturesWorld::TextOf(view, Row(2, "Bar/txtProgress")), "5/10")
        << "the collected diamonds count for the diamond task at once";
    world.Claim();

    // Five more diamonds finish the diamond task while the window is open: its grey button turns ready.
    EXPECT_EQ(FeaturesWorld::SpriteOf(view, Row(2, "btnGet")), "button_gray");
    TaskModel::Instance().AddDiamond(5);
    view.Refresh();
    EXPECT_TRUE(FeaturesWorld::ButtonAt(view, Row(2, "btnGet")).Interactable());
    EXPECT_EQ(FeaturesWorld::SpriteOf(view, Row(2, "btnGet")), "button_green");

    get.Press();
    TaskModel::Instance().ListTask()[0].SetCurTaskGetGift(true);
    view.Items()[0]->Collect();
    EXPECT_EQ(PlayerModel::Instance().Diamond(), diamonds + 5) << "collected once";
}

TEST(TaskView, TheBackButtonAndTheBackKeyCloseIt)
{
    FeaturesWorld world;
    TaskView& view = world.Open<TaskView>("TaskView");
    world.Press(FeaturesWorld::ButtonAt(view, "btnBack"));
    world.Test().Frame();
    EXPECT_FALSE(world.IsOpen("TaskView"));
    world.Open<TaskView>("TaskView");
    world.PressBack();
    world.Test().Frame();
    EXPECT_FALSE(world.IsOpen("TaskView"));
}

TEST(TaskView, AfterARestartTheRowReadsTheStoredCountAboveTheTarget)
{
    FeaturesWorld world;
    TaskModel::Instance().Kill(12);
    world.Models().Restart();
    TaskView& view = world.Open<TaskView>("TaskView");
    EXPECT_EQ(FeaturesWorld::TextOf(view, Row(0, "Bar/txtProgress")), "12/10");
    EXPECT_TRUE(FeaturesWorld::ButtonAt(view, Row(0, "btnGet")).Interactable());
}
