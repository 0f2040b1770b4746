#pragma once

#include "game/sdk/PlatformBridge.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A phone platform for tests. It answers as the device side does (a missing video or interstitial at once
// with type 2, the SDK start-up and account login at once) and records every call; the test then plays the
// ad SDK's events and the native login answers, which reach the facade as messages or direct calls.
class ScriptedBridge final : public PlatformBridge
{
public:
    // What the facade asked of the platform, in order per kind.
    struct Calls
    {
        int InitBridge = 0;
        int InitSdk = 0;
        int Login = 0;
        int CheckLog = 0;
        std::vector<std::string> NativeLogin; // titles
        std::vector<std::string> Videos;      // placements shown
        std::vector<std::string> Interstitials;
        std::vector<bool> Loads; // fromOutside of each load the SDK was asked for
        std::vector<std::pair<std::string, std::string>> Tracked;
        std::vector<std::string> Toasts;
        std::vector<std::string> Configs; // keys read
        std::vector<bool> Pauses;
        int Vibrate = 0;
        int MarketPage = 0;
        int PrivacyPage = 0;
        int CloseGame = 0;
        std::vector<std::pair<std::string, float>> Pays; // product codes and prices asked for
    };

    bool IsWindows() const override { return m_IsWindows; }
    void SetIsWindows(bool windows) { m_IsWindows = windows; }

    // Whether the ad SDK has a rewarded video to show (an interstitial is ready after InterstitialReady()).
    bool videoAvailable = true;
    // How many calls of InitSdk and of Login answer false before they answer true. The facade retries a
    // false answer at once, so a platform that always failed would never let it go on.
    int initFailures = 0;
    int loginFailures = 0;
    // Remote configuration: keys not here answer their default.
    std::map<std::string, std::string> config;

    const Calls& Recorded() const { return m_Calls; }

    // The ad SDK's rewarded-video events.
    void VideoStarted();
    void VideoRewarded();
    void VideoFailed();
    // The ad SDK's interstitial events.
    void InterstitialReady();
    void InterstitialShown();
    void InterstitialFailed();
    void InterstitialClosed();
    bool InterstitialLoaded() const { return m_InterstitialAdLoaded; }

    // The store's answers to the purchase in progress (each answers it once; false when none is waiting). A
    // paid answer's text is the store's order id, "GPA.1", "GPA.2" ...
    bool PayPaid();
    bool PayCancelled();
    bool PayFailed(const std::string& text);
    bool PayPending() const { return static_cast<bool>(m_PendingPay); }
    static constexpr const char* kCancelled = "Purchase cancelled.";

    // The native class's answers to "checkLog" and "login", delivered as messages to the facade's object.
    static void AnswerCheckLog(const std::string& result);
    static void AnswerLogin(const std::string& result);

    void InitBridge(SDKCallbacks::SDKLifeDelegate onReady) override;
    void InitSdk(SDKCallbacks::SDKResultDelegate onResult) override;
    void Login(SDKCallbacks::SdkloginResultDelegate onLogin, int32_t platformDef) override;
    void ShowRewardedVideo(const std::string& placementName,
                           SDKCallbacks::SDKRewardedVideoAdCallbackDelegate onReward) override;
    void ShowInterstital(const std::string& placementName,
                         SDKCallbacks::SDKInterstitalAdCallbackDelegate onInterstital) override;
    void LoadInterstital(bool fromOutside) override;
    std::string GetConfig(const std::string& key, const std::string& defaultValue) override;
    void TrackEvent(const std::string& eventName, const std::string& eventToken) override;
    void ShowToast(const std::string& text) override { m_Calls.Toasts.push_back(text); }
    void Vibrate(const std::vector<int64_t>&, const std::vector<int32_t>&, int32_t) override
    {
        ++m_Calls.Vibrate;
    }
    void OpenMarketDetailPage() override { ++m_Calls.MarketPage; }
    void ShowPrivacyPolicy() override { ++m_Calls.PrivacyPage; }
    void CloseGame() override { ++m_Calls.CloseGame; }
    std::string GetBasicInfo() override { return ""; }
    void OnApplicationPause(bool paused) override { m_Calls.Pauses.push_back(paused); }
    void Pay(const std::string& productCode, float amount,
             SDKCallbacks::SDKPayResultDelegate onResult) override;
    void CallNativeCheckLog() override { ++m_Calls.CheckLog; }
    void CallNativeLogin(const std::string& title) override { m_Calls.NativeLogin.push_back(title); }

private:
    Calls m_Calls;
    bool m_IsWindows = false;
    bool m_InterstitialAdLoaded = false;
    SDKCallbacks::SDKRewardedVideoAdCallbackDelegate m_PendingVideo;
    SDKCallbacks::SDKInterstitalAdCallbackDelegate m_PendingInterstitial;
    SDKCallbacks::SDKPayResultDelegate m_PendingPay;
    int m_PaidOrders = 0;

    bool AnswerPay(bool paid, const std::string& text);
};

} // namespace game
