/*
 * Runs the GameManager singleton in a ModelWorld, with stored preferences as input and events,
 * models and preferences as output. Frames drive the stamina clock and the minute reports, while
 * Clock() moves the date used for battle pay and the stored offline time. Battle tests set up the
 * counters, end the battle with GameOver or LoadMainScene and read the result. Preferences a test
 * depends on are written before it first asks for a manager or model.
 */
#include "game/session/GameManager.h"

#include "engine/core/Runtime.h"
#include "game/core/BattleArgs.h"
#include "game/core/EconomyArgs.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/model/StoredValues.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::PlayerPrefs;
using game::Decimal;
using game::GameManager;
using game::LevelModel;
using game::OverArgs;
using game::PlayerModel;
using player_testing::EventLog;
using player_testing::ModelWorld;

namespace {

std::vector<std::int32_t> RecoverStaminaValues(const EventLog& events)
{
    std::vector<std::int32_t> values;
    for (const auto& param : events.Payloads<game::Dispatcher::Param>(game::EventName::UI_RecoverStamina)) {
        values.push_back(param.intValue);
    }
    return values;
}

// A store in which levels 10001 to `current` are open, so `current` is played next.
void OpenLevelsUpTo(std::int32_t current)
{
    // Level 10001 needs no entry, so the loop starts at 10002. For current 10003 it stores "false"
    // for 10002 and 10003; for 10001 it writes nothing.
    for (std::int32_t id = 10002; id <= current; ++id) {
        PlayerPrefs::SetString("LEVEL_m_Locked" + std::to_string(id), "false");
    }
}

// The world of a battle: the given level current, the board price set and a main-menu scene to go back to.
struct BattleWorld
{
    explicit BattleWorld(std::int32_t level, const char* boardPrice = "1234")
    {
        // This body runs once world and events are built but before the test asks for a manager or
        // model, so the preferences are in place by then.
        OpenLevelsUpTo(level);
        PlayerPrefs::SetString("m_BuyGold", boardPrice);
        world.Test()->RegisterSceneBuilder("MainMenu", [](engine::Scene&, const std::string&) {});
        events.Watch<OverArgs>("GameOverShowView");
        events.Watch<game::LoginArgs>(game::EventName::LOGIN);
        events.Watch<game::SafeBoxLogArgs>(game::EventName::SafeBoxLog);
    }

    // Needs a GameOver before it, as back() on an empty list is undefined. After several battles
    // it gives the last result.
    OverArgs Result() const { return events.Payloads<OverArgs>("GameOverShowView").back(); }

    // Declared before events, so it is built first and destroyed last.
    ModelWorld world;
    EventLog events;
};

} // namespace

TEST(GameManager, TheStaminaClockCountsDownToEachPointAndStopsAtTheLimit)
{
    ModelWorld world;
    // One point below the limit of 10, so a single countdown of 10 s fills it and stops the clock.
    PlayerPrefs::SetInt("m_Stamina", 9);
    EventLog events;
    events.Watch<game::Dispatcher::Param>(game::EventName::UI_RecoverStamina);
    GameManager& manager = GameManager::Instance();
    manager.StartClacStaminaTime();
    EXPECT_TRUE(manager.Clacing);
    EXPECT_EQ(manager.m_RecoverTime, 10);

    // At 9.75 s only nine whole seconds are over; the next 0.25 s frame ends the tenth and brings
    // the point.
    world.Test().RunFor(9.75, 0.25);
    EXPECT_EQ(PlayerModel::Instance().Stamina(), 9);
    world.Test().RunFor(0.25, 0.25);
    EXPECT_EQ(PlayerModel::Instance().Stamina(), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("m_Stamina"), 10);
    EXPECT_FALSE(manager.Clacing);
    EXPECT_EQ(RecoverStaminaValues(events), (std::vector<std::int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}))
        << "every second, then once more when the clock stops";
    EXPECT_EQ(PlayerModel::Instance().StartTime(), world.Now());
    EXPECT_EQ(manager.m_RecoverTime, 10);

    world.Test().RunFor(5.0, 0.25);
    EXPECT_EQ(events.Count(game::EventName::UI_RecoverStamina), 11u) << "a stopped clock stays quiet";
}

TEST(GameManager, TheStaminaClockCountsAtMostOneSecondAFrame)
{
    ModelWorld world;
    PlayerPrefs::SetInt("m_Stamina", 3);
    EventLog events;
    events.Watch<game::Dispatcher::Param>(game::EventName::UI_RecoverStamina);
    GameManager& manager = GameManager::Instance();
    manager.StartClacStaminaTime();
    // One long frame leaves 3 s to count but sends a single tick. The next two short frames work
    // off the other 2 s, and the last finds about 0.003 s, too little for a tick.
    world.Test().Frame(3.0);
    EXPECT_EQ(RecoverStaminaValues(events), std::vector<std::int32_t>{9});
    world.Test().Frame(0.001);
    world.Test().Frame(0.001);
    EXPECT_EQ(RecoverStaminaValues(events), (std::vector<std::int32_t>{9, 8, 7}));
    world.Test().Frame(0.001);
    EXPECT_EQ(RecoverStaminaValues(events).size(), 3u) << "the three seconds are used up";
}

TEST(GameManager, BelowTheLimitTheClockGoesOnAfterEachPoint)
{
    ModelWorld world;
    PlayerPrefs::SetInt("m_Stamina", 7);
    // The world's clock stands at 12:00:00, so this is 6 s back. Those seconds count towards the
    // next point: 10 - 6 leaves 4 s.
    game::StoredValues::SetDateTime("m_LastTime", DateTime(2024, 5, 1, 11, 59, 54));
    GameManager& manager = GameManager::Instance();
    ASSERT_EQ(PlayerModel::Instance().Compensation, 6) << "6 seconds passed while the game was closed";
    manager.StartClacStaminaTime();
    EXPECT_EQ(manager.m_RecoverTime, 4);

    world.Test().RunFor(4.0, 0.25);
    EXPECT_EQ(PlayerModel::Instance().Stamina(), 8);
    EXPECT_EQ(PlayerModel::Instance().Compensation, 0);
    EXPECT_TRUE(manager.Clacing);
    // The head start went into the first point, so the next two take the full 10 s each: 8 becomes
    // 10 after 20 s.
    world.Test().RunFor(20.0, 0.25);
    EXPECT_EQ(PlayerModel::Instance().Stamina(), 10);
    EXPECT_FALSE(manager.Clacing);
}

TEST(GameManager, TheStaminaClockDoesNotStartAtTheLimitNorRestartWhileRunning)
{
    ModelWorld world;
    GameManager& manager = GameManager::Instance();
    manager.StartClacStaminaTime();
    EXPECT_FALSE(manager.Clacing) << "100 stamina";

    PlayerModel::Instance().SetStamina(2);
    manager.StartClacStaminaTime();
    world.Test().RunFor(3.0, 0.25);
    // Three of the 10 s are gone. The second start has to leave the 7 alone; a restart would put
    // it back to 10 and delay the point.
    EXPECT_EQ(manager.m_RecoverTime, 7);
    manager.StartClacStaminaTime();
    EXPECT_EQ(manager.m_RecoverTime, 7);

    manager.StopClacStaminaTime();
    EXPECT_TRUE(manager.Clacing) << "stopping below the limit leaves the clock running";
}

TEST(GameManager, ReportsEveryMinuteOnceTheMainMenuWasReached)
{
    ModelWorld world;
    EventLog events;
    events.Watch(game::EventName::Report);
    GameManager& manager = GameManager::Instance();
    // Minutes are counted even while reports are off: those ending at 60 s and 120 s go by without
    // an event.
    world.Test().RunFor(130.0, 0.5);
    EXPECT_EQ(events.Count(game::EventName::Report), 0u);

    manager.m_CanReport = true;
    // This stretch runs from 130 s to 185 s and holds only the minute end at 180 s. The next one
    // runs to 245 s and passes 240 s.
    world.Test().RunFor(55.0, 0.5);
    EXPECT_EQ(events.Count(game::EventName::Report), 1u) << "the third minute ended after 180 s";
    world.Test().RunFor(60.0, 0.5);
    EXPECT_EQ(events.Count(game::EventName::Report), 2u);
}

TEST(GameManager, LosingFocusAndQuittingStoreTheOfflineTimeAndReport)
{
    ModelWorld world;
    EventLog events;
    events.Watch(game::EventName::Report);
    GameManager::Instance().m_CanReport = true;
    world.Test().Frame();

    world.Clock().SetLocal(DateTime(2024, 5, 1, 13, 0, 0));
    world.Test()->SetApplicationFocus(false);
    EXPECT_EQ(PlayerPrefs::GetString(GameManager::kOffLineTimeKey), "2024-05-01 13:00:00");
    EXPECT_EQ(events.Count(game::EventName::Report), 1u);
    world.Test()->SetApplicationFocus(true);
    EXPECT_EQ(events.Count(game::EventName::Report), 1u) << "gaining focus does nothing";

    world.Clock().SetLocal(DateTime(2024, 5, 1, 14, 30, 0));
    world.Test()->Quit();
    EXPECT_EQ(PlayerPrefs::GetString(GameManager::kOffLineTimeKey), "2024-05-01 14:30:00");
    EXPECT_EQ(events.Count(game::EventName::Report), 2u);
}

TEST(GameManager, EnteringABattleResetsItsStatisticsAndStartsTheStaminaClock)
{
    ModelWorld world;
    EventLog events;
    events.Watch(game::EventName::Report);
    GameManager& manager = GameManager::Instance();
    manager.m_CanReport = true;
    manager.isTry = true;
    manager.m_ShowCoinAni = true;
    manager.allKillNum = 5;
    manager.killNum = 4;
    manager.headShot = 2;
    manager.time = 30;
    // Spends 95 of the 100 points. The 5 left are below the limit of 10, without which
    // LoadPlayScene would not start the clock.
    ASSERT_TRUE(PlayerModel::Instance().GetStamina(95));

    world.Clock().Advance(42);
    manager.LoadPlayScene();
    EXPECT_FALSE(manager.isTry);
    EXPECT_FALSE(manager.m_ShowCoinAni);
    EXPECT_EQ(manager.allKillNum + manager.killNum + manager.headShot + manager.time, 0);
    EXPECT_TRUE(manager.Clacing);
    EXPECT_EQ(manager.loadPlaySceneTime, DateTime(2024, 5, 1, 12, 0, 42));
    EXPECT_EQ(events.Count(game::EventName::Report), 1u);
}

TEST(GameManager, ReturningFromABattlePaysTheBoardForTheTimeAway)
{
    // battleSeconds is the clock time between LoadPlayScene and LoadMainScene. boostValue
    // multiplies the pay for as long as boostLeft lasts.
    struct Case
    {
        double battleSeconds;
        std::int32_t boostLeft, boostValue;
        const char* earned;
        std::int32_t boostLeftAfter, boostValueAfter;
    };
    // At 5 gold a second, 100 s with 40 s of a sixfold boost pay 40 * 5 * 6 + 60 * 5 = 1500. A
    // battle of 30 s stays within the boost: 30 * 5 * 6 = 900, with 10 s left. Fractions of a
    // second are dropped, so 100.9 s pay 500. A boost that is used up, even exactly as by 40 s,
    // puts its value back to 1.
    const Case cases[] = {
        {100, 40, 6, "1500", 0, 1},
        {30, 40, 6, "900", 10, 6},
        {100.9, 0, 1, "500", 0, 1},
        {40, 40, 6, "1200", 0, 1},
        // A clock set back during the battle pays nothing and leaves the boost.
        {-300, 40, 6, "0", 40, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.battleSeconds << " s with " << c.boostLeft << " s of boost");
        ModelWorld world;
        world.Test()->RegisterSceneBuilder("MainMenu", [](engine::Scene&, const std::string&) {});
        PlayerModel& player = PlayerModel::Instance();
        player.SetGold(Decimal(0));
        player.SetAcceleratedTime(c.boostLeft);
        player.SetAcceleratedRewardNun(c.boostValue);
        GameManager& manager = GameManager::Instance();
        manager.glod_second = Decimal(5);
        manager.LoadPlayScene();
        manager.isTry = true;
        world.Clock().Advance(c.battleSeconds);

        manager.LoadMainScene();
        EXPECT_FALSE(manager.isTry);
        EXPECT_EQ(player.Gold(), Decimal::Parse(c.earned));
        EXPECT_EQ(player.AcceleratedTime(), c.boostLeftAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("m_AcceleratedTime"), c.boostLeftAfter);
        EXPECT_EQ(player.AcceleratedRewardNun(), c.boostValueAfter);
        world.Test().Frame();
        EXPECT_EQ(world.Test()->ActiveScene().Name(), "MainMenu");
    }
}

TEST(GameManager, AFirstWinPaysTheLevelAndOpensTheNextOneAndAReplayPaysNothing)
{
    BattleWorld battle(10003);
    GameManager& manager = GameManager::Instance();
    manager.LoadPlayScene();
    manager.UpdateEnemyNum(3);
    manager.killNum = 3;
    manager.headShot = 2;
    manager.time = 5;
    // The 5 in time is taken off the 20 s that pass here, so the result's timer reads 15.
    battle.world.Test().RunFor(20.0, 0.5);
    manager.isTry = true;

    manager.GameOver(true);
    const OverArgs first = battle.Result();
    EXPECT_FALSE(manager.isTry);
    EXPECT_TRUE(first.isWin);
    EXPECT_EQ(first.levelID, 10003);
    EXPECT_FALSE(first.isPassed);
    // A tenth of the board price of 1234. Added to the 1000 gold the player starts with, it makes
    // 1123.4.
    EXPECT_EQ(first.gold, Decimal::Parse("123.4"));
    EXPECT_EQ(first.diamond, 150);
    EXPECT_EQ(first.diamondBefore, 0);
    EXPECT_FALSE(first.isMax);
    EXPECT_EQ(first.killNum, 3);
    EXPECT_EQ(first.shenyuNum, 0);
    EXPECT_EQ(first.headShot, "66.6%");
    EXPECT_EQ(first.timer, 15);
    EXPECT_EQ(PlayerModel::Instance().Gold(), Decimal::Parse("1123.4"));
    EXPECT_TRUE(PlayerModel::Instance().Safebox().Locked()) << "no safebox step below level 10008";
    EXPECT_EQ(PlayerPrefs::GetString("LEVEL_m_Complete10003"), "true");
    EXPECT_EQ(LevelModel::Instance().CurrentLevel().ID(), 10004);
    EXPECT_EQ(PlayerPrefs::GetString("LEVEL_m_Locked10004"), "false");
    const auto& tasks = game::TaskModel::Instance().ListTask();
    EXPECT_EQ(tasks[0].CurCompeletedNum(), 3) << "kills";
    EXPECT_EQ(tasks[1].CurCompeletedNum(), 1) << "victories";

    const auto logins = battle.events.Payloads<game::LoginArgs>(game::EventName::LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].loginType, game::LoginType::FirstPassLevel);
    EXPECT_FALSE(game::UserModel::Instance().FirstPassLevel());

    // The win moved the current level on to 10004, so the replay has to choose 10003 again.
    // LoadPlayScene clears the counters, which is why the share of head shots below is 0% and not
    // 66.6% again.
    ASSERT_TRUE(LevelModel::Instance().SetLevelByID(10003));
    manager.LoadPlayScene();
    manager.GameOver(true);
    const OverArgs replay = battle.Result();
    EXPECT_TRUE(replay.isPassed);
    EXPECT_EQ(replay.gold, Decimal(0));
    EXPECT_EQ(replay.diamond, 0);
    EXPECT_EQ(replay.headShot, "0%");
    EXPECT_EQ(PlayerModel::Instance().Gold(), Decimal::Parse("1123.4"));
    EXPECT_EQ(LevelModel::Instance().CurrentLevel().ID(), 10003);
    EXPECT_EQ(battle.events.Count(game::EventName::LOGIN), 1u) << "the first pass is reported once";
}

TEST(GameManager, WinningLevel10008UnlocksTheSafebox)
{
    // Levels are open only up to 10008 and none is complete, so this counts as a first win.
    BattleWorld battle(10008);
    GameManager::Instance().GameOver(true);
    const game::Safebox& box = PlayerModel::Instance().Safebox();
    EXPECT_FALSE(box.Locked());
    EXPECT_EQ(box.SafeBoxTYPE(), 1);
    EXPECT_EQ(box.Diamond(), 150);
    EXPECT_EQ(battle.Result().diamond, 150);
    const auto logs = battle.events.Payloads<game::SafeBoxLogArgs>(game::EventName::SafeBoxLog);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].type, 1);
    EXPECT_EQ(logs[0].state, 1);
    EXPECT_EQ(logs[0].diamondNum, 0);
}

TEST(GameManager, FirstWinsFrom10009OnFillTheSafebox)
{
    struct Case
    {
        bool locked;
        std::int32_t diamonds;
        std::int32_t before, after;
        bool isMax;
    };
    // An open box gains 25 with each first win: 150 becomes 175 and 550 becomes 575. isMax means
    // that the box was full before the win, so reaching 575 still gives false; only a win that
    // starts at 575 gives true, and it adds nothing.
    const Case cases[] = {
        {true, 400, 400, 150, false}, // a locked box is only unlocked and reset
        {false, 150, 150, 175, false},
        {false, 550, 550, 575, false},
        {false, 575, 575, 575, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.locked ? "locked" : "open") << " box of " << c.diamonds);
        BattleWorld battle(10012);
        game::Safebox& box = PlayerModel::Instance().Safebox();
        box.SetLocked(c.locked);
        box.SetDiamond(c.diamonds);
        GameManager::Instance().GameOver(true);
        const OverArgs result = battle.Result();
        EXPECT_EQ(result.diamondBefore, c.before);
        EXPECT_EQ(result.diamond, c.after);
        EXPECT_EQ(result.isMax, c.isMax);
        EXPECT_FALSE(box.Locked());
        EXPECT_EQ(box.Diamond(), c.after);
        EXPECT_EQ(battle.events.Count(game::EventName::SafeBoxLog), 0u);
    }
}

TEST(GameManager, LossesAreCountedAndOnlyTheFirstEverIsReported)
{
    BattleWorld battle(10003);
    GameManager& manager = GameManager::Instance();
    // The total stays at 5, so 3 kills leave 2. Counting from the later 2 would give -1.
    manager.UpdateEnemyNum(5);
    manager.UpdateEnemyNum(2);
    manager.killNum = 3;
    manager.GameOver(false);
    manager.GameOver(false);

    // The level and LevelModel each keep a count of losses. Both read 2 here; the win at the end
    // is checked only against the model's.
    EXPECT_EQ(LevelModel::Instance().CurrentLevel().loseNum, 2);
    EXPECT_EQ(LevelModel::Instance().loseNum, 2);
    const OverArgs result = battle.Result();
    EXPECT_FALSE(result.isWin);
    EXPECT_EQ(result.shenyuNum, 2) << "the first count is the battle's enemy total";
    EXPECT_EQ(result.gold, Decimal(0));
    EXPECT_EQ(PlayerModel::Instance().Gold(), Decimal(1000));
    EXPECT_FALSE(LevelModel::Instance().CurrentLevel().Complete());
    const auto logins = battle.events.Payloads<game::LoginArgs>(game::EventName::LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].loginType, game::LoginType::FirstDefeatedLevel);
    EXPECT_EQ(logins[0].str, "10003");
    EXPECT_EQ(PlayerPrefs::GetString("m_FirstDefeatedLevel"), "false");

    manager.GameOver(true);
    EXPECT_EQ(LevelModel::Instance().loseNum, 0) << "a win clears the losses since the last win";
}

// Digits after the first decimal are cut, not rounded: 2 of 3 is 66.66..., shown as 66.6% and not
// 66.7%. A whole number loses its decimal, as in 100%, and 0 of 0 has no quotient but still gives
// 0%.
TEST(GameManager, HeadShotShareIsTruncatedToATenthOfAPercent)
{
    // The last three are tenths that a float cannot hold exactly.
    const std::tuple<int, int, const char*> cases[] = {
        {2, 3, "66.6%"}, {1, 3, "33.3%"}, {3, 3, "100%"},  {0, 5, "0%"},    {0, 0, "0%"},
        {1, 7, "14.2%"}, {4, 7, "57.1%"}, {6, 7, "85.7%"}, {7, 9, "77.7%"},
    };
    for (const auto& [headShots, kills, text] : cases) {
        EXPECT_EQ(GameManager::HeadShotShare(headShots, kills), text) << headShots << " of " << kills;
    }
}

TEST(GameManager, OnlyTheFirstEnemyKillEverIsReportedAsFirstBlood)
{
    ModelWorld world;
    EventLog events;
    events.Watch<game::DamageArgs>("HPChange");
    events.Watch<game::LoginArgs>(game::EventName::LOGIN);
    GameManager& manager = GameManager::Instance();
    const auto hit = [&](bool isPlayer, std::int32_t hpAfter) {
        game::DamageArgs args;
        args.isPlayer = isPlayer;
        args.damageLaterHP = hpAfter;
        manager.Damage(args);
    };
    // Neither the player's death nor an enemy left with 10 HP counts as a kill. Two enemy kills
    // follow, and only the first sends a LOGIN; m_FirstBoold is stored as false by then. HPChange
    // goes out for all four hits.
    hit(true, 0);
    hit(false, 10);
    EXPECT_EQ(events.Count(game::EventName::LOGIN), 0u);
    hit(false, 0);
    hit(false, 0);
    EXPECT_EQ(events.Count("HPChange"), 4u);
    const auto logins = events.Payloads<game::LoginArgs>(game::EventName::LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].loginType, game::LoginType::FirstBoold);
    EXPECT_EQ(PlayerPrefs::GetString("m_FirstBoold"), "false");
}

TEST(GameManager, TheBattleGunIsTheTryGunWhileATryIsPlayed)
{
    ModelWorld world;
    OpenLevelsUpTo(10002);
    game::WeaponModel::Instance().SetCurrentWeaponByID(2);
    GameManager& manager = GameManager::Instance();
    EXPECT_EQ(manager.GetCurrentLevelID(), 10002);
    EXPECT_EQ(manager.GetCurrentWeaponID(), 2);
    // The chosen weapon is still 2; setting isTry alone turns the answer into 3. The magazine of
    // 12 is read while that holds.
    manager.isTry = true;
    EXPECT_EQ(manager.GetCurrentWeaponID(), 3);
    EXPECT_EQ(manager.GetCurrentWeaponMagazine(), 12);
}
