#include "game/sdk/DesktopBridge.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/sdk/SystemBrowser.h"
#include "game/sdk/ToastOverlay.h"

namespace game {

void DesktopBridge::InitBridge(SDKCallbacks::SDKLifeDelegate onReady)
{
    if (onReady) {
        onReady();
    }
}

void DesktopBridge::InitSdk(SDKCallbacks::SDKResultDelegate onResult)
{
    if (onResult) {
        onResult(true);
    }
}

void DesktopBridge::Login(SDKCallbacks::SdkloginResultDelegate onLogin, int32_t /*platformDef*/)
{
    if (onLogin) {
        onLogin(true, std::nullopt, std::nullopt, std::nullopt);
    }
}

void DesktopBridge::ShowRewardedVideo(const std::string& placementName,
                                      SDKCallbacks::SDKRewardedVideoAdCallbackDelegate onReward)
{
    if (onReward) {
        onReward(placementName, 3, true);
    }
}

void DesktopBridge::ShowInterstital(const std::string& placementName,
                                    SDKCallbacks::SDKInterstitalAdCallbackDelegate onInterstital)
{
    if (onInterstital) {
        onInterstital(placementName, 3);
    }
}

std::string DesktopBridge::GetConfig(const std::string& /*key*/, const std::string& defaultValue)
{
    return defaultValue;
}

void DesktopBridge::TrackEvent(const std::string& eventName, const std::string& eventToken)
{
    engine::Log::Debug("Track: " + eventName + (eventToken.empty() ? "" : " " + eventToken));
}

void DesktopBridge::ShowToast(const std::string& text)
{
    if (engine::Runtime::TryCurrent() != nullptr) {
        ToastOverlay::Show(text);
    }
}

void DesktopBridge::Pay(const std::string& /*productCode*/, float /*amount*/,
                        SDKCallbacks::SDKPayResultDelegate onResult)
{
    if (onResult) {
        onResult(false, kStoreUnavailable);
    }
}

void DesktopBridge::OpenMarketDetailPage()
{
    SystemBrowser::OpenSetting("storePage");
}

void DesktopBridge::ShowPrivacyPolicy()
{
    SystemBrowser::OpenSetting("privacyPage");
}

void DesktopBridge::CloseGame()
{
    engine::Application::Quit();
}

} // namespace game
