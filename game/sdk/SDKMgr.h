#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/core/WatchVideoHook.h"
#include "game/sdk/SDKCallbacks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class EventPayload;

// The game's one way to the platform: rewarded videos, interstitials, analytics, toasts, vibration, the store
// and privacy pages, leaving the program, the social login and purchases. Its instance is a persistent
// component of the login scene whose start-up initialises the platform SDKs and hands the ad pacing to the
// user model.
class SDKMgr : public engine::Component, public SDKCallbacks
{
public:
    static constexpr const char* TypeName = "SDKMgr";
    using LoginDelegate = std::function<void(bool result)>;

    // The component registry makes it; the game uses the statics.
    SDKMgr() = default;

    // Development switches, read from the settings `noSdk`, `testData` and `server.useTest` by
    // `LoadSettings`.
    static inline bool noSdk = false;
    static inline bool testData = false;
    static inline bool test = false;
    // Reads the switches and the analytics tokens (`tokens`: placement or event name -> 6 lower-case letters
    // and digits; a malformed one is logged and left out). The program calls it once the settings are loaded;
    // the component's Awake does when nobody has.
    static void LoadSettings();

    // The one component, or null before the login scene made it (or after it was destroyed).
    static SDKMgr* Instacne();

    // True on this desktop build; a test bridge may say otherwise.
    static bool IsWindows();

    static void ShowRewardedVideo(const std::string& placementName,
                                  SDKRewardedVideoAdCallbackDelegate sdkDelegate);
    static void ShowInterstital(const std::string& placementName,
                                SDKInterstitalAdCallbackDelegate sdkDelegate);
    static void TrackEvent(const std::string& eventName, const std::string& eventToken);
    static void TrackEvent(const std::string& eventName);
    // Shown in the game's toast overlay on desktop, by the platform on a device; recorded either way.
    static void ShowToast(const std::string& str);
    static void Vibrate(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                        int32_t repeat);
    // Open the `storePage` / `privacyPage` settings in the system browser when they are set.
    static void OpenMarketDetailPage();
    static void ShowPrivacyPolicy();
    // Ends the program cleanly (stored settings are closed).
    static void ShowExitDialog();
    static int32_t GetNotchHeight();
    // The social login; `callback` is answered once with true or false, or not at all when a login is already
    // pending (and in the forced-login "false" case). On desktop it answers false at once.
    static void doLogin(LoginDelegate callback, bool isFirstPage);
    // A store purchase: the wait indicator shows until the store answers; the answer hides it, allows the
    // back key again, marks a paying player and reaches `callBack` once with (paid, the store's text). The
    // desktop has no store and answers at once with a failure.
    static void Pay(const std::string& productCode, float amount, SDKPayResultDelegate callBack);

    // Run after every rewarded video that ends with a reward: first WatchVideoClose, then WatchVideoSuss.
    static engine::CallbackList<>& WatchVideoSuss() { return WatchVideoSussList(); }
    static engine::CallbackList<>& WatchVideoClose() { return WatchVideoCloseList(); }

    // Every toast text of the run, in order.
    static const std::vector<std::string>& ShownToasts();

    // The native side's answers ("1" = logged in / success). They arrive as messages to this component's
    // object naming the method; `ReceiveMessage` routes "CheckLoginCallback" and "LoginCallback".
    static void CheckLoginCallback(const std::string& result);
    static void LoginCallback(const std::string& result);
    static void ReceiveMessage(std::string_view method, const std::string& value);

    // Start-up steps, public so a test can drive them one by one.
    static void OnInitCallBack(bool result);
    static void OnLogin(bool result, const std::optional<std::string>& userId,
                        const std::optional<std::string>& token, const std::optional<std::string>& desc);
    static void VeriflLoginCallback(const std::string& json);
    static void OnReward(const std::optional<std::string>& placementName, int32_t callbackType,
                         bool rewarded);
    static void OnInterstitalReward(const std::optional<std::string>& placementName, int32_t callbackType);

    // The placement's (or event's) analytics token from the settings, empty when there is none.
    static std::string TokenOf(const std::string& name);

    // Ad pacing, replaced by the ad settings at start-up.
    static inline int32_t interstitial_gameover_JuNum_before = 3;
    static inline int32_t show_interstitial_gameover_num_before = 1;
    static inline int32_t interstitial_gameover_JuNum_later = 3;
    static inline int32_t show_interstitial_gameover_num_later = 2;
    static inline int32_t interstitial_homepage_JuNum_before = 3;
    static inline int32_t show_interstitial_homepage_num_before = 1;
    static inline int32_t interstitial_homepage_JuNum_later = 3;
    static inline int32_t show_interstitial_homepage_num_later = 2;

    // Engine time of the last tracked rewarded-video request.
    static inline float lastClickTime = -6.0f;
    static inline SDKRewardedVideoAdCallbackDelegate OnVideoCallBack;
    // Whether the video asked for last was already paid: the ad SDK may repeat its rewarded answer, and each
    // request pays once.
    static inline bool s_VideoRewarded = false;
    static inline SDKInterstitalAdCallbackDelegate OnInterstitalCallBack;

    // The social login's state.
    static inline LoginDelegate loginDelegate;
    static inline bool loginProcessing = false;
    static inline bool isLoginInFirstPage = false;
    static inline bool isCheckingLogined = true;
    static inline bool checkLoginResult = false;

    // Back to the start-up state (the statics above, the toasts, the settings read); for tests. The
    // watch-video lists keep their entries: the models own theirs through a WatchVideoHook.
    static void ResetForTests();

    // Instance ad settings (seconds between interstitials, after a video; hours of the "before" pacing) and
    // the failed verifications.
    int32_t interstitial_cd = 0;
    int32_t video_cd = 0;
    int32_t game_hour = 24;
    int32_t num = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Coroutine InitRoutine();
    engine::Coroutine InterstitialRoutine();
    void ReadAdSettings();
    void CopyAdSettingsToUserModel();
    void OnNetError(EventPayload* payload);

    bool m_ObservingNetError = false;
};

} // namespace game
