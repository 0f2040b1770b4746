#include "engine/ui/Text.h"
#include "game/board/BoardTestSupport.h"
#include "game/board/ReminderWindow.h"
#include "game/board/WindowsView.h"
#include "game/core/EventArgs.h"
#include "game/model/LevelModel.h"
#include "game/ui/UIMgr.h"

#include <gmock/gmock.h>

namespace {

using board_test::BoardWorld;
using ::testing::Contains;

std::string TextOf(const std::string& path)
{
    engine::Ref<engine::GameObject> object = engine::GameObject::Find(path);
    EXPECT_TRUE(object) << path;
    return object ? object->GetComponent<engine::Text>()->text() : std::string();
}

bool Shown(const std::string& path)
{
    engine::Ref<engine::GameObject> object = engine::GameObject::Find(path);
    return object && object->ActiveSelf();
}

TEST(WindowsView, ShowsEachKindOfRewardWithItsOwnPictureAndCount)
{
    struct Case
    {
        game::AssetTypes type;
        std::string num;
        const char* picture;
    };
    const std::vector<Case> cases = {
        {game::AssetTypes::Diamond, "X 5", "imgRewardDiamond"},
        {game::AssetTypes::Stamina, "X 5", "imgRewardTili"},
        {game::AssetTypes::Box, "X 6", "imgRewardBox"},
        {game::AssetTypes::Gun, "LV. 5 X3", "imgRewardQiang"},
        {game::AssetTypes::Gold, "+1.2k", "imgCoins"},
        {game::AssetTypes::Gift, "", "imgRewardGift"},
    };
    for (const Case& c : cases) {
        BoardWorld board({1});
        board.Load();
        engine::Ref<game::UIBase> window =
            game::UIMgr::Instance().LoadUIByName("WindowsView", nullptr, false);
        ASSERT_TRUE(window);
        game::AssetChangeArgs args;
        args.m_AssetTypes = c.type;
        args.m_ChangeNuml = 5;
        args.intValue = 5;
        args.showNum = "1.2k";
        args.diamond = 30;
        args.stamina = 2;
        bool closed = false;
        args.closeAction = [&closed] {
            closed = true;
        };
        window->Show(game::UIArg(args));
        for (const char* picture : {"imgRewardDiamond", "imgRewardTili", "imgRewardBox", "imgRewardQiang",
                                    "imgCoins", "imgRewardGift"}) {
            EXPECT_EQ(Shown(std::string("WindowsView/Panel/") + picture), std::string(picture) == c.picture)
                << picture << " for type " << static_cast<int>(c.type);
        }
        if (c.type == game::AssetTypes::Gift) {
            EXPECT_FALSE(Shown("WindowsView/Panel/txtNum"));
            EXPECT_EQ(TextOf("WindowsView/Panel/imgRewardGift/Reward_Diamond/txtDiamond"), "X 30");
            EXPECT_EQ(TextOf("WindowsView/Panel/imgRewardGift/Reward_Stemina/txtStemina"), "X 2");
        } else {
            EXPECT_EQ(TextOf("WindowsView/Panel/txtNum"), c.num);
        }
        board.World().Press("WindowsView/Panel/btnClaim");
        EXPECT_TRUE(closed);
        EXPECT_THAT(game::UIMgr::Instance().WindowNames(), ::testing::Not(Contains("WindowsView")));
    }
}

TEST(WindowsView, RefusesAShowWithoutItsPayload)
{
    BoardWorld board({1});
    board.Load();
    engine::Ref<game::UIBase> window = game::UIMgr::Instance().LoadUIByName("WindowsView", nullptr, false);
    ASSERT_TRUE(window);
    EXPECT_THROW(window->Show(game::UIArg(3)), game::UIArgError);
}

TEST(ReminderWindow, AfterTwoLostLevelsTheBoardOffersTheBoostThenTheSupplyBoxInTurns)
{
    BoardWorld board({5});
    game::LevelModel::Instance().loseNum = 2;
    board.Load();
    board.Test().RunFrames(2);
    ASSERT_THAT(game::UIMgr::Instance().WindowNames(), Contains("ReminderWindow"));
    EXPECT_EQ(TextOf("ReminderWindow/Panel/Title/txtTitle"), "SPEED x3");
    EXPECT_TRUE(Shown("ReminderWindow/Panel/Image/AddSpeed"));
    EXPECT_FALSE(Shown("ReminderWindow/Panel/Image/Box"));
    EXPECT_EQ(game::GameManager::Instance().showSpeedOrBox, 1);
    board.World().Press("ReminderWindow/Panel/btnClose");
    EXPECT_THAT(game::UIMgr::Instance().WindowNames(), ::testing::Not(Contains("ReminderWindow")));
    EXPECT_GT(game::GameManager::Instance().showReminderTime, 0.0f) << "the pause between reminders starts";

    engine::Ref<game::UIBase> box = game::UIMgr::Instance().LoadUIByName("ReminderWindow", nullptr, false);
    box->Show(game::UIArg(1));
    EXPECT_EQ(box.As<game::ReminderWindow>()->PlacementName(), "reward_failsupplybox");
}

} // namespace
