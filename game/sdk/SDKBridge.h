#pragma once

#include "game/sdk/PlatformBridge.h"
#include "game/sdk/SDKCallbacks.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The static forwarding layer between the facade and the platform: each operation the platform offers is
// handed to the installed `PlatformBridge` (a `DesktopBridge` until another is installed); the others answer
// a fixed value and reach no platform.
class SDKBridge : public SDKCallbacks
{
public:
    SDKBridge() = delete;

    // Installs `bridge` and returns the one it replaces (tests put theirs back afterwards).
    static std::unique_ptr<PlatformBridge> Install(std::unique_ptr<PlatformBridge> bridge);
    static PlatformBridge& Current();

    // Forwarded to the platform.
    static bool IsWindows();
    static void InitBridge(SDKLifeDelegate onReady);
    static void InitSdk(SDKResultDelegate onResult);
    static void Login(SdkloginResultDelegate onLogin, int32_t platformDef);
    static void ShowRewardedVideo(const std::string& placementName,
                                  SDKRewardedVideoAdCallbackDelegate onReward);
    static void ShowInterstital(const std::string& placementName,
                                SDKInterstitalAdCallbackDelegate onInterstital);
    static void LoadInterstital(bool fromOutside = true);
    static std::string GetConfig(const std::string& key, const std::string& defaultValue);
    static void TrackEvent(const std::string& eventName, const std::string& eventToken);
    static void OpenMarketDetailPage();
    static void ShowPrivacyPolicy();
    static void ShowToast(const std::string& text);
    static void Vibrate(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                        int32_t repeat);
    static void CloseGame();
    static std::string GetBasicInfo();
    static void OnApplicationPause(bool paused);

    // Fixed answers: no platform is reached.
    static void Pay(const std::string& productCode, float amount, SDKPayResultDelegate callBack);
    static void Logout() {}
    static void RateUs() {}
    static void QueryHistoryOrders() {}
    static void ShowExitDialog() {}
    static void ShowOfferwall() {}
    static void CreateBanner() {}
    static void DestroyBanner() {}
    static void Mailto() {}
    static void ShowWebDialog() {}
    static void ShowTermsOfService() {}
    static void CancelVibrate() {}
    static int32_t GetFlavors() { return -1; }
    static std::string GetSdkEnvironment() { return ""; }
    static std::string GetBasicInfoJson() { return ""; }
    static bool IsMobileContected() { return false; }
    static bool IsNetworkContected() { return true; }
    static bool IsAppInstalled() { return true; }
    static bool IsSubscribed() { return false; }
    static int32_t GetNotchHeight() { return 0; }
};

} // namespace game
