#include "game/sdk/SDKMgr.h"

#include <stdexcept>

namespace game {

namespace {

[[noreturn]] void NotBuilt()
{
    throw std::logic_error("SDKMgr: not built yet");
}

} // namespace

void SDKMgr::LoadSettings() {}
SDKMgr* SDKMgr::Instacne()
{
    return nullptr;
}
bool SDKMgr::IsWindows()
{
    return true;
}
void SDKMgr::ShowRewardedVideo(const std::string&, SDKRewardedVideoAdCallbackDelegate)
{
    NotBuilt();
}
void SDKMgr::ShowInterstital(const std::string&, SDKInterstitalAdCallbackDelegate)
{
    NotBuilt();
}
void SDKMgr::TrackEvent(const std::string&, const std::string&) {}
void SDKMgr::TrackEvent(const std::string&) {}
void SDKMgr::ShowToast(const std::string&) {}
void SDKMgr::Vibrate(const std::vector<int64_t>&, const std::vector<int32_t>&, int32_t) {}
void SDKMgr::OpenMarketDetailPage() {}
void SDKMgr::ShowPrivacyPolicy() {}
void SDKMgr::ShowExitDialog()
{
    NotBuilt();
}
int32_t SDKMgr::GetNotchHeight()
{
    return 0;
}
void SDKMgr::doLogin(LoginDelegate, bool)
{
    NotBuilt();
}
void SDKMgr::Pay(const std::string&, float, SDKPayResultDelegate) {}
engine::CallbackList<>& SDKMgr::WatchVideoSuss()
{
    static engine::CallbackList<> s_List("WatchVideoSuss");
    return s_List;
}
engine::CallbackList<>& SDKMgr::WatchVideoClose()
{
    static engine::CallbackList<> s_List("WatchVideoClose");
    return s_List;
}
const std::vector<std::string>& SDKMgr::ShownToasts()
{
    static std::vector<std::string> s_Toasts;
    return s_Toasts;
}
void SDKMgr::CheckLoginCallback(const std::string&)
{
    NotBuilt();
}
void SDKMgr::LoginCallback(const std::string&)
{
    NotBuilt();
}
void SDKMgr::ReceiveMessage(std::string_view, const std::string&)
{
    NotBuilt();
}
void SDKMgr::OnInitCallBack(bool)
{
    NotBuilt();
}
void SDKMgr::OnLogin(bool, const std::optional<std::string>&, const std::optional<std::string>&,
                     const std::optional<std::string>&)
{
    NotBuilt();
}
void SDKMgr::VeriflLoginCallback(const std::string&)
{
    NotBuilt();
}
void SDKMgr::OnReward(const std::optional<std::string>&, int32_t, bool)
{
    NotBuilt();
}
void SDKMgr::OnInterstitalReward(const std::optional<std::string>&, int32_t)
{
    NotBuilt();
}
std::string SDKMgr::TokenOf(const std::string&)
{
    return "";
}
void SDKMgr::ResetForTests() {}
void SDKMgr::Awake() {}
void SDKMgr::Start() {}
void SDKMgr::OnDestroy() {}
void SDKMgr::OnApplicationPause(bool) {}

} // namespace game
