#include "game/board/BoardRules.h"

#include "game/config/WeaponData.h"
#include "game/model/WeaponModel.h"
#include "game/model/WeaponModelTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using game::BoardRules;
using game::Decimal;

// Gun n of the test catalogue earns n coins a second.
TEST(BoardRules, IncomeIsBestGunFullAndOthersHalf)
{
    const model_testing::ScopedMemoryStore store;
    const game::WeaponModel weapons(
        model_testing::TableFromText<game::WeaponData>(model_testing::WeaponTableText(10)));
    struct Case
    {
        std::vector<std::int32_t> ids;
        Decimal expected;
    };
    const std::vector<Case> cases = {
        {{5, 5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Decimal(9)}, // 5 + (5 + 3) / 2
        {{0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Decimal(7)}, // one gun in full
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Decimal(0)}, // empty board
        {{1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         Decimal::Parse("3.5")}, // 2 + (1 + 2) / 2: a second best at half
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, Decimal::Parse("6.5")}, // 1 + 11 / 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardRules::Earnings(c.ids, weapons), c.expected) << ::testing::PrintToString(c.ids);
    }
}

TEST(BoardRules, BackgroundCatchUpPaysTheBoostFirstThenThePlainRate)
{
    struct Case
    {
        std::int64_t elapsed;
        std::int32_t boost;
        std::int32_t multiplier;
        Decimal gold;
        std::int32_t boostLeft;
        bool ended;
    };
    const std::vector<Case> cases = {
        {600, 50, 3, Decimal(7000), 0, true}, // 50 x 10 x 3 + 550 x 10, the boost used up
        {20, 50, 3, Decimal(600), 30, false}, // inside the boost
        {50, 50, 3, Decimal(1500), 0, true},  // exactly the boost
        {30, 0, 1, Decimal(300), 0, false},   // no boost running
        {0, 0, 1, Decimal(0), 0, false},
    };
    for (const Case& c : cases) {
        const BoardRules::CatchUp pay =
            BoardRules::BackgroundCatchUp(c.elapsed, Decimal(10), c.multiplier, c.boost);
        EXPECT_EQ(pay.gold, c.gold) << c.elapsed << " s with " << c.boost << " s of boost";
        EXPECT_EQ(pay.boostLeft, c.boostLeft) << c.elapsed;
        EXPECT_EQ(pay.boostEnded, c.ended) << c.elapsed;
    }
}

TEST(BoardRules, OfflineTimeIsCappedAtTwoHoursPaidAtHalfRateAndNeverNegative)
{
    struct Case
    {
        double seconds;
        std::int32_t paidFor;
        Decimal goldAt100;
    };
    const std::vector<Case> cases = {
        {600.0, 600, Decimal(30000)},        // the window's figure
        {240.0, 240, Decimal(12000)},        // paid without a window
        {3 * 3600.0, 7200, Decimal(360000)}, // three hours: two paid
        {7200.0, 7200, Decimal(360000)},
        {599.9, 599, Decimal(29950)}, // whole seconds
        {-50.0, 0, Decimal(0)},       // a clock set backwards
    };
    for (const Case& c : cases) {
        const std::int32_t paid = BoardRules::OfflineSeconds(c.seconds);
        EXPECT_EQ(paid, c.paidFor) << c.seconds;
        EXPECT_EQ(BoardRules::OfflineGold(Decimal(100), paid), c.goldAt100) << c.seconds;
    }
    EXPECT_EQ(BoardRules::BoundedSeconds(1200.0, BoardRules::kMaxBackgroundSeconds), 600);
    EXPECT_EQ(BoardRules::BoundedSeconds(-3.0, BoardRules::kMaxBackgroundSeconds), 0);
}

TEST(BoardRules, MergeUpOfferNeedsLevelEightRoomAboveAndPacing)
{
    BoardRules::HeChengUpCheck open;
    open.id = 3;
    open.newId = 4;
    open.weaponCount = 40;
    open.upNumOneDay = 0;
    open.maxBefore = 8;
    open.hechengTime = 3;
    open.hechengNum = 2;
    open.sinceLast = 61.0f;
    open.cooldown = 60.0f;
    open.firstOffer = false;
    open.aboveCount = 2;
    EXPECT_TRUE(BoardRules::OffersHeChengUp(open));

    struct Case
    {
        const char* what;
        void (*change)(BoardRules::HeChengUpCheck&);
        bool offered;
    };
    const std::vector<Case> cases = {
        {"highest level below 8",
         [](auto& c) {
             c.maxBefore = 7;
             c.id = 2;
         },
         false},
        {"five rewards taken today", [](auto& c) { c.upNumOneDay = 5; }, false},
        {"four rewards taken today", [](auto& c) { c.upNumOneDay = 4; }, true},
        {"makes one of the last three levels",
         [](auto& c) {
             c.newId = 38;
             c.id = 37;
             c.maxBefore = 40;
         },
         false},
        {"too few merges since the last offer", [](auto& c) { c.hechengTime = 2; }, false},
        {"cool-down not over", [](auto& c) { c.sinceLast = 59.0f; }, false},
        {"first offer of the run skips the pacing",
         [](auto& c) {
             c.hechengTime = 0;
             c.sinceLast = 0.0f;
             c.firstOffer = true;
         },
         true},
        {"three guns above max - 3", [](auto& c) { c.aboveCount = 3; }, false},
        {"merged gun too close to the highest",
         [](auto& c) {
             c.id = 4;
             c.newId = 5;
         },
         false},
    };
    for (const Case& c : cases) {
        BoardRules::HeChengUpCheck check = open;
        c.change(check);
        EXPECT_EQ(BoardRules::OffersHeChengUp(check), c.offered) << c.what;
    }
}

TEST(BoardRules, TrashCanRefusesWithFiveGunsOrTheOnlyHighestGun)
{
    using R = BoardRules::SellRefusal;
    EXPECT_EQ(BoardRules::CheckSell(5, 2, 4, 1), R::TooFewGuns);
    EXPECT_EQ(BoardRules::CheckSell(6, 1, 4, 4), R::HighestGun);
    EXPECT_EQ(BoardRules::CheckSell(6, 2, 4, 4), R::None); // another copy stays
    EXPECT_EQ(BoardRules::CheckSell(6, 1, 4, 3), R::None);
}

} // namespace
