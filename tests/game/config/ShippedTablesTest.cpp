#include "engine/assets/Resources.h"
#include "game/config/ActorData.h"
#include "game/config/Const.h"
#include "game/config/DefaultConfig.h"
#include "game/config/GunData.h"
#include "game/config/LevelConfigData.h"
#include "game/config/ProductData.h"
#include "game/config/QZLevelData.h"
#include "game/config/TaskConfig.h"
#include "game/config/WeaponData.h"
#include "game/config/ZhuanPanConfig.h"
#include "game/core/Decimal.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

// The tables that ship in assets/Datas: they load, their keys follow the conventions the models count by,
// and their cross references (guns, actors, maps, path points) all resolve.

using game::Decimal;

namespace {

constexpr int kFirstLevel = 10001;

class ShippedTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Resources::Reset();
        engine::Resources::SetRoot(testing_support::AssetsDir());
    }
    void TearDown() override
    {
        game::Const::ResetToBuiltIn();
        engine::Resources::Reset();
    }

    // Path point names of every map, as the map builder is to make them.
    static std::map<std::string, std::set<std::string>> MapPoints()
    {
        auto json = nlohmann::json::parse(
            testing_support::ReadBytes(testing_support::AssetsDir() + "/Datas/MapPaths.json"));
        std::map<std::string, std::set<std::string>> maps;
        for (const auto& [map, points] : json.items()) {
            for (const auto& [name, position] : points.items()) {
                EXPECT_EQ(position.size(), 3U) << map << " " << name;
                maps[map].insert(name);
            }
        }
        return maps;
    }
};

Decimal Money(const std::string& text)
{
    return Decimal::Parse(text);
}

struct ScriptRow
{
    int key = 0;
    int round = 0;
    int order = 0;
    std::string actor;
    int path = 0;
};

// The rows of each level, in file order; a level whose rows are split gets its rows reported twice.
std::map<std::string, std::vector<ScriptRow>> ScriptByLevel(const game::QZLevelData& script)
{
    std::map<std::string, std::vector<ScriptRow>> levels;
    std::string previous;
    std::set<std::string> seen;
    for (int i = 1; i <= script.GetDataNum(); ++i) {
        std::string level = script.GetLevelID(i);
        if (level != previous) {
            EXPECT_TRUE(seen.insert(level).second)
                << "the rows of level " << level << " are split (row " << i << ")";
            previous = level;
        }
        levels[level].push_back(
            {i, script.GetRound(i), script.GetOrder(i), script.GetActorID(i), script.GetPathID(i)});
    }
    return levels;
}

// Plays a level's turns in the order the timeline runs them; returns the turns taken. Rows that the
// timeline would never reach are reported.
int PlayTurns(const std::string& level, const std::vector<ScriptRow>& rows)
{
    std::deque<ScriptRow> queue(rows.begin(), rows.end());
    int round = 1;
    int order = 1;
    int turns = 0;
    while (true) {
        auto takeTurn = [&] {
            int taken = 0;
            while (!queue.empty() && queue.front().round == round && queue.front().order == order) {
                queue.pop_front();
                ++taken;
            }
            return taken;
        };
        int taken = takeTurn();
        if (taken == 0 && !queue.empty()) {
            ++round;
            order = 1;
            taken = takeTurn();
        }
        if (taken == 0) {
            break;
        }
        ++turns;
        ++order;
    }
    EXPECT_TRUE(queue.empty()) << "level " << level << ": " << queue.size() << " rows are never played";
    return turns;
}

} // namespace

TEST_F(ShippedTables, DefaultsFillEveryConstant)
{
    game::DefaultConfig defaults;
    EXPECT_EQ(defaults.GetID(1), 1);
    EXPECT_GE(defaults.GetDefault_RevertStamina(1), defaults.GetDefault_OnceGameStamina(1));
    game::Const::ReadDefaultConfig(defaults);
    EXPECT_TRUE(game::Const::isInit);
    // The player-facing texts speak of a x3 boost for 150 s.
    EXPECT_EQ(game::Const::Default_AcceleratedRewardNun, 3);
    EXPECT_EQ(game::Const::Default_AcceleratedTime, 150);
    EXPECT_GT(game::Const::Default_Stamina, game::Const::Default_OnceGameStamina);
}

TEST_F(ShippedTables, GunCatalogueMergesUpAndStaysInTheMoneyRange)
{
    game::WeaponData weapons;
    const int count = weapons.GetDataNum();
    ASSERT_GE(count, 40);
    int previousModel = 0;
    for (int id = 1; id <= count; ++id) {
        SCOPED_TRACE("gun " + std::to_string(id));
        ASSERT_TRUE(weapons.HasKey(id));
        EXPECT_EQ(weapons.GetWeaponLevel(id), id);
        EXPECT_EQ(std::stoi(weapons.GetGunID(id)), id);
        EXPECT_GE(weapons.GetType(id), 1);
        EXPECT_LE(weapons.GetType(id), 4);
        EXPECT_GT(weapons.GetInterval(id), 0);
        EXPECT_GT(weapons.GetPrice_Diamond(id), 0);

        // Models run "Gun_01" upward, one model for one or more consecutive guns.
        std::string model = weapons.GetGunModel(id);
        ASSERT_EQ(model.rfind("Gun_", 0), 0U) << model;
        int number = std::stoi(model.substr(4));
        EXPECT_TRUE(number == previousModel || number == previousModel + 1) << model;
        previousModel = number;

        Decimal output = Money(weapons.GetOutput_Gold_Second(id));
        EXPECT_GT(Money(weapons.GetOutPut_Gold(id)), Decimal(0));
        EXPECT_LT(Money(weapons.GetSellGold(id)), Money(weapons.GetPrice_Gold(id)));
        if (id < count) {
            // A merge of two guns trades out(n)/2 + out(n)/2 (or out(n) + out(n)/2 for the best gun) for one
            // gun of the next level: it pays only when the next output is more than double.
            EXPECT_GT(Money(weapons.GetOutput_Gold_Second(id + 1)), output * 2);
            EXPECT_GT(Money(weapons.GetPrice_Gold(id + 1)), Money(weapons.GetPrice_Gold(id)));
        }
    }
    EXPECT_FALSE(weapons.HasKey(count + 1));

    // A day of a board led by the top gun, and an hour of a board full of it under the boost, fit.
    Decimal top = Money(weapons.GetOutput_Gold_Second(count));
    Decimal fullBoard = top + top * 11 / 2;
    EXPECT_NO_THROW(static_cast<void>(top * 2 * 86400));
    EXPECT_NO_THROW(static_cast<void>(fullBoard * game::Const::Default_AcceleratedRewardNun * 3600));
}

TEST_F(ShippedTables, EveryGunShootsInBattle)
{
    game::WeaponData weapons;
    game::GunData guns;
    game::ActorData actors;
    for (int id = 1; id <= weapons.GetDataNum(); ++id) {
        SCOPED_TRACE("gun " + std::to_string(id));
        ASSERT_TRUE(guns.HasKey(id));
        EXPECT_EQ(guns.GetWeaponLevel(id), id);
        EXPECT_EQ(guns.GetGunModel(id), weapons.GetGunModel(id));
        EXPECT_EQ(guns.GetType(id), weapons.GetType(id));
        EXPECT_EQ(guns.GetDamage(id), weapons.GetDamage(id));
        EXPECT_EQ(guns.GetMagazine(id), weapons.GetMagazineSize(id));
        if (id > 1) {
            EXPECT_GT(guns.GetWeaponLevel(id), guns.GetWeaponLevel(id - 1));
        }
    }
    std::set<int> bodies;
    for (const auto& [actor, cells] : actors.DictData()) {
        SCOPED_TRACE("actor " + actor);
        EXPECT_EQ(actors.GetActorID(actor), actor);
        bodies.insert(actors.GetActorModel(actor) == 1 ? 1 : 0);
        ASSERT_TRUE(guns.HasKey(actors.GetGunID(actor))) << actors.GetGunID(actor);
    }
    EXPECT_EQ(bodies, (std::set<int>{0, 1}));
    for (const auto& [id, cells] : guns.DictData()) {
        SCOPED_TRACE("gun row " + id);
        EXPECT_GT(guns.GetShootTime(id), 0.0F);
        EXPECT_GE(guns.GetCombo(id), 1);
        EXPECT_GT(guns.GetDamage(id), 0);
        EXPECT_GE(guns.GetMagazine(id), guns.GetCombo(id));
        EXPECT_GT(guns.GetFireRate(id), 0.0F);
        EXPECT_GE(guns.GetStability(id), 0.0F);
    }
}

TEST_F(ShippedTables, LevelsRiseOnTheSevenMaps)
{
    game::LevelConfigData levels;
    game::WeaponData weapons;
    const auto maps = MapPoints();
    ASSERT_EQ(levels.GetDataNum(), 40);
    std::set<std::string> mapsUsed;
    int previousHp = 0;
    int previousRecommend = 1;
    for (int n = 0; n < levels.GetDataNum(); ++n) {
        int id = kFirstLevel + n;
        SCOPED_TRACE("level " + std::to_string(id));
        ASSERT_TRUE(levels.HasKey(id));
        EXPECT_EQ(levels.GetLevelID(id), std::to_string(id));
        std::string map = levels.GetMapID(id);
        EXPECT_TRUE(maps.contains(map)) << map;
        mapsUsed.insert(map);

        bool boss = (n + 1) % 10 == 0;
        EXPECT_EQ(levels.GetIsBoss(id), boss ? 1 : 0);
        if (!boss) {
            EXPECT_GE(levels.GetEnemyHP(id), previousHp);
            previousHp = levels.GetEnemyHP(id);
        }
        int recommend = levels.GetRecommend(id);
        EXPECT_GE(recommend, previousRecommend);
        EXPECT_TRUE(weapons.HasKey(recommend));
        previousRecommend = recommend;
        int tryGun = levels.GetTryGun(id);
        EXPECT_TRUE(weapons.HasKey(tryGun));
        EXPECT_TRUE(tryGun > recommend || tryGun == weapons.GetDataNum()) << tryGun;
    }
    EXPECT_EQ(mapsUsed, (std::set<std::string>{"001", "002", "003", "004", "005", "006", "007"}));
    EXPECT_EQ(maps.size(), 7U);
}

TEST_F(ShippedTables, EveryLevelHasAPlayableScript)
{
    game::LevelConfigData levels;
    game::QZLevelData script;
    game::ActorData actors;
    const auto maps = MapPoints();
    for (int i = 1; i <= script.GetDataNum(); ++i) {
        ASSERT_EQ(script.GetID(i), std::to_string(i));
    }
    auto byLevel = ScriptByLevel(script);
    EXPECT_EQ(static_cast<int>(byLevel.size()), levels.GetDataNum());

    int previousEnemies = 0;
    for (int n = 0; n < levels.GetDataNum(); ++n) {
        std::string id = std::to_string(kFirstLevel + n);
        SCOPED_TRACE("level " + id);
        ASSERT_TRUE(byLevel.contains(id));
        const std::vector<ScriptRow>& rows = byLevel.at(id);
        const std::set<std::string>& points = maps.at(levels.GetMapID(id));

        EXPECT_EQ(rows.front().actor, "player") << "the first row places the player";
        EXPECT_EQ(rows.front().round, 1);
        EXPECT_EQ(rows.front().order, 1);
        int enemies = 0;
        for (const ScriptRow& row : rows) {
            if (row.actor != "player") {
                ++enemies;
                EXPECT_TRUE(actors.HasKey(row.actor)) << "row " << row.key << ": " << row.actor;
            }
            EXPECT_TRUE(points.contains(std::to_string(row.path) + "_1"))
                << "row " << row.key << ": path " << row.path;
        }
        int turns = PlayTurns(id, rows);
        EXPECT_GE(turns, 2);
        EXPECT_LE(turns, 5);
        bool boss = (n + 1) % 10 == 0;
        EXPECT_GE(enemies, previousEnemies);
        if (!boss) {
            previousEnemies = enemies;
        }
    }
}

TEST_F(ShippedTables, ProductsTasksAndRouletteAsTheFeaturesReadThem)
{
    game::ProductData products;
    ASSERT_TRUE(products.HasKey(10001));
    ASSERT_TRUE(products.HasKey(20001));
    EXPECT_EQ(products.GetReceiveType(20001), 3);
    int packs = 0;
    for (const auto& [key, cells] : products.DictData()) {
        int id = std::stoi(key);
        EXPECT_EQ(products.GetId(key), id);
        // The catalogue takes group g's products from the keys 10000 g .. 10000 g + (rows - 1).
        EXPECT_LT(id % 10000, products.GetDataNum()) << key;
        if (id / 10000 == 1) {
            ++packs;
            EXPECT_EQ(products.GetReceiveType(key), 1) << key;
            EXPECT_GT(products.GetDiamond_ReceiveNum(key), 0) << key;
        }
        EXPECT_GT(products.GetT1_Amount(key), 0.0F);
        EXPECT_FALSE(products.GetT1_ProductName(key).empty());
    }
    EXPECT_GE(packs, 1);

    game::TaskConfig tasks;
    game::WeaponData weapons;
    int plain = 0;
    int video = 0;
    for (int id = 0; id < tasks.GetDataNum(); ++id) {
        SCOPED_TRACE("task " + std::to_string(id));
        ASSERT_TRUE(tasks.HasKey(id));
        EXPECT_EQ(tasks.GetID(id), id);
        EXPECT_FALSE(tasks.GetTaskDes(id).empty());
        int type = tasks.GetTaskType(id);
        EXPECT_TRUE(type >= 0 && type <= 7) << type;
        EXPECT_TRUE(tasks.GetRewardType(id) >= 0 && tasks.GetRewardType(id) <= 2);
        EXPECT_GT(tasks.GetRewardNum(id), 0.0F);
        if (type == 4) {
            EXPECT_TRUE(weapons.HasKey(tasks.GetCompletedNum(id)));
        } else {
            EXPECT_GT(tasks.GetCompletedNum(id), 0);
        }
        if (id >= 6) {
            (tasks.GetTaskAdOrNo(id) == 0 ? plain : video) += 1;
        }
    }
    EXPECT_GE(plain, 6);
    EXPECT_GE(video, 6);

    game::ZhuanPanConfig slots;
    ASSERT_EQ(slots.GetDataNum(), 8);
    int chances = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        ASSERT_TRUE(slots.HasKey(i));
        EXPECT_EQ(slots.GetID(i), i);
        EXPECT_TRUE(slots.GetZhaunPanRewardType(i) >= 0 && slots.GetZhaunPanRewardType(i) <= 3);
        EXPECT_GT(slots.GetZhuanPanRewardNum(i), 0);
        EXPECT_GT(slots.GetZhuanPanGaiLu(i), 0);
        chances += slots.GetZhuanPanGaiLu(i);
    }
    EXPECT_EQ(chances, 100);
}
