#include "game/sdk/SDKMgr.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextParse.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/system/JsonSyntax.h"
#include "engine/system/Screen.h"
#include "engine/system/Settings.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/UserModel.h"
#include "game/sdk/SDKBridge.h"
#include "game/sdk/SystemBrowser.h"
#include "game/sdk/ToastOverlay.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr float kTrackInterval = 5.0f;
constexpr float kInitDelay = 2.0f;
constexpr float kInterstitialLoadDelay = 120.0f;
constexpr int32_t kPlatformDef = 3;
constexpr int kVerifyAttempts = 3;
constexpr const char* kVideoUnavailable = "Video unavailable. Please try again later.";

struct FacadeState
{
    engine::Ref<SDKMgr> instance;
    std::vector<std::string> toasts;
    std::map<std::string, std::string, std::less<>> tokens;
    bool tokensLoaded = false;
    bool settingsLoaded = false;
};

FacadeState& State()
{
    static FacadeState s_State;
    return s_State;
}

// Neither a desktop build nor switched off: the platform is asked.
bool Device()
{
    return !SDKMgr::IsWindows() && !SDKMgr::noSdk;
}

void ShowWait(int32_t value)
{
    Dispatcher::Param param(value);
    Dispatcher::Instance().Notify(EventName::UI_ShowOrHideWait, param);
}

bool IsToken(std::string_view token)
{
    return token.size() == 6 && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

std::map<std::string, std::string, std::less<>> ReadTokens(const engine::Settings& settings)
{
    std::map<std::string, std::string, std::less<>> tokens;
    for (const std::string& name : settings.Keys("tokens")) {
        const std::string path = "tokens." + name;
        std::string token = settings.GetString(path);
        if (IsToken(token)) {
            tokens[name] = std::move(token);
        } else {
            engine::Log::Warning(
                "Settings " + path + ": \"" + token +
                "\" is no token of 6 lower-case letters and digits; the event is sent without one");
        }
    }
    return tokens;
}

// One ad setting: the A/B key first; when it answers -1, the plain key with its default.
int32_t ReadAdSetting(const std::string& key, const std::string& defaultValue)
{
    const std::string abKey = "abkey_" + key;
    std::optional<int32_t> value = engine::ParseNumber<int32_t>(SDKBridge::GetConfig(abKey, "-1"));
    if (!value) {
        engine::Log::Warning("Ad setting " + abKey + " is no integer; " + key + " is used");
    }
    if (!value || *value == -1) {
        value = engine::ParseNumber<int32_t>(SDKBridge::GetConfig(key, defaultValue));
        if (!value) {
            engine::Log::Warning("Ad setting " + key + " is no integer; its default " + defaultValue +
                                 " is used");
            value = engine::ParseNumber<int32_t>(defaultValue);
        }
    }
    return *value;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The reply's "data" member as text, or nothing when the reply is no JSON object with that member.
std::optional<std::string> ForceLoginData(const std::string& body)
{
    // Bounded nesting: the data member is written out again below, which recurses once a level.
    const nlohmann::json reply = engine::TryParseJson<nlohmann::json>(body).value_or(nlohmann::json());
    if (!reply.is_object() || !reply.contains("data")) {
        return std::nullopt;
    }
    const nlohmann::json& data = reply["data"];
    return data.is_string() ? data.get<std::string>() : data.dump();
}

void AnswerLogin(bool result)
{
    // Moved out first: a caller is answered once, and may start the next login from its callback.
    SDKMgr::LoginDelegate callback = std::move(SDKMgr::loginDelegate);
    SDKMgr::loginDelegate = nullptr;
    if (callback) {
        callback(result);
    }
}

void NativeLogin()
{
    SDKBridge::Current().CallNativeLogin(engine::Settings::Current().GetString("title"));
}

void FinishForcedLogin(const engine::HttpResponse& response)
{
    SDKMgr::loginProcessing = false;
    const std::optional<std::string> data =
        response.Succeeded() ? ForceLoginData(response.body) : std::optional<std::string>();
    if (response.Succeeded() && !data) {
        engine::Log::Warning(
            "Forced login: the reply is no JSON object with \"data\"; taken as a failed request");
    }
    if (data && Lower(*data) == "false") {
        // The player stays on the login page and may press login again.
        return;
    }
    AnswerLogin(false);
}

// Asks the server whether a player without a social login may pass the login page.
void CheckCanFirstPassLogin()
{
    const std::string url = engine::Settings::Current().GetString("forceLoginUrl");
    if (url.empty()) {
        engine::Log::Warning(
            "Forced login: the setting forceLoginUrl is empty; taken as a failed request (set "
            "forceLoginUrl in a settings file)");
        FinishForcedLogin(engine::HttpResponse{});
        return;
    }
    engine::HttpClient::Current().Get(url, &FinishForcedLogin);
}

} // namespace

void SDKMgr::LoadSettings()
{
    const engine::Settings& settings = engine::Settings::Current();
    noSdk = settings.GetBool("noSdk");
    testData = settings.GetBool("testData");
    test = settings.GetBool("server.useTest");
    State().tokens = ReadTokens(settings);
    State().tokensLoaded = true;
    State().settingsLoaded = true;
}

SDKMgr* SDKMgr::Instacne()
{
    return State().instance.TryGet();
}

bool SDKMgr::IsWindows()
{
    return SDKBridge::IsWindows();
}

void SDKMgr::ShowRewardedVideo(const std::string& placementName,
                               SDKRewardedVideoAdCallbackDelegate sdkDelegate)
{
    ShowWait(1);
    const float now = engine::Time::GameTime();
    if (now - lastClickTime > kTrackInterval) {
        TrackEvent(placementName);
        if (const std::string token = TokenOf(placementName); !token.empty()) {
            TrackEvent(placementName, token);
        }
        lastClickTime = now;
    }
    OnVideoCallBack = std::move(sdkDelegate);
    s_VideoRewarded = false;
    if (Device()) {
        SDKBridge::ShowRewardedVideo(placementName, &SDKMgr::OnReward);
    } else {
        OnReward(placementName, 3, true);
    }
}

void SDKMgr::OnReward(const std::optional<std::string>& placementName, int32_t callbackType, bool rewarded)
{
    ShowWait(0);
    if (callbackType == 2) {
        ShowToast(kVideoUnavailable);
    }
    if (callbackType == 3 && rewarded) {
        if (s_VideoRewarded) {
            engine::Log::Warning("SDKMgr: a second rewarded answer to the same video is ignored");
            return;
        }
        s_VideoRewarded = true;
        WatchVideoClose().Invoke();
        WatchVideoSuss().Invoke();
    }
    if (SDKRewardedVideoAdCallbackDelegate callback = OnVideoCallBack) {
        callback(placementName, callbackType, rewarded);
    }
}

void SDKMgr::ShowInterstital(const std::string& placementName, SDKInterstitalAdCallbackDelegate sdkDelegate)
{
    ShowWait(1);
    OnInterstitalCallBack = std::move(sdkDelegate);
    TrackEvent(placementName, "");
    if (Device()) {
        SDKBridge::ShowInterstital(placementName, &SDKMgr::OnInterstitalReward);
        return;
    }
    ShowWait(0);
    UserModel::Instance().SetInterstitialAdTimeSetCD();
    if (SDKInterstitalAdCallbackDelegate callback = OnInterstitalCallBack) {
        callback(placementName, 3);
    }
}

void SDKMgr::OnInterstitalReward(const std::optional<std::string>& placementName, int32_t callbackType)
{
    ShowWait(0);
    if (callbackType == 3) {
        UserModel::Instance().SetInterstitialAdTimeSetCD();
    }
    if (SDKInterstitalAdCallbackDelegate callback = OnInterstitalCallBack) {
        callback(placementName, callbackType);
    }
}

void SDKMgr::TrackEvent(const std::string& eventName, const std::string& eventToken)
{
    if (Device()) {
        SDKBridge::TrackEvent(eventName, eventToken);
    }
}

void SDKMgr::TrackEvent(const std::string& eventName)
{
    TrackEvent(eventName, "");
}

std::string SDKMgr::TokenOf(const std::string& name)
{
    if (!State().tokensLoaded) {
        State().tokens = ReadTokens(engine::Settings::Current());
        State().tokensLoaded = true;
    }
    const auto found = State().tokens.find(name);
    return found == State().tokens.end() ? std::string() : found->second;
}

void SDKMgr::ShowToast(const std::string& str)
{
    State().toasts.push_back(str);
    if (Device()) {
        SDKBridge::ShowToast(str);
    } else if (engine::Runtime::TryCurrent() != nullptr) {
        ToastOverlay::Show(str);
    }
}

const std::vector<std::string>& SDKMgr::ShownToasts()
{
    return State().toasts;
}

void SDKMgr::Vibrate(const std::vector<int64_t>& timings, const std::vector<int32_t>& amplitudes,
                     int32_t repeat)
{
    if (Device()) {
        SDKBridge::Vibrate(timings, amplitudes, repeat);
    }
}

void SDKMgr::OpenMarketDetailPage()
{
    if (Device()) {
        SDKBridge::OpenMarketDetailPage();
    } else {
        SystemBrowser::OpenSetting("storePage");
    }
}

void SDKMgr::ShowPrivacyPolicy()
{
    if (Device()) {
        SDKBridge::ShowPrivacyPolicy();
    } else {
        SystemBrowser::OpenSetting("privacyPage");
    }
}

void SDKMgr::ShowExitDialog()
{
    if (Device()) {
        SDKBridge::CloseGame();
    } else {
        engine::Application::Quit();
    }
}

int32_t SDKMgr::GetNotchHeight()
{
    return 0;
}

void SDKMgr::Pay(const std::string& productCode, float amount, SDKPayResultDelegate callBack)
{
    ShowWait(1);
    SDKBridge::Pay(productCode, amount,
                   [callBack = std::move(callBack)](bool result, const std::string& gameExt) {
                       // Hiding the wait indicator also gives the back key back (UIMgr::ShowWait).
                       ShowWait(0);
                       if (result) {
                           UserModel::Instance().SetIsIAP(true);
                       }
                       if (callBack) {
                           callBack(result, gameExt);
                       }
                   });
}

void SDKMgr::doLogin(LoginDelegate callback, bool isFirstPage)
{
    if (loginProcessing) {
        return;
    }
    loginDelegate = std::move(callback);
    loginProcessing = true;
    isLoginInFirstPage = isFirstPage;
    if (IsWindows()) {
        loginProcessing = false;
        AnswerLogin(false);
        return;
    }
    if (isCheckingLogined) {
        return; // the login check's answer goes on with this login
    }
    if (checkLoginResult) {
        loginProcessing = false;
        AnswerLogin(true);
    } else {
        NativeLogin();
    }
}

void SDKMgr::CheckLoginCallback(const std::string& result)
{
    isCheckingLogined = false;
    checkLoginResult = result == "1";
    if (!loginProcessing) {
        return;
    }
    if (checkLoginResult) {
        loginProcessing = false;
        AnswerLogin(true);
    } else {
        NativeLogin();
    }
}

void SDKMgr::LoginCallback(const std::string& result)
{
    if (isLoginInFirstPage && result != "1") {
        if (UserModel::Instance().HasEnteredGame()) {
            loginProcessing = false;
            AnswerLogin(false);
        } else {
            CheckCanFirstPassLogin();
        }
        return;
    }
    loginProcessing = false;
    AnswerLogin(result == "1");
}

void SDKMgr::ReceiveMessage(std::string_view method, const std::string& value)
{
    if (method == "CheckLoginCallback") {
        CheckLoginCallback(value);
    } else if (method == "LoginCallback") {
        LoginCallback(value);
    } else {
        engine::Log::Warning("SDKMgr: no method \"" + std::string(method) + "\" for a native message");
    }
}

void SDKMgr::OnInitCallBack(bool result)
{
    if (!result) {
        if (noSdk || IsWindows()) {
            engine::SceneManager::LoadScene("MainMenu");
        } else {
            SDKBridge::InitSdk(&SDKMgr::OnInitCallBack);
        }
        return;
    }
    if (SDKMgr* mgr = Instacne()) {
        mgr->ReadAdSettings();
    }
    SDKBridge::Login(&SDKMgr::OnLogin, kPlatformDef);
}

void SDKMgr::OnLogin(bool result, const std::optional<std::string>& /*userId*/,
                     const std::optional<std::string>& /*token*/, const std::optional<std::string>& /*desc*/)
{
    if (!result) {
        SDKBridge::Login(&SDKMgr::OnLogin, kPlatformDef);
        return;
    }
    if (SDKMgr* mgr = Instacne()) {
        mgr->CopyAdSettingsToUserModel();
    }
    VeriflLoginCallback(std::string(25, '1'));
}

void SDKMgr::VeriflLoginCallback(const std::string& json)
{
    const std::string flag = json.size() > 10 ? json.substr(10, 1) : "ERROR";
    if (flag == "1") {
        return;
    }
    SDKMgr* mgr = Instacne();
    const int failures = mgr != nullptr ? ++mgr->num : kVerifyAttempts;
    if (failures < kVerifyAttempts) {
        SDKBridge::Login(&SDKMgr::OnLogin, kPlatformDef);
        return;
    }
    NotNetArgs args;
    args.action = [] {
        SDKBridge::Login(&SDKMgr::OnLogin, kPlatformDef);
    };
    Dispatcher::Instance().Notify(EventName::UI_NotNet, args);
}

void SDKMgr::ReadAdSettings()
{
    interstitial_cd = ReadAdSetting("interstitial_cd", "20");
    video_cd = ReadAdSetting("interstitial_reward_cd", "20");
    game_hour = ReadAdSetting("game_hour", "24");
    interstitial_gameover_JuNum_before = ReadAdSetting("interstitial_gameover_JuNum_before", "1");
    show_interstitial_gameover_num_before = ReadAdSetting("show_interstitial_gameover_num_before", "1");
    interstitial_gameover_JuNum_later = ReadAdSetting("interstitial_gameover_JuNum_later", "1");
    show_interstitial_gameover_num_later = ReadAdSetting("show_interstitial_gameover_num_later", "1");
    interstitial_homepage_JuNum_before = ReadAdSetting("interstitial_homepage_JuNum_before", "0");
    show_interstitial_homepage_num_before = ReadAdSetting("show_interstitial_homepage_num_before", "1");
    interstitial_homepage_JuNum_later = ReadAdSetting("interstitial_homepage_JuNum_later", "0");
    show_interstitial_homepage_num_later = ReadAdSetting("show_interstitial_homepage_num_later", "1");
}

void SDKMgr::CopyAdSettingsToUserModel()
{
    UserModel& user = UserModel::Instance();
    user.cd1 = interstitial_cd;
    user.cd2 = video_cd;
    user.gameHour = game_hour;
    user.interstitial_gameover_JuNum_before = interstitial_gameover_JuNum_before;
    user.show_interstitial_gameover_num_before = show_interstitial_gameover_num_before;
    user.interstitial_gameover_JuNum_later = interstitial_gameover_JuNum_later;
    user.show_interstitial_gameover_num_later = show_interstitial_gameover_num_later;
    user.interstitial_homepage_JuNum_before = interstitial_homepage_JuNum_before;
    user.show_interstitial_homepage_num_before = show_interstitial_homepage_num_before;
    user.interstitial_homepage_JuNum_later = interstitial_homepage_JuNum_later;
    user.show_interstitial_homepage_num_later = show_interstitial_homepage_num_later;
}

void SDKMgr::ResetForTests()
{
    interstitial_gameover_JuNum_before = 3;
    show_interstitial_gameover_num_before = 1;
    interstitial_gameover_JuNum_later = 3;
    show_interstitial_gameover_num_later = 2;
    interstitial_homepage_JuNum_before = 3;
    show_interstitial_homepage_num_before = 1;
    interstitial_homepage_JuNum_later = 3;
    show_interstitial_homepage_num_later = 2;
    lastClickTime = -6.0f;
    OnVideoCallBack = nullptr;
    OnInterstitalCallBack = nullptr;
    loginDelegate = nullptr;
    loginProcessing = false;
    isLoginInFirstPage = false;
    isCheckingLogined = true;
    checkLoginResult = false;
    noSdk = false;
    testData = false;
    test = false;
    State() = FacadeState{};
}

void SDKMgr::Awake()
{
    if (SDKMgr* other = Instacne(); other != nullptr && other != this) {
        engine::Log::Warning("SDKMgr: a second facade component on \"" + gameObject().Name() +
                             "\" is removed; the first one stays");
        engine::Object::Destroy(*this);
        return;
    }
    State().instance = engine::Ref<SDKMgr>(*this);
    if (!State().settingsLoaded) {
        LoadSettings();
    }
    if (!gameObject().transform().Parent()) {
        engine::Object::DontDestroyOnLoad(gameObject());
    } else {
        engine::Log::Warning(
            "SDKMgr: \"" + gameObject().Name() +
            "\" is no root object, so it cannot outlive its scene; place SDKMgr on a root object");
    }
    engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
}

void SDKMgr::Start()
{
    if (Instacne() != this) {
        return;
    }
    Dispatcher::Instance().AddObserver(ObserverOwner(&gameObject()), EventName::UI_NetError,
                                       [this](EventPayload* payload) { OnNetError(payload); });
    m_ObservingNetError = true;
    if (!IsWindows()) {
        SDKBridge::Current().CallNativeCheckLog();
        StartCoroutine(InterstitialRoutine());
    }
    // The desktop starts its (always answering) SDK layer too, so the ad settings reach the user model.
    StartCoroutine(InitRoutine());
}

void SDKMgr::OnDestroy()
{
    // The registration is keyed by the object: a removed second facade on it must not take the first's.
    if (m_ObservingNetError) {
        Dispatcher::Instance().RemoveObserver(ObserverOwner(&gameObject()), EventName::UI_NetError);
    }
}

void SDKMgr::OnApplicationPause(bool paused)
{
    SDKBridge::OnApplicationPause(paused);
}

engine::Coroutine SDKMgr::InitRoutine()
{
    co_await engine::WaitForSeconds{kInitDelay};
    SDKBridge::InitBridge([] { SDKBridge::InitSdk(&SDKMgr::OnInitCallBack); });
}

engine::Coroutine SDKMgr::InterstitialRoutine()
{
    co_await engine::WaitForSeconds{kInterstitialLoadDelay};
    SDKBridge::LoadInterstital(true);
}

void SDKMgr::OnNetError(EventPayload* payload)
{
    ShowToast(PayloadCast<MessageArgs>(payload).message);
}

} // namespace game
