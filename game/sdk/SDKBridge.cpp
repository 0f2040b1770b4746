#include "game/sdk/SDKBridge.h"

#include "game/sdk/DesktopBridge.h"

namespace game {

namespace {

std::unique_ptr<PlatformBridge>& Slot()
{
    static std::unique_ptr<PlatformBridge> s_Bridge = std::make_unique<DesktopBridge>();
    return s_Bridge;
}

} // namespace

std::unique_ptr<PlatformBridge> SDKBridge::Install(std::unique_ptr<PlatformBridge> bridge)
{
    std::unique_ptr<PlatformBridge> previous = std::move(Slot());
    Slot() = bridge ? std::move(bridge) : std::make_unique<DesktopBridge>();
    return previous;
}

PlatformBridge& SDKBridge::Current()
{
    return *Slot();
}

bool SDKBridge::IsWindows()
{
    return Current().IsWindows();
}

void SDKBridge::InitBridge(SDKLifeDelegate onReady)
{
    Current().InitBridge(std::move(onReady));
}

void SDKBridge::InitSdk(SDKResultDelegate onResult)
{
    Current().InitSdk(std::move(onResult));
}

void SDKBridge::Login(SdkloginResultDelegate onLogin, int32_t platformDef)
{
    Current().Login(std::move(onLogin), platformDef);
}

void SDKBridge::ShowRewardedVideo(const std::string& placementName,
                                  SDKRewardedVideoAdCallbackDelegate onReward)
{
    Current().ShowRewardedVideo(placementName, std::move(onReward));
}

void SDKBridge::ShowInterstital(const std::string& placementName,
                                SDKInterstitalAdCallbackDelegate onInterstital)
{
    Current().ShowInterstital(placementName, std::move(onInterstital));
}

void SDKBridge::LoadInterstital(bool fromOutside)
{
    Current().LoadInterstital(fromOutside);
}

std::string SDKBridge::GetConfig(const std::string& key, const std::string& defaultValue)
{
    return Current().GetConfig(key, defaultValue);
}

void SDKBridge::TrackEvent(const std::string& eventName, const std::string& eventToken)
{
    Current().TrackEvent(eventName, eventToken);
}

void SDKBridge::OpenMarketDetailPage()
{
    Current().OpenMarketDetailPage();
}

void SDKBridge::ShowPrivacyPolicy()
{
    Current().ShowPrivacyPolicy();
}

void SDKBridge::ShowToast(const std::string& text)
{
    Current().ShowToast(text);
}

void SDKBridge::Vibrate(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                        int32_t repeat)
{
    Current().Vibrate(timings, amplitudes, repeat);
}

void SDKBridge::CloseGame()
{
    Current().CloseGame();
}

std::string SDKBridge::GetBasicInfo()
{
    return Current().GetBasicInfo();
}

void SDKBridge::OnApplicationPause(bool paused)
{
    Current().OnApplicationPause(paused);
}

void SDKBridge::Pay(const std::string& productCode, float amount, SDKPayResultDelegate callBack)
{
    Current().Pay(productCode, amount, std::move(callBack));
}

} // namespace game
