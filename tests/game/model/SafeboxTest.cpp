#include "game/model/Safebox.h"

#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/PlayerModel.h"
#include "game/model/PlayerModelTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::PlayerPrefs;
using game::PlayerModel;
using game::Safebox;
using player_testing::EventLog;
using player_testing::ModelWorld;

namespace {

Safebox& BoxWith(std::int32_t diamonds, std::int32_t stage)
{
    Safebox& box = PlayerModel::Instance().Safebox();
    box.SetLocked(false);
    box.SetDiamond(diamonds);
    box.SetSafeBoxTYPE(stage);
    return box;
}

} // namespace

TEST(Safebox, TheBoxSurvivesACloseAndReopenOfTheStoreFile)
{
    testing_support::TempFolder folder;
    ModelWorld world;
    const auto path = folder.Path() / "prefs.db";
    world.RestartOnStoreFile(path);
    Safebox& box = BoxWith(425, 3);
    box.SetVanishTime(DateTime(2024, 5, 3, 9, 30, 0));

    world.RestartOnStoreFile(path);
    EXPECT_EQ(PlayerPrefs::GetString("m_Locked_Safebox"), "false");
    EXPECT_EQ(PlayerPrefs::GetInt("m_Diamond_Safebox"), 425);
    EXPECT_EQ(PlayerPrefs::GetInt("m_SafeBoxTYPE"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("m_VanishTime"), "2024-05-03 09:30:00");
    const Safebox& reopened = PlayerModel::Instance().Safebox();
    EXPECT_FALSE(reopened.Locked());
    EXPECT_EQ(reopened.Diamond(), 425);
    EXPECT_EQ(reopened.SafeBoxTYPE(), 3);
    EXPECT_EQ(reopened.VanishTime(), DateTime(2024, 5, 3, 9, 30, 0));
    EXPECT_TRUE(reopened.CanBuy());
    EXPECT_FALSE(reopened.IsMax());
}

TEST(Safebox, AWonLevelDropsDiamondsUpToTheCapacity)
{
    struct Case
    {
        std::int32_t diamonds, stage;
        std::int32_t diamondsAfter, stageAfter;
    };
    const Case cases[] = {
        {150, 1, 175, 1}, {175, 2, 200, 2}, {325, 2, 350, 3}, {340, 2, 365, 3},
        {550, 3, 575, 4}, {560, 3, 575, 4}, {575, 4, 575, 4}, {600, 3, 600, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diamonds << " diamonds at stage " << c.stage);
        ModelWorld world;
        Safebox& box = BoxWith(c.diamonds, c.stage);
        box.SetVanishTime(DateTime(2024, 1, 1));
        box.SaveDiamond();
        EXPECT_EQ(box.Diamond(), c.diamondsAfter);
        EXPECT_EQ(box.SafeBoxTYPE(), c.stageAfter);
        const bool filledNow = c.diamonds < 575 && c.diamondsAfter == 575;
        EXPECT_EQ(box.VanishTime(), filledNow ? DateTime(2024, 5, 3, 12, 0, 0) : DateTime(2024, 1, 1))
            << "the 48-hour countdown starts only when the box fills";
    }
}

TEST(Safebox, UnlockingResetsOnlyALockedBox)
{
    ModelWorld world;
    Safebox& box = PlayerModel::Instance().Safebox();
    box.SetDiamond(400);
    EXPECT_TRUE(box.Unlock());
    EXPECT_FALSE(box.Locked());
    EXPECT_EQ(box.Diamond(), 150);
    EXPECT_EQ(box.SafeBoxTYPE(), 1);
    box.SaveDiamond();
    EXPECT_FALSE(box.Unlock());
    EXPECT_EQ(box.Diamond(), 175);
}

TEST(Safebox, AFullBoxExpiresOnceNoWholeMinuteIsLeft)
{
    ModelWorld world;
    Safebox& box = BoxWith(550, 3);
    box.SaveDiamond();
    EXPECT_EQ(box.CountdownText(), "48:00");
    EXPECT_FALSE(box.CheckExpiry());

    world.Clock().Advance(47 * 3600 + 58 * 60 + 30);
    EXPECT_EQ(box.RemainingMinutes(), 1);
    EXPECT_EQ(box.CountdownText(), "00:01");
    EXPECT_FALSE(box.CheckExpiry());
    world.Clock().Advance(31);
    EXPECT_EQ(box.RemainingMinutes(), 0) << "59 seconds left read 0 minutes";
    EXPECT_TRUE(box.CheckExpiry());
    EXPECT_EQ(box.SafeBoxTYPE(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("m_SafeBoxTYPE"), 5);
    EXPECT_FALSE(box.CheckExpiry()) << "only a full box at stage 4 expires";

    world.Clock().Advance(3600);
    EXPECT_EQ(box.CountdownText(), "00:00");
    box.SetSafeBoxTYPE(3);
    EXPECT_FALSE(box.CheckExpiry());
}

TEST(Safebox, APurchasePaysTheDiamondsOutAndLocksTheReset)
{
    ModelWorld world;
    EventLog events;
    events.Watch("UI_Update_SafeBox");
    events.Watch<game::DiamondLogArgs>(game::EventName::DiamondLog);
    events.Watch<game::SafeBoxLogArgs>(game::EventName::SafeBoxLog);
    events.Watch<game::StoreArgs>(game::EventName::ShopLog);
    PlayerModel::Instance().SetDiamond(10);
    Safebox& box = BoxWith(400, 3);

    box.PurchaseStarted(1);
    EXPECT_EQ(box.Purchased(1), 400);
    EXPECT_EQ(PlayerModel::Instance().Diamond(), 410);
    EXPECT_TRUE(box.Locked());
    EXPECT_EQ(box.Diamond(), 150);
    EXPECT_EQ(box.SafeBoxTYPE(), 1);

    EXPECT_EQ(events.Names(), (std::vector<std::string>{"SafeBoxLog", "UI_Update_SafeBox", "DiamondLog",
                                                        "SafeBoxLog", "ShopLog"}));
    const auto boxLogs = events.Payloads<game::SafeBoxLogArgs>(game::EventName::SafeBoxLog);
    EXPECT_EQ(boxLogs[0].type, 2);
    EXPECT_EQ(boxLogs[0].state, 1);
    EXPECT_EQ(boxLogs[0].diamondNum, 400);
    EXPECT_EQ(boxLogs[1].type, 3);
    EXPECT_EQ(boxLogs[1].diamondNum, 150);
    const auto diamondLog = events.Payloads<game::DiamondLogArgs>(game::EventName::DiamondLog).at(0);
    EXPECT_EQ(diamondLog.type, 1);
    EXPECT_EQ(diamondLog.sourceId, 3);
    EXPECT_EQ(diamondLog.diamondNum, 150);
    const auto shopLog = events.Payloads<game::StoreArgs>(game::EventName::ShopLog).at(0);
    EXPECT_EQ(shopLog.shopId, 100);
    EXPECT_FLOAT_EQ(shopLog.amount, 2.99f);
}

TEST(Safebox, TheEndOfALastChanceLocksTheBox)
{
    ModelWorld world;
    EventLog events;
    events.Watch("SafeboxResetBox");
    Safebox& box = BoxWith(575, 5);
    box.ResetBox(); // given up
    box.EndLastChance();
    EXPECT_TRUE(box.Locked());
    EXPECT_EQ(box.Diamond(), 150);
    EXPECT_EQ(box.SafeBoxTYPE(), 1);
    EXPECT_EQ(events.Count("SafeboxResetBox"), 1u);
}

TEST(Safebox, TheProductAndItsLabelFollowTheShopTier)
{
    EXPECT_EQ(Safebox::ProductId("1"), "com.brasswolf.shootgame.qz2.99");
    EXPECT_EQ(Safebox::PriceLabel("1"), "Open $ 2.99");
    EXPECT_EQ(Safebox::ProductId("2"), "com.brasswolf.shootgame.qz1.99_3");
    EXPECT_EQ(Safebox::PriceLabel(""), "Open $ 1.99");
}
