#pragma once

#include "game/sdk/SDKCallbacks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The platform side under `SDKBridge`: the ad mediation, analytics, toasts, the store and privacy pages,
// leaving the program and the native social login. `DesktopBridge` serves this build; `ScriptedBridge`
// answers as a phone would, for tests.
class PlatformBridge
{
public:
    PlatformBridge() = default;
    PlatformBridge(const PlatformBridge&) = delete;
    PlatformBridge& operator=(const PlatformBridge&) = delete;
    virtual ~PlatformBridge() = default;

    // True on a desktop build: the facade then answers ads at once and never asks the native side to log in.
    virtual bool IsWindows() const = 0;

    virtual void InitBridge(SDKCallbacks::SDKLifeDelegate onReady) = 0;
    virtual void InitSdk(SDKCallbacks::SDKResultDelegate onResult) = 0;
    virtual void Login(SDKCallbacks::SdkloginResultDelegate onLogin, int32_t platformDef) = 0;
    virtual void ShowRewardedVideo(const std::string& placementName,
                                   SDKCallbacks::SDKRewardedVideoAdCallbackDelegate onReward) = 0;
    virtual void ShowInterstital(const std::string& placementName,
                                 SDKCallbacks::SDKInterstitalAdCallbackDelegate onInterstital) = 0;
    virtual void LoadInterstital(bool fromOutside) = 0;
    // Remote configuration; a platform without it returns `defaultValue`.
    virtual std::string GetConfig(const std::string& key, const std::string& defaultValue) = 0;
    virtual void TrackEvent(const std::string& eventName, const std::string& eventToken) = 0;
    virtual void ShowToast(const std::string& text) = 0;
    virtual void Vibrate(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                         int32_t repeat) = 0;
    virtual void OpenMarketDetailPage() = 0;
    virtual void ShowPrivacyPolicy() = 0;
    virtual void CloseGame() = 0;
    virtual std::string GetBasicInfo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // A store purchase, answered once with (paid, the store's text); a failure's text is shown to the player.
    virtual void Pay(const std::string& productCode, float amount,
                     SDKCallbacks::SDKPayResultDelegate onResult) = 0;

    // The native social-login class: "checkLog" and "login". Their answers come back later through
    // `SDKMgr::CheckLoginCallback` and `SDKMgr::LoginCallback`.
    virtual void CallNativeCheckLog() = 0;
    virtual void CallNativeLogin(const std::string& title) = 0;
};

} // namespace game
