#include "game/config/Const.h"

#include "engine/assets/Resources.h"
#include "game/config/DefaultConfig.h"
#include "game/config/TableError.h"

#include <gtest/gtest.h>

using game::Const;
using game::DefaultConfig;

namespace {

class ConstDefaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Resources::Reset();
        Const::ResetToBuiltIn();
    }
    void TearDown() override
    {
        Const::ResetToBuiltIn();
        engine::Resources::Reset();
    }

    static DefaultConfig Table(const std::string& text)
    {
        engine::Resources::AddMemoryFile("Datas/DefaultConfig.txt", text);
        return DefaultConfig();
    }
};

const char* kFullTable = "[1]\n"
                         "ID=1\n"
                         "Default_Gold=2000\n"
                         "Default_Diamond=7\n"
                         "Default_Stamina=50\n"
                         "Default_RevertStamina=99\n"
                         "Default_RecoverTime=30\n"
                         "Default_OnceGameStamina=4\n"
                         "Default_Sensitivity=60\n"
                         "Default_AcceleratedRewardNun=3\n"
                         "Default_AcceleratedTime=120\n"
                         "Default_GiftBoxNum=5\n"
                         "Default_OfflineTime=600\n"
                         "Default_AdReward_Stamina=2\n";

} // namespace

TEST_F(ConstDefaults, BuiltInValuesWithoutTheTable)
{
    EXPECT_FALSE(Const::isInit);
    EXPECT_EQ(Const::Default_Gold, 1000);
    EXPECT_EQ(Const::Default_Diamond, 0);
    EXPECT_EQ(Const::Default_Stamina, 100);
    EXPECT_EQ(Const::Default_RevertStamina, 10);
    EXPECT_EQ(Const::Default_RecoverTime, 10);
    EXPECT_EQ(Const::Default_OnceGameStamina, 5);
    EXPECT_EQ(Const::Default_Sensitivity, 15);
    EXPECT_EQ(Const::Default_AcceleratedTime, 150);
    EXPECT_EQ(Const::Default_AcceleratedRewardNun, 6);
    EXPECT_EQ(Const::Default_GiftBoxNum, 6);
    EXPECT_EQ(Const::Default_OfflineTime, 300);
    EXPECT_EQ(Const::Default_AdReward_Stamina, 1);
    EXPECT_EQ(Const::show_reward_guntrail, "show_reward_guntrail ");
}

TEST_F(ConstDefaults, TheTableReplacesAllButTheStaminaThreshold)
{
    Const::ReadDefaultConfig(Table(kFullTable));
    EXPECT_TRUE(Const::isInit);
    EXPECT_EQ(Const::Default_Gold, 2000);
    EXPECT_EQ(Const::Default_Diamond, 7);
    EXPECT_EQ(Const::Default_Stamina, 50);
    EXPECT_EQ(Const::Default_RevertStamina, 10);
    EXPECT_EQ(Const::Default_RecoverTime, 30);
    EXPECT_EQ(Const::Default_OnceGameStamina, 4);
    EXPECT_EQ(Const::Default_Sensitivity, 60);
    EXPECT_EQ(Const::Default_AcceleratedRewardNun, 3);
    EXPECT_EQ(Const::Default_AcceleratedTime, 120);
    EXPECT_EQ(Const::Default_GiftBoxNum, 5);
    EXPECT_EQ(Const::Default_OfflineTime, 600);
    EXPECT_EQ(Const::Default_AdReward_Stamina, 2);
}

TEST_F(ConstDefaults, ABrokenTableChangesNothing)
{
    // The last column read is missing: everything read before it must not have been applied either.
    std::string text = kFullTable;
    text.erase(text.find("Default_AdReward_Stamina"));
    EXPECT_THROW(Const::ReadDefaultConfig(Table(text)), game::TableError);
    EXPECT_FALSE(Const::isInit);
    EXPECT_EQ(Const::Default_Gold, 1000);
    EXPECT_EQ(Const::Default_OfflineTime, 300);

    EXPECT_THROW(Const::ReadDefaultConfig(Table("[2]\nDefault_Gold=5\n")), game::TableError);
    EXPECT_EQ(Const::Default_Gold, 1000);
}

TEST_F(ConstDefaults, InitFromTableReadsThePackagedFile)
{
    engine::Resources::AddMemoryFile("Datas/DefaultConfig.txt", kFullTable);
    Const::InitFromTable();
    EXPECT_TRUE(Const::isInit);
    EXPECT_EQ(Const::Default_Gold, 2000);
}
