#pragma once

#include "engine/core/DateTime.h"
#include "game/core/Singleton.h"
#include "game/core/WatchVideoHook.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// What the game knows about the player's account and history: first-time flags that are reported once
// (cleared when their "LOGIN" report goes out), ad bookkeeping and the rules that decide when an interstitial
// may show. Stored values load when the model is first used and each setter stores at once; the plain fields
// below them last for this run (the SDK facade overwrites the ad pacing after a login).
class UserModel : public Singleton<UserModel>
{
public:
    // The game uses Instance(); tests may build one to read back what another stored. Counts this start
    // in today's open counter and records the first start's time when none is stored.
    UserModel();

    static constexpr std::string_view kFristOpenTimeKey = "UserModel_FristOpenTime";
    static constexpr std::string_view kFirstGameOverKey = "firstGameGameOver";

    bool NewInstal() const { return m_NewInstal; }
    void SetNewInstal(bool value) { StoreFlag(m_NewInstal, kNewInstalKey, value); }
    // Starts of the game today, this one included; stored under the day key itself.
    std::int32_t OpenNum() const { return m_OpenNum; }
    void SetOpenNum(std::int32_t value);
    bool RemoveAds() const { return m_RemoveAds; }
    void SetRemoveAds(bool value) { StoreFlag(m_RemoveAds, kRemoveAdsKey, value); }
    bool IsIAP() const { return m_IsIAP; }
    void SetIsIAP(bool value) { StoreFlag(m_IsIAP, kIsIAPKey, value); }
    std::int32_t VideoNum() const { return m_VideoNum; }
    void SetVideoNum(std::int32_t value) { StoreInt(m_VideoNum, kVideoNumKey, value); }
    std::int32_t ShowNotNetNum() const { return m_ShowNotNetNum; }
    void SetShowNotNetNum(std::int32_t value) { StoreInt(m_ShowNotNetNum, kShowNotNetNumKey, value); }
    std::int32_t ShowRateNum() const { return m_ShowRateNum; }
    void SetShowRateNum(std::int32_t value) { StoreInt(m_ShowRateNum, kShowRateNumKey, value); }
    const engine::DateTime& CloseRate() const { return m_CloseRate; }
    void SetCloseRate(const engine::DateTime& value);
    bool IsFacebookLoginRewarded() const { return m_FacebookLoginRewarded; }
    void SetIsFacebookLoginRewarded(bool value)
    {
        StoreFlag(m_FacebookLoginRewarded, kFacebookLoginRewardedKey, value);
    }
    bool HasEnteredGame() const { return m_HasEnteredGame; }
    void SetHasEnteredGame(bool value) { StoreFlag(m_HasEnteredGame, kHasEnteredGameKey, value); }

    // First-time moments not yet reported (true until their report is sent).
    bool FirstOpenApp() const { return m_FirstOpenApp; }
    void SetFirstOpenApp(bool value) { StoreFlag(m_FirstOpenApp, kFirstOpenAppKey, value); }
    bool FirstBoold() const { return m_FirstBoold; }
    void SetFirstBoold(bool value) { StoreFlag(m_FirstBoold, kFirstBooldKey, value); }
    bool FirstPassLevel() const { return m_FirstPassLevel; }
    void SetFirstPassLevel(bool value) { StoreFlag(m_FirstPassLevel, kFirstPassLevelKey, value); }
    bool FirstHeCheng() const { return m_FirstHeCheng; }
    void SetFirstHeCheng(bool value) { StoreFlag(m_FirstHeCheng, kFirstHeChengKey, value); }
    bool FirstShowBox() const { return m_FirstShowBox; }
    void SetFirstShowBox(bool value) { StoreFlag(m_FirstShowBox, kFirstShowBoxKey, value); }
    bool FirstClickBox() const { return m_FirstClickBox; }
    void SetFirstClickBox(bool value) { StoreFlag(m_FirstClickBox, kFirstClickBoxKey, value); }
    bool FirstClickBoxFree() const { return m_FirstClickBoxFree; }
    void SetFirstClickBoxFree(bool value) { StoreFlag(m_FirstClickBoxFree, kFirstClickBoxFreeKey, value); }
    // The first lost level (stored as "m_FirstDefeatedLevel").
    bool DefeatedLevel() const { return m_FirstDefeatedLevel; }
    void SetDefeatedLevel(bool value) { StoreFlag(m_FirstDefeatedLevel, kFirstDefeatedLevelKey, value); }
    bool FirstGameTime() const { return m_FirstGameTime; }
    void SetFirstGameTime(bool value) { StoreFlag(m_FirstGameTime, kFirstGameTimeKey, value); }
    bool FirstCloseApp() const { return m_FirstCloseApp; }
    void SetFirstCloseApp(bool value) { StoreFlag(m_FirstCloseApp, kFirstCloseAppKey, value); }

    // An interstitial completed: its cool-down counts from now (engine seconds).
    void SetInterstitialAdTimeSetCD();
    // A rewarded video was closed: its cool-down counts from now, and it is counted (stored).
    void SetVideoTime();
    // Whether an interstitial may show at a battle result: never with ads removed or at the first game over
    // of an installation, not within the cool-downs, else the first shows of every cycle of battles.
    bool ShowInterstitial_gameover_Ad();
    // The same on a return to the main menu, without the first-time rule: the last shows of every cycle of
    // returns.
    bool ShowInterstitial_homepage_Ad() const;

    // The day key ("yyyy-MM-dd") of this run.
    const std::string& CurrentDay() const { return m_CurrentDay; }

    engine::DateTime FristOpenTime;
    engine::DateTime CurrentOpenTime;
    // Account creation time for the player-data report; nothing here sets it.
    engine::DateTime CrateTime = engine::DateTime(1, 1, 1);
    // Battles started and returns to the main menu in this run.
    std::int32_t GameTimes = 0;
    std::int32_t HomeBack = 0;
    bool FacebookLogined = false;
    // Engine seconds at the last completed interstitial and the last closed rewarded video.
    float LastShowNextAdTime = 0.0f;
    float LastVideoAdTime = 0.0f;
    // Seconds required since the last interstitial and since the last rewarded video.
    std::int32_t cd1 = 0;
    std::int32_t cd2 = 0;
    // Hours after the first start from which the "later" cycles apply.
    std::int32_t gameHour = 24;
    std::int32_t facebookShareRewardNum = 50;
    // Cycle lengths (JuNum) and shows per cycle, before and after `gameHour`.
    std::int32_t interstitial_gameover_JuNum_before = 1;
    std::int32_t show_interstitial_gameover_num_before = 1;
    std::int32_t interstitial_gameover_JuNum_later = 1;
    std::int32_t show_interstitial_gameover_num_later = 1;
    std::int32_t interstitial_homepage_JuNum_before = 5;
    std::int32_t show_interstitial_homepage_num_before = 1;
    std::int32_t interstitial_homepage_JuNum_later = 3;
    std::int32_t show_interstitial_homepage_num_later = 1;

private:
    // The stored keys, each written once for its read and its write.
    static constexpr std::string_view kNewInstalKey = "m_NewInstal";
    static constexpr std::string_view kRemoveAdsKey = "m_RemoveAds";
    static constexpr std::string_view kIsIAPKey = "m_IsIAP";
    static constexpr std::string_view kVideoNumKey = "m_VideoNum";
    static constexpr std::string_view kShowNotNetNumKey = "showNotNetNum";
    static constexpr std::string_view kShowRateNumKey = "ShowRateNum";
    static constexpr std::string_view kCloseRateKey = "m_CloseRate";
    static constexpr std::string_view kFacebookLoginRewardedKey = "UserModelIsFacebookLoginRewarded";
    static constexpr std::string_view kHasEnteredGameKey = "UserModelHasEnteredGame";
    static constexpr std::string_view kFirstOpenAppKey = "m_FirstOpenApp";
    static constexpr std::string_view kFirstBooldKey = "m_FirstBoold";
    static constexpr std::string_view kFirstPassLevelKey = "m_FirstPassLevel";
    static constexpr std::string_view kFirstHeChengKey = "m_FirstHeCheng";
    static constexpr std::string_view kFirstShowBoxKey = "m_FirstShowBox";
    static constexpr std::string_view kFirstClickBoxKey = "m_FirstClickBox";
    static constexpr std::string_view kFirstClickBoxFreeKey = "m_FirstClickBoxFree";
    static constexpr std::string_view kFirstDefeatedLevelKey = "m_FirstDefeatedLevel";
    static constexpr std::string_view kFirstGameTimeKey = "m_FirstGameTime";
    static constexpr std::string_view kFirstCloseAppKey = "m_FirstCloseApp";

    struct Cycle
    {
        std::int32_t length = 0;
        std::int32_t shows = 0;
    };

    static void StoreFlag(bool& field, std::string_view key, bool value);
    static void StoreInt(std::int32_t& field, std::string_view key, std::int32_t value);
    // Whether both cool-downs have passed.
    bool CoolDownsPassed() const;
    // The cycle in force now; length 0 when none allows a show.
    Cycle CurrentCycle(Cycle before, Cycle later) const;
    // The position (1..length) of the `count`-th event in its cycle.
    static std::int32_t CyclePosition(std::int32_t count, std::int32_t length);

    std::string m_CurrentDay;
    bool m_NewInstal = true;
    std::int32_t m_OpenNum = 0;
    bool m_RemoveAds = false;
    bool m_IsIAP = false;
    std::int32_t m_VideoNum = 0;
    std::int32_t m_ShowNotNetNum = 0;
    std::int32_t m_ShowRateNum = 0;
    engine::DateTime m_CloseRate;
    bool m_FacebookLoginRewarded = false;
    bool m_HasEnteredGame = false;
    bool m_FirstOpenApp = true;
    bool m_FirstBoold = true;
    bool m_FirstPassLevel = true;
    bool m_FirstHeCheng = true;
    bool m_FirstShowBox = true;
    bool m_FirstClickBox = true;
    bool m_FirstClickBoxFree = true;
    bool m_FirstDefeatedLevel = true;
    bool m_FirstGameTime = true;
    bool m_FirstCloseApp = true;
    // Runs SetVideoTime whenever a rewarded video closes with its reward.
    WatchVideoHook m_VideoClosedHook;
};

} // namespace game
