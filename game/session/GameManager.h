#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "game/core/Decimal.h"
#include "game/core/Dispatcher.h"
#include "game/core/Enums.h"
#include "game/core/SingletonMono.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DamageArgs;
class GameStartArgs;
class GameView;
class IdleWeaponView;
class OverArgs;

// The persistent controller that outlives every scene: it runs the stamina recovery clock, sends "Report"
// every 60 seconds once the main menu was reached, stores the moment the game loses focus or quits, moves the
// player into and out of battles (paying the board's income for the time away), counts a battle's kills and
// turns a finished battle into its result. Its public fields are the flags and cool-downs the windows share.
class GameManager : public SingletonMono<GameManager>
{
public:
    static constexpr const char* TypeName = "GameManager";
    static constexpr std::string_view kOffLineTimeKey = "OFF_LINE_TIME";
    static constexpr double kReportInterval = 60.0;

    // The game reaches it through Instance(); the public constructor is for the component registry.
    GameManager() = default;

    // The stamina clock: it runs while stamina is below the recovery limit, one second at most per frame.
    void StartClacStaminaTime();
    void StopClacStaminaTime();
    // Sends "Report" once the main menu was reached.
    void Report();
    // Bookkeeping on entering a battle; the caller then opens the loading window.
    void LoadPlayScene();
    // Pays the board's income for the time spent in the battle (boosted while the boost lasted) and loads
    // "MainMenu" at the end of this frame.
    void LoadMainScene();

    // The board has an empty slot; false when no board is loaded.
    bool CanBuyWeapon() const;

    std::int32_t GetCurrentLevelID() const;
    // The level's try gun while a try is played, else the chosen battle gun.
    std::int32_t GetCurrentWeaponID() const;
    std::int32_t GetCurrentWeaponMagazine() const;

    void GameStart(GameStartArgs& args);
    void Reloading();
    // Sends "HPChange"; the first enemy ever brought to 0 hit points or below is reported as the first kill.
    void Damage(DamageArgs& args);
    // A short vibration when a shot hits, if the settings allow it.
    void Shake();
    // The battle's enemies left; the first non-zero count is taken as the battle's enemy total.
    void UpdateEnemyNum(std::int32_t n);
    // Ends a battle: task progress, the first win's coins, level completion and safebox diamonds, or the
    // loss counters; then "GameOverShowView" with the result.
    void GameOver(bool isWin);

    // The board's coins per second, kept current by the board.
    Decimal glod_second;
    engine::DateTime loadPlaySceneTime;
    // The battle is played with the level's try gun.
    bool isTry = false;
    engine::Ref<IdleWeaponView> m_IdleWeaponView;
    engine::Ref<GameView> m_GameView;
    bool m_CanReport = false;
    bool m_AddHomePage = true;
    // Set for the whole process from its start: the first main menu of each start pays the time away.
    bool showOfflineWindow = true;
    bool m_ShowCoinAni = false;
    bool m_ShowAppRate = false;
    bool idleShowRewardRed = true;
    bool IOSClearSomeIAP = true;
    // Merge-up offer pacing: merges since the last offer, merges needed, engine time of the last offer and
    // seconds between offers.
    std::int32_t hechengTime = 0;
    std::int32_t hechengNum = 2;
    float lastHeChengTime = 0.0f;
    float heChengTimeCD = 60.0f;
    float lastTryWeaponTime = 0.0f;
    float showTryWeaponCD = 0.0f;
    float showReminderTime = 0.0f;
    std::int32_t showSpeedOrBox = 0;
    // Seconds of the current battle, kept by the HUD.
    float playOnceTimer = 0.0f;
    // The stamina clock: the part of a second counted, seconds left to the next point, whether it runs.
    float timer = 0.0f;
    std::int32_t m_RecoverTime = 0;
    bool Clacing = false;
    Dispatcher::Param m_Param;
    // Battle statistics: enemies in the battle, killed, killed by head shot, and the engine second it began.
    std::int32_t allKillNum = 0;
    std::int32_t killNum = 0;
    std::int32_t headShot = 0;
    std::int32_t time = 0;
    // Vibration pattern: durations in milliseconds and strengths.
    std::vector<std::int64_t> timing{10};
    std::vector<std::int32_t> amplitudes{15};

    // The head-shot share as shown on the result: 2 of 3 gives "66.6%", none of none "0%".
    static std::string HeadShotShare(std::int32_t headShots, std::int32_t kills);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    engine::Coroutine ReportLoop();
    void CountStaminaSecond();
    void SettleWin(OverArgs& result);
    void SettleLoss();
    static void SendLogin(LoginType type, std::string str = {});
};

} // namespace game
