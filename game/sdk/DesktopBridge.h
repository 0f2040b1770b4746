#pragma once

#include "game/sdk/PlatformBridge.h"

namespace game {

// The platform of this desktop build: no ad or social SDK is present, so ads answer as watched at once,
// the SDKs report a successful start and account login, toasts show in the game's own overlay, the store and
// privacy pages open in the browser, and closing the game quits the program.
class DesktopBridge final : public PlatformBridge
{
public:
    bool IsWindows() const override { return true; }

    void InitBridge(SDKCallbacks::SDKLifeDelegate onReady) override;
    void InitSdk(SDKCallbacks::SDKResultDelegate onResult) override;
    void Login(SDKCallbacks::SdkloginResultDelegate onLogin, int32_t platformDef) override;
    void ShowRewardedVideo(const std::string& placementName,
                           SDKCallbacks::SDKRewardedVideoAdCallbackDelegate onReward) override;
    void ShowInterstital(const std::string& placementName,
                         SDKCallbacks::SDKInterstitalAdCallbackDelegate onInterstital) override;
    void LoadInterstital(bool /*fromOutside*/) override {}
    std::string GetConfig(const std::string& key, const std::string& defaultValue) override;
    void TrackEvent(const std::string& eventName, const std::string& eventToken) override;
    void ShowToast(const std::string& text) override;
    void Vibrate(const std::vector<int64_t>& /*timings*/, const std::vector<int32_t>& /*amplitudes*/,
                 int32_t /*repeat*/) override
    {
    }
    void OpenMarketDetailPage() override;
    void ShowPrivacyPolicy() override;
    void CloseGame() override;
    std::string GetBasicInfo() override { return ""; }
    void OnApplicationPause(bool /*paused*/) override {}
    // No store exists on the desktop: every purchase fails at once with kStoreUnavailable.
    void Pay(const std::string& productCode, float amount,
             SDKCallbacks::SDKPayResultDelegate onResult) override;
    static constexpr const char* kStoreUnavailable = "Store unavailable.";
    // There is no native social login on the desktop: the facade never asks for one.
    void CallNativeCheckLog() override {}
    void CallNativeLogin(const std::string& /*title*/) override {}
};

} // namespace game
