/*
 * Keeps the state that must survive a scene change and announces changes through the Dispatcher. A
 * battle starts with LoadPlayScene(), which clears the counters and stamps the time; GameOver()
 * then settles the result, and LoadMainScene() pays for the seconds since that stamp. Separately,
 * Update() drives the stamina countdown and a coroutine sends the regular report. Windows and
 * models read and write the public fields directly, so the order in which they are reset matters.
 */
#include "game/session/GameManager.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/board/IdleWeaponView.h"
#include "game/config/Const.h"
#include "game/core/BattleArgs.h"
#include "game/core/EconomyArgs.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/Safebox.h"
#include "game/model/SetModel.h"
#include "game/model/StoredValues.h"
#include "game/model/TaskModel.h"
#include "game/model/UserModel.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {

namespace {

// A first win on this level opens the safebox; first wins on higher levels show its diamonds in
// the result instead of the fixed amount.
constexpr std::int32_t kSafeboxUnlockLevel = 10008;
constexpr std::int32_t kFirstWinDiamond = 150;

// Cut towards zero, so 59.9 s counts as 59. The result is negative if the clock was set back past
// `from`.
std::int64_t WholeSecondsSince(const engine::DateTime& from)
{
    return static_cast<std::int64_t>(
        std::trunc(engine::DateTime::SecondsBetween(from, engine::DateTime::Now())));
}

} // namespace

void GameManager::Start()
{
    StartCoroutine(ReportLoop());
}

engine::Coroutine GameManager::ReportLoop()
{
    while (true) {
        // The wait comes first, so the first report is tried one full interval after the start.
        // One that falls before m_CanReport is set is dropped, not made up later.
        co_await engine::WaitForSeconds{kReportInterval};
        Report();
    }
}

void GameManager::Report()
{
    if (m_CanReport) {
        Dispatcher::Instance().Notify(EventName::Report);
    }
}

void GameManager::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus) {
        // Saved here as well as on quitting, because a phone may end an app in the background
        // without a quit call.
        StoredValues::SetDateTime(kOffLineTimeKey, engine::DateTime::Now());
        Report();
    }
}

void GameManager::OnApplicationQuit()
{
    Report();
    StoredValues::SetDateTime(kOffLineTimeKey, engine::DateTime::Now());
}

void GameManager::StartClacStaminaTime()
{
    PlayerModel& player = PlayerModel::Instance();
    // A clock already running is left alone; starting it again would throw away the seconds
    // counted so far.
    if (player.Stamina() >= Const::Default_RevertStamina || Clacing) {
        return;
    }
    Clacing = true;
    timer = 0.0f;
    // Compensation shortens the first period only: with a RecoverTime of 300 and a Compensation of
    // 120, the first point comes after 180 counted seconds.
    m_RecoverTime = player.RecoverTime - player.Compensation;
}

void GameManager::StopClacStaminaTime()
{
    // Below the limit this call does nothing, so the clock cannot be stopped early through it.
    if (PlayerModel::Instance().Stamina() >= Const::Default_RevertStamina) {
        Clacing = false;
        Dispatcher::Instance().Notify(EventName::UI_RecoverStamina, m_Param);
    }
}

void GameManager::Update()
{
    if (!Clacing) {
        return;
    }
    timer += engine::Time::DeltaTime();
    // One second is counted per frame and the rest stays in `timer`, so after a long frame the
    // following frames catch up.
    if (timer >= 1.0f) {
        CountStaminaSecond();
    }
}

void GameManager::CountStaminaSecond()
{
    m_RecoverTime -= 1;
    timer -= 1.0f;
    m_Param.intValue = m_RecoverTime;
    Dispatcher::Instance().Notify(EventName::UI_RecoverStamina, m_Param);
    // At or below 0, so a period shortened below what had already passed still
    // ends.
    if (m_RecoverTime > 0) {
        return;
    }
    PlayerModel& player = PlayerModel::Instance();
    player.AddStamina(1);
    // The compensation is used up with this point, so the next period runs its full length.
    player.Compensation = 0;
    player.SetStartTime(engine::DateTime::Now());
    m_RecoverTime = player.RecoverTime;
    // Ends the clock if the new point reached the limit; otherwise the countdown goes on with the
    // value just set.
    StopClacStaminaTime();
}

void GameManager::LoadPlayScene()
{
    isTry = false;
    m_ShowCoinAni = false;
    // Zero also tells UpdateEnemyNum() to take the next non-zero count as the new battle's total.
    allKillNum = 0;
    killNum = 0;
    headShot = 0;
    time = 0;
    StartClacStaminaTime();
    loadPlaySceneTime = engine::DateTime::Now();
    Report();
}

void GameManager::LoadMainScene()
{
    isTry = false;
    PlayerModel& player = PlayerModel::Instance();
    // Held at zero, so a clock set back during the battle cannot take coins away.
    const std::int64_t away = std::max<std::int64_t>(WholeSecondsSince(loadPlaySceneTime), 0);
    const std::int64_t boost = std::max<std::int64_t>(player.AcceleratedTime(), 0);
    const Decimal boosted = glod_second * Decimal(player.AcceleratedRewardNun());
    Decimal earned;
    // At 5 coins a second, a boost of 2 with 30 s left and 20 s away pays 20 * 10 = 200 and keeps
    // 10 s of boost.
    if (away < boost) {
        earned = Decimal(away) * boosted;
        player.SetAcceleratedTime(static_cast<std::int32_t>(boost - away));
    } else {
        // In the same example 100 s away pays 30 * 10 + 70 * 5 = 650. The boost is then spent, so
        // its factor goes back to 1.
        earned = Decimal(boost) * boosted + Decimal(away - boost) * glod_second;
        player.SetAcceleratedTime(0);
        player.SetAcceleratedRewardNun(1);
    }
    player.AddGold(earned);
    engine::SceneManager::LoadScene("MainMenu");
}

bool GameManager::CanBuyWeapon() const
{
    const IdleWeaponView* board = m_IdleWeaponView.TryGet();
    return board != nullptr && board->CanBuyWeapon();
}

std::int32_t GameManager::GetCurrentLevelID() const
{
    return LevelModel::Instance().CurrentLevel().ID();
}

std::int32_t GameManager::GetCurrentWeaponID() const
{
    if (isTry) {
        return LevelModel::Instance().CurrentLevel().TryUseWeaponID();
    }
    return WeaponModel::Instance().CurrentWeapon().ID();
}

std::int32_t GameManager::GetCurrentWeaponMagazine() const
{
    // Goes through GetCurrentWeaponID(), so a try battle gets the try gun's magazine.
    return WeaponModel::Instance().GetWeaponById(GetCurrentWeaponID()).Magazine();
}

void GameManager::GameStart(GameStartArgs& args)
{
    Dispatcher::Instance().Notify("GameStart", args);
}

void GameManager::Reloading()
{
    Dispatcher::Instance().Notify("Reloading");
}

void GameManager::Damage(DamageArgs& args)
{
    Dispatcher::Instance().Notify("HPChange", args);
    UserModel& user = UserModel::Instance();
    if (!args.isPlayer && args.damageLaterHP <= 0 && user.FirstBoold()) {
        // Cleared before sending, so a kill caused by a listener is not reported as the first
        // again.
        user.SetFirstBoold(false);
        SendLogin(LoginType::FirstBoold);
    }
}

void GameManager::Shake()
{
    if (SetModel::Instance().Shake()) {
        SDKMgr::Vibrate(timing, amplitudes, -1);
    }
}

void GameManager::UpdateEnemyNum(std::int32_t n)
{
    // Counts of 12, 11 and 10 leave the total at 12; a leading 0 leaves it open for the next
    // count.
    if (allKillNum == 0) {
        allKillNum = n;
    }
    Dispatcher::Param param(n);
    Dispatcher::Instance().Notify("UpdateEnemyNum", param);
}

std::string GameManager::HeadShotShare(std::int32_t headShots, std::int32_t kills)
{
    if (kills == 0) {
        return "0%";
    }
    // Cut, not rounded, to tenths of a percent: 1 of 3 gives 333 and "33.3%", 1 of 2 gives 500 and
    // "50%".
    const auto permille =
        static_cast<std::int32_t>(static_cast<float>(headShots) / static_cast<float>(kills) * 1000.0f);
    const float percent = static_cast<float>(permille) * 0.1f;
    // Seven significant digits, as a float is shown: the shortest exact form of 57.1f is 57.100002.
    char text[32] = {};
    const auto end = std::to_chars(text, text + sizeof(text) - 1, percent, std::chars_format::general, 7).ptr;
    return std::string(text, end) + "%";
}

void GameManager::GameOver(bool isWin)
{
    isTry = false;
    OverArgs result;
    // Read before SettleWin(), which may move on to the next level.
    result.levelID = GetCurrentLevelID();
    result.isWin = isWin;
    result.timer = static_cast<std::int32_t>(engine::Time::GameTime()) - time;
    result.killNum = killNum;
    result.shenyuNum = allKillNum - killNum;
    result.headShot = HeadShotShare(headShot, allKillNum);

    TaskModel& tasks = TaskModel::Instance();
    // Kills and head shots count towards the tasks after a loss too.
    tasks.Kill(killNum);
    tasks.HeadShoot(headShot);
    if (isWin) {
        tasks.VictoryOnce();
        SettleWin(result);
    } else {
        SettleLoss();
    }
    // Sent last, so listeners find the coins, the level and the loss counters already updated.
    Dispatcher::Instance().Notify("GameOverShowView", result);
}

void GameManager::SettleWin(OverArgs& result)
{
    LevelModel& levels = LevelModel::Instance();
    // A win on a level completed earlier also ends the run of losses.
    levels.loseNum = 0;
    UserModel& user = UserModel::Instance();
    if (user.FirstPassLevel()) {
        SendLogin(LoginType::FirstPassLevel);
        user.SetFirstPassLevel(false);
    }

    Level& level = levels.CurrentLevel();
    result.isPassed = level.Complete();
    // A repeated win stops here: no coins, no safebox change and no step to the next level.
    if (result.isPassed) {
        return;
    }
    result.diamond = kFirstWinDiamond;
    result.gold = WeaponModel::Instance().BuyGold() / Decimal(10);

    Safebox& box = PlayerModel::Instance().Safebox();
    if (level.ID() == kSafeboxUnlockLevel) {
        box.Unlock();
        SafeBoxLogArgs log;
        log.type = 1;
        log.state = 1;
        Dispatcher::Instance().Notify(EventName::SafeBoxLog, log);
    } else if (level.ID() > kSafeboxUnlockLevel) {
        result.diamondBefore = box.Diamond();
        // Diamonds are saved only when Unlock() returns false. The amount before is kept so the
        // result can show the change.
        if (!box.Unlock()) {
            box.SaveDiamond();
        }
        result.diamond = box.Diamond();
        // Judged by the amount before this win, so the win that fills the box does not yet count
        // as full.
        result.isMax = result.diamondBefore >= box.MaxNum();
    }

    // Must come before GotoNextLevel(), while the finished level is still the current one.
    level.SetComplete(true);
    levels.GotoNextLevel();
    PlayerModel::Instance().AddGold(result.gold);
}

void GameManager::SettleLoss()
{
    LevelModel& levels = LevelModel::Instance();
    Level& level = levels.CurrentLevel();
    // Two counters: one belongs to this level, the other runs across levels until the next win.
    level.loseNum += 1;
    levels.loseNum += 1;
    UserModel& user = UserModel::Instance();
    if (user.DefeatedLevel()) {
        SendLogin(LoginType::FirstDefeatedLevel, std::to_string(level.ID()));
        user.SetDefeatedLevel(false);
    }
}

void GameManager::SendLogin(LoginType type, std::string str)
{
    LoginArgs args;
    args.loginType = type;
    args.str = std::move(str);
    Dispatcher::Instance().Notify(EventName::LOGIN, args);
}

} // namespace game
