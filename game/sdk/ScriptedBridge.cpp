#include "game/sdk/ScriptedBridge.h"

#include "game/sdk/SDKMgr.h"

namespace game {

namespace {

template <class Callback, class... Args> void Answer(const Callback& callback, Args&&... args)
{
    // A copy: the callback may start the next ad, which replaces the pending one.
    if (Callback copy = callback) {
        copy(std::forward<Args>(args)...);
    }
}

// Uses up one of the failures still to answer; false when none is left.
bool TakeFailure(int& failures)
{
    if (failures <= 0) {
        return false;
    }
    --failures;
    return true;
}

} // namespace

void ScriptedBridge::VideoStarted()
{
    Answer(m_PendingVideo, std::nullopt, 1, false);
}

void ScriptedBridge::VideoRewarded()
{
    Answer(m_PendingVideo, std::nullopt, 3, true);
}

void ScriptedBridge::VideoFailed()
{
    Answer(m_PendingVideo, std::nullopt, 2, false);
}

void ScriptedBridge::InterstitialReady()
{
    m_InterstitialAdLoaded = true;
}

void ScriptedBridge::InterstitialShown()
{
    Answer(m_PendingInterstitial, std::nullopt, 3);
}

void ScriptedBridge::InterstitialFailed()
{
    Answer(m_PendingInterstitial, std::nullopt, 2);
    LoadInterstital(false);
}

void ScriptedBridge::InterstitialClosed()
{
    LoadInterstital(false);
}

void ScriptedBridge::AnswerCheckLog(const std::string& result)
{
    SDKMgr::ReceiveMessage("CheckLoginCallback", result);
}

void ScriptedBridge::AnswerLogin(const std::string& result)
{
    SDKMgr::ReceiveMessage("LoginCallback", result);
}

void ScriptedBridge::InitBridge(SDKCallbacks::SDKLifeDelegate onReady)
{
    ++m_Calls.InitBridge;
    Answer(onReady);
}

void ScriptedBridge::InitSdk(SDKCallbacks::SDKResultDelegate onResult)
{
    ++m_Calls.InitSdk;
    LoadInterstital(false);
    Answer(onResult, !TakeFailure(initFailures));
}

void ScriptedBridge::Login(SDKCallbacks::SdkloginResultDelegate onLogin, int32_t /*platformDef*/)
{
    ++m_Calls.Login;
    Answer(onLogin, !TakeFailure(loginFailures), std::nullopt, std::nullopt, std::nullopt);
}

void ScriptedBridge::ShowRewardedVideo(const std::string& placementName,
                                       SDKCallbacks::SDKRewardedVideoAdCallbackDelegate onReward)
{
    m_PendingVideo = std::move(onReward);
    if (videoAvailable) {
        m_Calls.Videos.push_back(placementName);
    } else {
        Answer(m_PendingVideo, placementName, 2, false);
    }
}

void ScriptedBridge::ShowInterstital(const std::string& placementName,
                                     SDKCallbacks::SDKInterstitalAdCallbackDelegate onInterstital)
{
    m_PendingInterstitial = std::move(onInterstital);
    if (m_InterstitialAdLoaded) {
        m_Calls.Interstitials.push_back(placementName);
    } else {
        Answer(m_PendingInterstitial, placementName, 2);
        LoadInterstital(false);
    }
}

void ScriptedBridge::LoadInterstital(bool fromOutside)
{
    if (m_InterstitialAdLoaded && fromOutside) {
        return;
    }
    m_Calls.Loads.push_back(fromOutside);
}

std::string ScriptedBridge::GetConfig(const std::string& key, const std::string& defaultValue)
{
    m_Calls.Configs.push_back(key);
    const auto found = config.find(key);
    return found == config.end() ? defaultValue : found->second;
}

void ScriptedBridge::TrackEvent(const std::string& eventName, const std::string& eventToken)
{
    m_Calls.Tracked.emplace_back(eventName, eventToken);
}

void ScriptedBridge::Pay(const std::string& productCode, float amount,
                         SDKCallbacks::SDKPayResultDelegate onResult)
{
    m_Calls.Pays.emplace_back(productCode, amount);
    m_PendingPay = std::move(onResult);
}

bool ScriptedBridge::AnswerPay(bool paid, const std::string& text)
{
    if (!m_PendingPay) {
        return false;
    }
    // Taken first: the answer may start the next purchase.
    SDKCallbacks::SDKPayResultDelegate answer = std::move(m_PendingPay);
    m_PendingPay = nullptr;
    answer(paid, text);
    return true;
}

bool ScriptedBridge::PayPaid()
{
    // A store names each paid order uniquely.
    return AnswerPay(true, "GPA." + std::to_string(++m_PaidOrders));
}

bool ScriptedBridge::PayCancelled()
{
    return AnswerPay(false, kCancelled);
}

bool ScriptedBridge::PayFailed(const std::string& text)
{
    return AnswerPay(false, text);
}

} // namespace game
