/*
 * Checks the user model: its stored flags and counters, its count of starts per day, and the rules
 * that decide whether an interstitial may show. Building the model counts as a start of the game,
 * so a restart of the world stands for closing and reopening it. An interstitial needs ads not
 * removed, both cool-downs over and the right place in its cycle; a game over also needs an
 * earlier one on record. Tests move the wall clock to change the day or the phase, and run frames
 * to let the cool-downs pass.
 */
#include "game/model/UserModel.h"

#include "game/model/PlayerModelTestSupport.h"
#include "game/model/StoredValues.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using game::UserModel;
using player_testing::ModelWorld;

namespace {

// True when all ten flags equal the given value. A false answer for true does not mean that all
// are off, so a test for that has to pass false.
bool AllFirstTimeFlags(const UserModel& user, bool value)
{
    for (const bool flag :
         {user.FirstOpenApp(), user.FirstBoold(), user.FirstPassLevel(), user.FirstHeCheng(),
          user.FirstShowBox(), user.FirstClickBox(), user.FirstClickBoxFree(), user.DefeatedLevel(),
          user.FirstGameTime(), user.FirstCloseApp()}) {
        if (flag != value) {
            return false;
        }
    }
    return true;
}

// A user past the first game over, with the interstitial cool-downs over.
UserModel& ReadyForInterstitials(ModelWorld& world)
{
    // Without this record the first game over would be refused whatever its cycle says.
    game::StoredValues::SetBool(UserModel::kFirstGameOverKey, true);
    UserModel& user = UserModel::Instance();
    world.Test().Frame();
    return user;
}

} // namespace

TEST(UserModel, AFreshInstallHasEveryFirstTimeFlagSetAndRecordsItsFirstStart)
{
    ModelWorld world;
    const UserModel& user = UserModel::Instance();
    EXPECT_TRUE(AllFirstTimeFlags(user, true));
    EXPECT_TRUE(user.NewInstal());
    EXPECT_FALSE(user.RemoveAds());
    EXPECT_FALSE(user.IsIAP());
    EXPECT_FALSE(user.HasEnteredGame());
    EXPECT_FALSE(user.IsFacebookLoginRewarded());
    EXPECT_EQ(user.VideoNum(), 0);
    EXPECT_EQ(user.OpenNum(), 1);
    // CloseRate starts at the present time and CrateTime at year 1; the exact match works because
    // the wall clock is set by hand.
    EXPECT_EQ(user.CloseRate(), world.Now());
    EXPECT_EQ(user.CrateTime, engine::DateTime(1, 1, 1));
    EXPECT_EQ(user.FristOpenTime, world.Now());
    EXPECT_EQ(engine::PlayerPrefs::GetString(UserModel::kFristOpenTimeKey), "2024-05-01 12:00:00");
}

TEST(UserModel, OpenNumCountsTheStartsOfEachDayAndTheFirstStartIsKept)
{
    ModelWorld world;
    EXPECT_EQ(UserModel::Instance().OpenNum(), 1);
    world.Clock().Advance(3600);
    world.Restart();
    // The rebuild at 13:00 is the second start of that day; the counter is stored under the date
    // itself.
    EXPECT_EQ(UserModel::Instance().OpenNum(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("2024-05-01"), 2);

    world.Clock().Advance(24 * 3600);
    world.Restart();
    // A new date means a new key, so counting begins at 1 again.
    EXPECT_EQ(UserModel::Instance().OpenNum(), 1);
    EXPECT_EQ(UserModel::Instance().CurrentDay(), "2024-05-02");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("2024-05-01"), 2) << "the old day's count stays";
    EXPECT_EQ(UserModel::Instance().FristOpenTime, engine::DateTime(2024, 5, 1, 12, 0, 0));
    EXPECT_EQ(UserModel::Instance().CurrentOpenTime, engine::DateTime(2024, 5, 2, 13, 0, 0));
}

TEST(UserModel, EveryStoredValueSurvivesACloseAndReopenOfTheStoreFile)
{
    testing_support::TempFolder folder;
    ModelWorld world;
    const auto path = folder.Path() / "prefs.db";
    world.RestartOnStoreFile(path);
    UserModel& user = UserModel::Instance();
    // Each switch is given the opposite of its fresh value, so one that was not stored would show
    // up as its default.
    user.SetNewInstal(false);
    user.SetRemoveAds(true);
    user.SetIsIAP(true);
    user.SetVideoNum(7);
    user.SetShowNotNetNum(3);
    user.SetShowRateNum(2);
    user.SetCloseRate(engine::DateTime(2024, 4, 30, 8, 15, 59));
    user.SetIsFacebookLoginRewarded(true);
    user.SetHasEnteredGame(true);
    user.SetFirstOpenApp(false);
    user.SetFirstBoold(false);
    user.SetFirstPassLevel(false);
    user.SetFirstHeCheng(false);
    user.SetFirstShowBox(false);
    user.SetFirstClickBox(false);
    user.SetFirstClickBoxFree(false);
    user.SetDefeatedLevel(false);
    user.SetFirstGameTime(false);
    user.SetFirstCloseApp(false);

    // The minute sets the second start apart from the first, so a FristOpenTime written anew would
    // be noticed.
    world.Clock().Advance(60);
    world.RestartOnStoreFile(path);
    // Keys need not match the accessor names. They tie the model to stores already written, so
    // renaming one would lose its value.
    EXPECT_EQ(engine::PlayerPrefs::GetString("m_FirstDefeatedLevel"), "false");
    EXPECT_EQ(engine::PlayerPrefs::GetString("UserModelHasEnteredGame"), "true");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showNotNetNum"), 3);
    const UserModel& reopened = UserModel::Instance();
    EXPECT_TRUE(AllFirstTimeFlags(reopened, false));
    EXPECT_FALSE(reopened.NewInstal());
    EXPECT_TRUE(reopened.RemoveAds());
    EXPECT_TRUE(reopened.IsIAP());
    EXPECT_EQ(reopened.VideoNum(), 7);
    EXPECT_EQ(reopened.ShowNotNetNum(), 3);
    EXPECT_EQ(reopened.ShowRateNum(), 2);
    EXPECT_EQ(reopened.CloseRate(), engine::DateTime(2024, 4, 30, 8, 15, 59));
    EXPECT_TRUE(reopened.IsFacebookLoginRewarded());
    EXPECT_TRUE(reopened.HasEnteredGame());
    EXPECT_EQ(reopened.OpenNum(), 2);
    EXPECT_EQ(reopened.FristOpenTime, engine::DateTime(2024, 5, 1, 12, 0, 0));
}

TEST(UserModel, TheFirstGameOverOfAnInstallationNeverShowsAnInterstitial)
{
    ModelWorld world;
    UserModel& user = UserModel::Instance();
    world.Test().Frame();
    EXPECT_FALSE(user.ShowInterstitial_gameover_Ad());
    // The refused call itself stores the record, so asking has an effect and a second call can
    // answer differently.
    EXPECT_EQ(engine::PlayerPrefs::GetString(UserModel::kFirstGameOverKey), "true");
    EXPECT_TRUE(user.ShowInterstitial_gameover_Ad()) << "the next one follows the cycle (1 of 1)";
}

TEST(UserModel, GameOverInterstitialsShowInTheFirstBattlesOfEachCycle)
{
    struct Case
    {
        int cycle, shows, gameTimes;
        bool shown;
    };
    // The place in the cycle is GameTimes modulo the cycle, with 0 taken as the last place. In a
    // cycle of 3, battle 4 is place 1 and shows, while battle 3 is place 3 and is past 2 shows. In
    // a cycle of 1, battle 0 is place 1 and shows. A cycle of 0 shows nothing.
    const Case cases[] = {
        {3, 1, 1, true},  {3, 1, 2, false}, {3, 1, 3, false}, {3, 1, 4, true},  {3, 2, 2, true},
        {3, 2, 3, false}, {3, 2, 0, false}, {1, 1, 0, true},  {3, 0, 1, false}, {0, 1, 1, false},
    };
    for (const Case& c : cases) {
        ModelWorld world;
        UserModel& user = ReadyForInterstitials(world);
        user.interstitial_gameover_JuNum_before = c.cycle;
        user.show_interstitial_gameover_num_before = c.shows;
        user.GameTimes = c.gameTimes;
        EXPECT_EQ(user.ShowInterstitial_gameover_Ad(), c.shown)
            << "cycle " << c.cycle << ", shows " << c.shows << ", battle " << c.gameTimes;
    }
}

TEST(UserModel, HomePageInterstitialsShowOnTheLastReturnsOfEachCycle)
{
    ModelWorld world;
    UserModel& user = ReadyForInterstitials(world);
    std::vector<int> shown;
    for (int back = 1; back <= 10; ++back) {
        user.HomeBack = back;
        if (user.ShowInterstitial_homepage_Ad()) {
            shown.push_back(back);
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 10})) << "every fifth return with the defaults";

    user.interstitial_homepage_JuNum_before = 4;
    user.show_interstitial_homepage_num_before = 2;
    shown.clear();
    for (int back = 1; back <= 8; ++back) {
        user.HomeBack = back;
        if (user.ShowInterstitial_homepage_Ad()) {
            shown.push_back(back);
        }
    }
    // 7 modulo 4 is 3, and 8 modulo 4 is 0, taken as 4: both fall in the last two places, where
    // the game-over cycle would use the first two.
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 7, 8}));
}

TEST(UserModel, TheLaterCyclesApplyFromGameHourAfterTheFirstStart)
{
    ModelWorld world;
    UserModel& user = ReadyForInterstitials(world);
    user.HomeBack = 3;
    user.interstitial_gameover_JuNum_before = 2;
    user.interstitial_gameover_JuNum_later = 0;
    user.GameTimes = 1;
    EXPECT_FALSE(user.ShowInterstitial_homepage_Ad()) << "before: every fifth return";
    EXPECT_TRUE(user.ShowInterstitial_gameover_Ad());

    // One second short of 24 hours after the first start; the next second makes it exactly 24,
    // which already counts as later.
    world.Clock().Advance(24 * 3600 - 1);
    EXPECT_FALSE(user.ShowInterstitial_homepage_Ad());
    world.Clock().Advance(1);
    EXPECT_TRUE(user.ShowInterstitial_homepage_Ad()) << "later: every third return";
    EXPECT_FALSE(user.ShowInterstitial_gameover_Ad()) << "a later cycle of 0 shows nothing";

    world.Restart();
    UserModel& reopened = UserModel::Instance();
    reopened.HomeBack = 3;
    EXPECT_TRUE(reopened.ShowInterstitial_homepage_Ad()) << "the phase counts from the stored first start";
}

TEST(UserModel, InterstitialsWaitForBothCoolDownsAndNeverShowWithAdsRemoved)
{
    ModelWorld world;
    UserModel& user = ReadyForInterstitials(world);
    user.HomeBack = 5;
    user.cd1 = 30;
    user.cd2 = 60;
    world.Test().RunFor(10.0);
    user.SetInterstitialAdTimeSetCD();
    world.Test().RunFor(20.0);
    // Starts the cool-down after a video and also raises the stored number of videos.
    user.SetVideoTime();
    EXPECT_EQ(user.VideoNum(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("m_VideoNum"), 1);

    // 29 s after the video is short of both 30 and 60, so the answer is no. After 32 s more, 81 s
    // and 61 s have passed, beyond both limits.
    world.Test().RunFor(29.0);
    EXPECT_FALSE(user.ShowInterstitial_homepage_Ad()) << "49 s after the interstitial, 29 s after the video";
    EXPECT_FALSE(user.ShowInterstitial_gameover_Ad());
    world.Test().RunFor(32.0);
    EXPECT_TRUE(user.ShowInterstitial_homepage_Ad()) << "61 s after the video";
    // Asking does not start a cool-down: the home page got its yes just before, with no time in
    // between.
    EXPECT_TRUE(user.ShowInterstitial_gameover_Ad());

    user.SetRemoveAds(true);
    // Nothing else has changed since both answers were yes, so the refusal comes from the removed
    // ads alone.
    EXPECT_FALSE(user.ShowInterstitial_homepage_Ad());
    EXPECT_FALSE(user.ShowInterstitial_gameover_Ad());
}
