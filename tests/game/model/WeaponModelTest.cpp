#include "game/model/WeaponModel.h"

#include "engine/storage/SqliteStore.h"
#include "game/config/TableError.h"
#include "game/config/WeaponData.h"
#include "game/model/StoredValues.h"
#include "game/model/WeaponModelTestSupport.h"
#include "support/Paths.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <set>

using engine::PlayerPrefs;
using game::Decimal;
using game::WeaponData;
using game::WeaponModel;
using game::WeaponShopType;
using model_testing::ScopedMemoryStore;
using model_testing::TableFromText;
using model_testing::WeaponTableText;

namespace {

WeaponData Catalogue(int count = 12)
{
    return TableFromText<WeaponData>(WeaponTableText(count));
}

// Unlocks guns 1 to `max` and puts `board` on the slots.
void Prepare(WeaponModel& model, int max, const std::vector<int>& board = {})
{
    for (int id = 1; id <= max; ++id) {
        model.UnlockedCar(id);
    }
    for (std::size_t slot = 0; slot < board.size(); ++slot) {
        model.SetIdleWeaponID(static_cast<int>(slot), board[slot]);
    }
}

} // namespace

TEST(WeaponModel, FreshStoreStartsWithGunOneOnTheBoard)
{
    ScopedMemoryStore store;
    WeaponModel model(Catalogue());

    EXPECT_EQ(model.WeaponCount(), 12);
    EXPECT_EQ(model.GetUnlockedMaxWeapon(), 1);
    EXPECT_FALSE(model.GetWeaponById(1).Locked());
    EXPECT_TRUE(model.GetWeaponById(2).Locked());
    EXPECT_EQ(PlayerPrefs::GetString("m_Locked1"), "false");
    EXPECT_EQ(model.IdleWeaponIDs(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(model.CurrentWeaponID(), 1);
    EXPECT_EQ(model.CurrentIdleBuyWeaponID(), 1);
    EXPECT_EQ(model.BuyTime(), 0);
    EXPECT_EQ(model.BuyGold(), 100);

    const game::Weapon& gun = model.GetWeaponById(3);
    EXPECT_EQ(gun.Weaponlevel(), 3);
    EXPECT_EQ(gun.GunModel(), "Model3");
    EXPECT_EQ(gun.WeaponType(), game::WeaponType::Rifle);
    EXPECT_EQ(gun.Buy_Gold(), 300);
    EXPECT_EQ(gun.Sell_Gold(), 30);
    EXPECT_EQ(gun.Out_Show_Gold().ToString(), "18.75");
    EXPECT_EQ(gun.Stability(), 40.0f);
}

TEST(WeaponModel, GunIdsOutsideTheCatalogueAreRefused)
{
    ScopedMemoryStore store;
    WeaponModel model(Catalogue(5));

    EXPECT_THROW(model.GetWeaponById(0), std::out_of_range);
    EXPECT_THROW(model.GetWeaponById(6), std::out_of_range);
    EXPECT_THROW(model.GetIdleWeaponID(12), std::out_of_range);
    EXPECT_THROW(model.SetCurrentWeaponByID(6), std::out_of_range);
    EXPECT_FALSE(PlayerPrefs::HasKey("m_CurrentWeaponID"));

    EXPECT_FALSE(model.SetWeaponByID(6));
    EXPECT_EQ(model.CurrentWeaponID(), 1);
    EXPECT_TRUE(model.SetWeaponByID(5));
    EXPECT_EQ(model.CurrentWeapon().ID(), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("m_CurrentWeaponID")) << "a trial gun is for this run only";
}

TEST(WeaponModel, BoardPriceGrowsWithEveryPurchase)
{
    ScopedMemoryStore store;
    WeaponModel model(Catalogue());
    // 244 × 1.0629^(n + 1), the power in single precision taken with 7 significant digits, truncated.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "259"},
        {1, "275"},
        {2, "292"},
        {4, "331"},
        {10, "477"},
        {50, "5476"},
        {100, "115643"},
        {200, "51565496"},
        {300, "22993117960"},
        {500, "4571671840000000"},
        {800, "405313036000000000000000"},
    };
    for (const auto& [purchases, price] : cases) {
        model.SetBuyTime(purchases);
        EXPECT_EQ(model.BuyGold().ToString(), price) << purchases << " purchases";
        EXPECT_EQ(PlayerPrefs::GetString("m_BuyGold"), price);
        EXPECT_EQ(PlayerPrefs::GetInt("m_BuyTime_WeaponModel"), purchases);
    }
}

TEST(WeaponModel, BoardPriceBeyondTheMoneyRangeStaysAtTheLargestAmount)
{
    ScopedMemoryStore store;
    WeaponModel model(Catalogue());

    for (const int purchases : {1000, 1500, 5000}) {
        model.SetBuyTime(purchases);
        EXPECT_EQ(model.BuyTime(), purchases);
        EXPECT_EQ(model.BuyGold(), game::Decimal::MaxValue()) << purchases << " purchases";
        EXPECT_EQ(PlayerPrefs::GetString("m_BuyGold"), game::Decimal::MaxValue().ToString());
    }
}

TEST(WeaponModel, BoardPurchasesPriceTheOfferedGun)
{
    ScopedMemoryStore store;
    WeaponModel model(Catalogue());

    model.UpdatemCurrentIdleBuyWeapon();
    EXPECT_EQ(model.BuyGold(), 275);
    for (int i = 0; i < 3; ++i) {
        model.UpdatemCurrentIdleBuyWeapon();
    }
    EXPECT_EQ(model.BuyTime(), 4);
    EXPECT_EQ(model.BuyGold(), 331);
    EXPECT_EQ(model.CurrentIdleBuyWeaponID(), 1) << "the offer stays while at most gun 2 is unlocked";
    EXPECT_EQ(model.CurrentIdleBuyWeapon().Buy_Gold(), 331);
    EXPECT_EQ(PlayerPrefs::GetString("m_Buy_Gold1"), "331");
    EXPECT_EQ(PlayerPrefs::GetInt("m_CurrentIdleBuyWeaponID"), 1);
}

TEST(WeaponModel, OfferedGunFollowsTheHighestUnlockedGun)
{
    struct Case
    {
        int max;
        std::vector<int> board;
        int offered;
    };
    const std::vector<Case> cases = {
        {10, {8, 3, 2}, 6}, // only one gun of 8 or more: the gun four below the best
        {6, {1, 1}, 2},     // nothing at 4 or above
        {4, {}, 1},         // never below gun 1
        {3, {1, 1, 1}, 1},  // two guns of 1 or more: the cycle holds gun 1 alone
    };
    for (const Case& c : cases) {
        ScopedMemoryStore store;
        testing_support::TestRuntime runtime;
        WeaponModel model(Catalogue());
        Prepare(model, c.max, c.board);
        model.UpdatemCurrentIdleBuyWeapon();
        EXPECT_EQ(model.CurrentIdleBuyWeaponID(), c.offered) << "highest unlocked " << c.max;
        EXPECT_EQ(model.GetWeaponById(c.offered).Buy_Gold(), 275);
    }
}

TEST(WeaponModel, BuyCycleTakesTurnsAmongFiveLowerGuns)
{
    ScopedMemoryStore store;
    testing_support::TestRuntime runtime;
    WeaponModel model(Catalogue());
    Prepare(model, 10, {8, 9, 1});

    std::vector<int> positions;
    for (int purchase = 0; purchase < 6; ++purchase) {
        model.UpdatemCurrentIdleBuyWeapon();
        const std::vector<int>& cycle = model.WeaponCycle();
        EXPECT_EQ(std::set<int>(cycle.begin(), cycle.end()), (std::set<int>{2, 3, 4, 5, 6}));
        EXPECT_EQ(model.CurrentIdleBuyWeaponID(), cycle[static_cast<std::size_t>(model.Index())]);
        positions.push_back(model.Index());
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(PlayerPrefs::GetInt("m_Index", -1), 0) << "the cycle starts over on the next run";
}

TEST(WeaponModel, BuyCyclePositionOutOfRangeInTheStoreStartsAtTheFront)
{
    for (int stored : {-3, std::numeric_limits<int>::max()}) {
        ScopedMemoryStore store;
        testing_support::TestRuntime runtime;
        PlayerPrefs::SetInt("m_Index", stored);
        WeaponModel model(Catalogue());
        Prepare(model, 10, {8, 9});

        model.UpdatemCurrentIdleBuyWeapon();
        EXPECT_EQ(model.Index(), 0) << "stored position " << stored;
        EXPECT_EQ(model.CurrentIdleBuyWeaponID(), model.WeaponCycle().front());
    }
}

TEST(WeaponModel, RandomSortListKeepsEveryElement)
{
    testing_support::TestRuntime runtime;
    const std::vector<int> list = {6, 5, 4, 3, 2};
    std::set<std::vector<int>> orders;
    for (int draw = 0; draw < 50; ++draw) {
        std::vector<int> sorted = WeaponModel::RandomSortList(list);
        orders.insert(sorted);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{2, 3, 4, 5, 6}));
    }
    EXPECT_GT(orders.size(), 10u);
}

TEST(WeaponModel, ShopOffersFollowTheHighestUnlockedGun)
{
    using T = WeaponShopType;
    const T G = T::Gold, D = T::Diamond, S = T::ShowInfo, N = T::NoThing;
    const std::vector<std::pair<int, std::vector<T>>> cases = {
        {8, {G, G, G, D, D, D, S, S, N, N}}, {6, {G, G, G, D, S, S, N, N, N, N}},
        {5, {G, G, G, S, S, N, N, N, N, N}}, {4, {G, G, N, N, N, N, N, N, N, N}},
        {3, {G, N, N, N, N, N, N, N, N, N}},
    };
    for (const auto& [max, expected] : cases) {
        ScopedMemoryStore store;
        WeaponModel model(Catalogue(10));
        model.UnlockedCar(max);
        EXPECT_EQ(model.GetUnlockedMaxWeapon(), max);
        model.UpdateWeaponShopType();
        for (int id = 1; id <= 10; ++id) {
            EXPECT_EQ(model.GetWeaponById(id).WeaponShopType(), expected[static_cast<std::size_t>(id - 1)])
                << "gun " << id << " with " << max << " unlocked";
        }
    }
}

TEST(WeaponModel, ShopPurchasesRaiseTheGunsPrices)
{
    ScopedMemoryStore store;
    WeaponModel model(Catalogue());
    game::Weapon& gun = model.GetWeaponById(2);

    gun.UpdateBuyDiamond();
    gun.UpdateBuyDiamond();
    EXPECT_EQ(gun.Buy_Diamond(), 5 + 2 * 2);
    EXPECT_EQ(PlayerPrefs::GetInt("m_Buy_Time_ByDiamond2"), 2);

    // The coin price is multiplied by 10 to the new purchase count each time.
    for (const char* expected : {"2000", "200000", "200000000"}) {
        gun.UpdateBuyGold();
        gun.SetBuy_Gold(
            Decimal::Truncate(gun.Buy_Gold() * WeaponModel::FloatPow(10.0f, gun.Buy_Time_ByGold())));
        EXPECT_EQ(gun.Buy_Gold().ToString(), expected);
    }
    EXPECT_EQ(PlayerPrefs::GetString("m_Buy_Gold2"), "200000000");
    gun.UpdateBuyGoldTime();
    EXPECT_EQ(PlayerPrefs::GetInt("m_Buy_Time_ByGold2", -1), 0);

    // 10^11 is not a float; seven significant digits bring it back to a whole power of ten.
    EXPECT_EQ(WeaponModel::FloatPow(10.0f, 11), Decimal::Parse("100000000000"));
}

TEST(WeaponModel, StateSurvivesClosingAndReopeningTheStore)
{
    testing_support::TempFolder folder;
    const auto path = folder.Path() / "prefs.db";
    const WeaponData table = Catalogue();
    {
        auto previous = PlayerPrefs::Install(std::make_unique<engine::SqliteStore>(path));
        WeaponModel model(table);
        model.UnlockedCar(4);
        model.SetCurrentWeaponByID(4);
        model.SetIdleWeaponID(0, 4);
        model.SetIdleWeaponID(11, 2);
        model.UpdatemCurrentIdleBuyWeapon();
        PlayerPrefs::Install(std::move(previous));
    }
    auto previous = PlayerPrefs::Install(std::make_unique<engine::SqliteStore>(path));
    WeaponModel model(table);
    EXPECT_EQ(PlayerPrefs::GetString("m_IdleWeaponIDs"), "4,0,0,0,0,0,0,0,0,0,0,2");
    EXPECT_EQ(model.IdleWeaponIDs(), (std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(model.GetUnlockedMaxWeapon(), 4);
    EXPECT_EQ(model.CurrentWeaponID(), 4);
    EXPECT_EQ(model.BuyTime(), 1);
    EXPECT_EQ(model.BuyGold(), 275);
    EXPECT_EQ(model.GetWeaponById(4).WeaponShopType(), WeaponShopType::NoThing);
    EXPECT_EQ(model.GetWeaponById(2).WeaponShopType(), WeaponShopType::Gold);
    PlayerPrefs::Install(std::move(previous));
}

TEST(WeaponModel, BoardOfAnyLengthIsKept)
{
    ScopedMemoryStore store;
    PlayerPrefs::SetString("m_IdleWeaponIDs", "3,0,2");
    WeaponModel model(Catalogue());
    EXPECT_EQ(model.IdleWeaponIDs(), (std::vector<int>{3, 0, 2}));
    EXPECT_TRUE(model.GetHasWeaponID(2, 2));
    EXPECT_FALSE(model.GetHasWeaponID(3, 2));
}

TEST(WeaponModel, UnreadableBoardStopsLoadingAndKeepsTheStore)
{
    for (const char* stored : {"1,0,x,0", "1,,0", ""}) {
        ScopedMemoryStore store;
        PlayerPrefs::SetString("m_IdleWeaponIDs", stored);
        game::StoredValues::ClearLoadFailureForTests();
        try {
            WeaponModel model(Catalogue());
            ADD_FAILURE() << "loaded the board \"" << stored << "\"";
        } catch (const game::StoredValueError& error) {
            EXPECT_NE(std::string(error.what()).find("\"m_IdleWeaponIDs\""), std::string::npos)
                << error.what();
        }
        // The program stops the run on it, as on any other damaged stored value.
        EXPECT_TRUE(game::StoredValues::LoadFailure()) << stored;
        EXPECT_EQ(PlayerPrefs::GetString("m_IdleWeaponIDs"), stored);
    }
    game::StoredValues::ClearLoadFailureForTests();
}

TEST(WeaponModel, MoneyCellThatIsNotANumberNamesItsPlace)
{
    ScopedMemoryStore store;
    std::string text = WeaponTableText(3);
    text.replace(text.find("SellGold=\"20\""), 13, "SellGold=\"2O\"");
    try {
        WeaponModel model(TableFromText<WeaponData>(text));
        ADD_FAILURE() << "loaded a sell price of 2O";
    } catch (const game::TableError& error) {
        EXPECT_NE(std::string(error.what()).find("WeaponData.txt: row 2, column SellGold"), std::string::npos)
            << error.what();
    }
}

TEST(WeaponModel, ShippedCatalogueLoads)
{
    ScopedMemoryStore store;
    engine::Resources::SetRoot(testing_support::AssetsDir());
    WeaponModel model;
    engine::Resources::Reset();

    ASSERT_GT(model.WeaponCount(), 0);
    for (int id = 1; id <= model.WeaponCount(); ++id) {
        const game::Weapon& gun = model.GetWeaponById(id);
        EXPECT_GT(gun.Buy_Gold(), 0) << "gun " << id;
        EXPECT_GT(gun.Interval(), 0) << "gun " << id;
    }
}
