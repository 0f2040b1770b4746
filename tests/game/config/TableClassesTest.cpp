#include "engine/assets/Resources.h"
#include "game/config/ActorData.h"
#include "game/config/DefaultConfig.h"
#include "game/config/GunData.h"
#include "game/config/LevelConfigData.h"
#include "game/config/ProductData.h"
#include "game/config/QZLevelData.h"
#include "game/config/TableError.h"
#include "game/config/TaskConfig.h"
#include "game/config/WeaponData.h"
#include "game/config/ZhuanPanConfig.h"
#include "game/core/Decimal.h"

#include <gtest/gtest.h>
#include <string>

// Each accessor reads its own column: the fixtures give every column a value no other column has.

namespace {

class TableClasses : public ::testing::Test
{
protected:
    void SetUp() override { engine::Resources::Reset(); }
    void TearDown() override { engine::Resources::Reset(); }

    template <class T> static T Load(const std::string& text)
    {
        engine::Resources::AddMemoryFile("Datas/Fixture.txt", text);
        return T("Fixture.txt");
    }
};

} // namespace

TEST_F(TableClasses, WeaponData)
{
    auto table = Load<game::WeaponData>(
        "[1]\nGunID=\"001\"\nWeaponName=\"Glock\"\nWeaponLevel=1\nGunModel=\"Gun_01\"\n"
        "Type=2\nDamage=15\nMagazineSize=12\nFiringRate=25\nAccuracy=80\n"
        "Price_Diamond=20\nAdd_Diamond=5\nInterval=2000\nSellGold=\"25\"\n"
        "OutPut_Gold=\"12.5\"\nOutput_Gold_Second=\"4\"\nPrice_Gold=\"1000\"\n"
        "ShowDamage=150\n");
    EXPECT_EQ(table.GetGunID(1), "001");
    EXPECT_EQ(table.GetWeaponName(1), "Glock");
    EXPECT_EQ(table.GetWeaponLevel(1), 1);
    EXPECT_EQ(table.GetGunModel(1), "Gun_01");
    EXPECT_EQ(table.GetType(1), 2);
    EXPECT_EQ(table.GetDamage(1), 15);
    EXPECT_EQ(table.GetMagazineSize(1), 12);
    EXPECT_EQ(table.GetFiringRate(1), 25);
    EXPECT_EQ(table.GetAccuracy(1), 80);
    EXPECT_EQ(table.GetPrice_Diamond(1), 20);
    EXPECT_EQ(table.GetAdd_Diamond(1), 5);
    EXPECT_EQ(table.GetInterval(1), 2000);
    EXPECT_EQ(table.GetSellGold(1), "25");
    EXPECT_EQ(game::Decimal::Parse(table.GetOutPut_Gold(1)), game::Decimal::Parse("12.5"));
    EXPECT_EQ(table.GetOutput_Gold_Second(1), "4");
    EXPECT_EQ(table.GetPrice_Gold(1), "1000");
    EXPECT_EQ(table.GetShowDamage(1), 150);
}

TEST_F(TableClasses, GunData)
{
    auto table = Load<game::GunData>("[101]\nGunID=\"101\"\nWeaponName=\"Enemy Pistol\"\nWeaponLevel=3\n"
                                     "GunModel=\"Gun_02\"\nType=1\nShootTime=1.25\nCombo=2\nDamage=6\n"
                                     "Magazine=10\nFireRate=8.5\nStability=0.4\n");
    EXPECT_EQ(table.GetGunID("101"), "101");
    EXPECT_EQ(table.GetWeaponName("101"), "Enemy Pistol");
    EXPECT_EQ(table.GetWeaponLevel("101"), 3);
    EXPECT_EQ(table.GetGunModel("101"), "Gun_02");
    EXPECT_EQ(table.GetType("101"), 1);
    EXPECT_FLOAT_EQ(table.GetShootTime("101"), 1.25F);
    EXPECT_EQ(table.GetCombo("101"), 2);
    EXPECT_EQ(table.GetDamage("101"), 6);
    EXPECT_EQ(table.GetMagazine("101"), 10);
    EXPECT_FLOAT_EQ(table.GetFireRate("101"), 8.5F);
    EXPECT_FLOAT_EQ(table.GetStability("101"), 0.4F);
}

TEST_F(TableClasses, ActorAndLevelTables)
{
    auto actors = Load<game::ActorData>("[1001]\nActorID=\"1001\"\nActorModel=1\nGunID=\"101\"\nBomb=0\n");
    EXPECT_EQ(actors.GetActorID("1001"), "1001");
    EXPECT_EQ(actors.GetActorModel("1001"), 1);
    EXPECT_EQ(actors.GetGunID("1001"), "101");
    EXPECT_EQ(actors.GetBomb("1001"), 0);

    auto levels = Load<game::LevelConfigData>("[10003]\nLevelID=\"10003\"\nMapID=\"002\"\nEnemyHP=60\n"
                                              "Recommend=3\nTryGun=6\nIsBoss=1\n");
    EXPECT_EQ(levels.GetLevelID(10003), "10003");
    EXPECT_EQ(levels.GetMapID(10003), "002");
    EXPECT_EQ(levels.GetEnemyHP(10003), 60);
    EXPECT_EQ(levels.GetRecommend(10003), 3);
    EXPECT_EQ(levels.GetTryGun(10003), 6);
    EXPECT_EQ(levels.GetIsBoss(10003), 1);

    auto script = Load<game::QZLevelData>("[4]\nID=\"4\"\nLevelID=\"10002\"\nRound=2\nOrder=3\n"
                                          "ActorID=\"player\"\nPathID=21\n");
    EXPECT_EQ(script.GetID(4), "4");
    EXPECT_EQ(script.GetLevelID(4), "10002");
    EXPECT_EQ(script.GetRound(4), 2);
    EXPECT_EQ(script.GetOrder(4), 3);
    EXPECT_EQ(script.GetActorID(4), "player");
    EXPECT_EQ(script.GetPathID(4), 21);
}

TEST_F(TableClasses, ShopTaskRouletteAndDefaults)
{
    auto products = Load<game::ProductData>(
        "[10001]\nId=10001\nIsRepeat=0\nT1_ProductName=\"p.t1\"\nT2_ProductName=\"p.t2\"\n"
        "T3_ProductName=\"p.t3\"\nT1_Amount=0.99\nT2_Amount=0.79\nT3_Amount=0.49\nReceiveType=1\n"
        "Gold_ReceiveNum=7\nDiamond_ReceiveNum=100\nStamina_ReceiveNum=9\nRemoveAds=1\nDiscount=\"+10%\"\n"
        "IconName=\"Diamond_1\"\n");
    EXPECT_EQ(products.GetId(10001), 10001);
    EXPECT_EQ(products.GetIsRepeat(10001), 0);
    EXPECT_EQ(products.GetT1_ProductName(10001), "p.t1");
    EXPECT_EQ(products.GetT2_ProductName(10001), "p.t2");
    EXPECT_EQ(products.GetT3_ProductName(10001), "p.t3");
    EXPECT_FLOAT_EQ(products.GetT1_Amount(10001), 0.99F);
    EXPECT_FLOAT_EQ(products.GetT2_Amount(10001), 0.79F);
    EXPECT_FLOAT_EQ(products.GetT3_Amount(10001), 0.49F);
    EXPECT_EQ(products.GetReceiveType(10001), 1);
    EXPECT_EQ(products.GetGold_ReceiveNum(10001), 7);
    EXPECT_EQ(products.GetDiamond_ReceiveNum(10001), 100);
    EXPECT_EQ(products.GetStamina_ReceiveNum(10001), 9);
    EXPECT_EQ(products.GetRemoveAds(10001), 1);
    EXPECT_EQ(products.GetDiscount(10001), "+10%");
    EXPECT_EQ(products.GetIconName(10001), "Diamond_1");

    auto tasks = Load<game::TaskConfig>("[5]\nID=5\nTaskDes=\"Own the LV.8 gun\"\nTaskAdOrNo=1\nTaskType=4\n"
                                        "CompletedNum=8\nRewardType=2\nRewardNum=1.5\n");
    EXPECT_EQ(tasks.GetID(5), 5);
    EXPECT_EQ(tasks.GetTaskDes(5), "Own the LV.8 gun");
    EXPECT_EQ(tasks.GetTaskAdOrNo(5), 1);
    EXPECT_EQ(tasks.GetTaskType(5), 4);
    EXPECT_EQ(tasks.GetCompletedNum(5), 8);
    EXPECT_EQ(tasks.GetRewardType(5), 2);
    EXPECT_FLOAT_EQ(tasks.GetRewardNum(5), 1.5F);

    auto slots = Load<game::ZhuanPanConfig>("[0]\nID=0\nZhaunPanRewardType=3\nZhuanPanRewardNum=10\n"
                                            "ZhuanPanGaiLu=22\n");
    EXPECT_EQ(slots.GetID(0), 0);
    EXPECT_EQ(slots.GetZhaunPanRewardType(0), 3);
    EXPECT_EQ(slots.GetZhuanPanRewardNum(0), 10);
    EXPECT_EQ(slots.GetZhuanPanGaiLu(0), 22);

    auto defaults = Load<game::DefaultConfig>("[1]\nID=1\nDefault_RevertStamina=12\n");
    EXPECT_EQ(defaults.GetID(1), 1);
    EXPECT_EQ(defaults.GetDefault_RevertStamina(1), 12);
}

TEST_F(TableClasses, ConstructorsReadTheirOwnFileByDefault)
{
    engine::Resources::AddMemoryFile("Datas/ZhuanPanConfig.txt", "[0]\nID=0\n[1]\nID=1\n");
    EXPECT_EQ(game::ZhuanPanConfig().GetDataNum(), 2);
    EXPECT_THROW(game::TaskConfig(), game::TableError);
}
