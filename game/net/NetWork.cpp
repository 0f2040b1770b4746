#include "game/net/NetWork.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/system/JsonSyntax.h"
#include "engine/system/Settings.h"
#include "engine/system/SystemServices.h"
#include "game/core/AppVersion.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventName.h"
#include "game/model/ProductModel.h"
#include "game/model/UserModel.h"
#include "game/model/UtilTools.h"
#include "game/net/GameInfoData.h"
#include "game/net/NetWorkRequest.h"
#include "game/sdk/SDKMgr.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

constexpr std::string_view kAccepted = "1";
constexpr std::string_view kRejected = "0";
constexpr std::size_t kLoggedBodyLength = 200;

std::string Excerpt(std::string_view body)
{
    if (body.size() <= kLoggedBodyLength) {
        return std::string(body);
    }
    return std::string(body.substr(0, kLoggedBodyLength)) + "... (" + std::to_string(body.size()) + " bytes)";
}

// Queue records: the payload's fields as a JSON object (the login step also keeps the start count of its
// run); a snapshot is its `info` JSON itself.
std::string EncodeLogin(const LoginArgs& args, std::int32_t batch)
{
    return nlohmann::json{{"loginType", static_cast<std::int32_t>(args.loginType)},
                          {"timer", args.timer},
                          {"str", args.str},
                          {"batch", batch}}
        .dump();
}

std::optional<std::pair<LoginArgs, std::int32_t>> DecodeLogin(std::string_view record)
{
    const nlohmann::json json = engine::TryParseJson<nlohmann::json>(record).value_or(nlohmann::json());
    if (!json.is_object() || !json.contains("loginType") || !json["loginType"].is_number_integer() ||
        !json.value("timer", nlohmann::json()).is_number_integer() ||
        !json.value("str", nlohmann::json()).is_string() ||
        !json.value("batch", nlohmann::json()).is_number_integer()) {
        return std::nullopt;
    }
    LoginArgs args;
    args.loginType = static_cast<LoginType>(json["loginType"].get<std::int32_t>());
    args.timer = json["timer"].get<std::int32_t>();
    args.str = json["str"].get<std::string>();
    return std::pair(std::move(args), json["batch"].get<std::int32_t>());
}

std::string EncodeLevel(const LevelArgs& args)
{
    return nlohmann::json{{"levelid", args.levelid}, {"startTime", args.startTime}, {"endTime", args.endTime},
                          {"uesTime", args.uesTime}, {"levelType", args.levelType}, {"high", args.high}}
        .dump();
}

std::optional<LevelArgs> DecodeLevel(std::string_view record)
{
    const nlohmann::json json = engine::TryParseJson<nlohmann::json>(record).value_or(nlohmann::json());
    if (!json.is_object()) {
        return std::nullopt;
    }
    for (const char* name : {"levelid", "startTime", "endTime", "uesTime", "levelType"}) {
        if (!json.value(name, nlohmann::json()).is_number_integer()) {
            return std::nullopt;
        }
    }
    if (!json.value("high", nlohmann::json()).is_string()) {
        return std::nullopt;
    }
    LevelArgs args;
    args.levelid = json["levelid"].get<std::int32_t>();
    args.startTime = json["startTime"].get<std::int64_t>();
    args.endTime = json["endTime"].get<std::int64_t>();
    args.uesTime = json["uesTime"].get<std::int32_t>();
    args.levelType = json["levelType"].get<std::int32_t>();
    args.high = json["high"].get<std::string>();
    return args;
}

bool IsSnapshot(std::string_view record)
{
    const auto json = engine::TryParseJson<nlohmann::json>(record);
    return json && json->is_object();
}

} // namespace

NetWork::~NetWork() = default;

std::string NetWork::GetUrl(std::string_view url, std::string_view time, std::string_view data) const
{
    return NetWorkRequest::Address(url, time, data, m_Servers._key);
}

std::string NetWork::GetSign(std::string_view data, std::string_view time, std::string_view key)
{
    return NetWorkRequest::Sign(data, time, key);
}

void NetWork::Awake()
{
    // Placed in the first scene it becomes the instance the game reaches and outlives that scene. A second
    // one would share the stored queues' keys and lose records, so it stands down.
    if (!ClaimInstance()) {
        m_StandsDown = true;
        engine::Log::Warning("NetWork: a second report layer on \"" + gameObject().Name() +
                             "\" stands down; the first one sends the reports");
        engine::Object::Destroy(gameObject());
        return;
    }
    ChooseServers();
    OpenQueues();
    RegisterHandlers();
}

void NetWork::ChooseServers()
{
    const engine::Settings& settings = engine::Settings::Current();
    // The SDK facade reads the same setting at start-up; either says so for the whole run.
    const bool test = SDKMgr::test || settings.GetBool("server.useTest");
    m_Servers = NetWorkServers::FromSettings(settings, test ? NetWorkServers::Set::Test
                                                            : NetWorkServers::Set::Production);
    m_Common.Version = AppVersion();
    m_Common.userid = settings.GetString("userId");
    m_Common.mobile = settings.GetString("mobile");
    m_Common.devVer = engine::SystemServices::Current().SystemName();
    if (m_Servers._key.empty()) {
        engine::Log::Warning(
            std::string("NetWork: the ") + (test ? "test" : "production") +
            " server key is empty; reports are signed with an empty key (set MERGEFIRE_SIGN_KEY)");
    }
}

void NetWork::OpenQueues()
{
    engine::KeyValueStore& store = engine::PlayerPrefs::Store();
    const double setLimit = engine::Settings::Current().GetNumber(
        "reports.queueLimit", static_cast<double>(NetWorkQueue::kDefaultLimit));
    const std::size_t limit =
        setLimit >= 1.0 && setLimit < 1e9 ? static_cast<std::size_t>(setLimit) : NetWorkQueue::kDefaultLimit;
    m_ReportGameInfoData =
        std::make_unique<NetWorkQueue>(store, std::string(kGameInfoQueue), IsSnapshot, limit);
    m_ReportLevelLog = std::make_unique<NetWorkQueue>(
        store, std::string(kLevelQueue),
        [](std::string_view record) { return DecodeLevel(record).has_value(); }, limit);
    m_ReportLoginArgs = std::make_unique<NetWorkQueue>(
        store, std::string(kLoginQueue),
        [](std::string_view record) { return DecodeLogin(record).has_value(); }, limit);
    const std::size_t waiting =
        m_ReportGameInfoData->Count() + m_ReportLevelLog->Count() + m_ReportLoginArgs->Count();
    if (waiting > 0) {
        engine::Log::Info("NetWork: " + std::to_string(waiting) +
                          " report(s) from an earlier run are queued");
    }
}

void NetWork::RegisterOneShot(std::string_view name, std::function<void(EventPayload&)> report)
{
    Dispatcher::Instance().AddObserver(
        ObserverOwner(&gameObject()), name,
        [report = std::move(report), name = std::string(name)](EventPayload* payload) {
            if (payload == nullptr) {
                engine::Log::Warning("NetWork: \"" + name + "\" without a payload");
                return;
            }
            report(*payload);
        });
    m_Handlers.emplace_back(name);
}

void NetWork::RegisterHandlers()
{
    Dispatcher& bus = Dispatcher::Instance();
    const ObserverOwner owner(&gameObject());
    bus.AddObserver(owner, EventName::Report, [this](EventPayload*) { QueueSnapshot(); });
    bus.AddObserver(owner, EventName::PlayLevel,
                    [this](EventPayload* payload) { QueueLevel(PayloadCast<LevelArgs>(payload)); });
    bus.AddObserver(owner, EventName::LOGIN,
                    [this](EventPayload* payload) { QueueLogin(PayloadCast<LoginArgs>(payload)); });
    bus.AddObserver(owner, "TouchController", [this](EventPayload*) { OnStartBattle(); });
    m_Handlers = {std::string(EventName::Report), std::string(EventName::PlayLevel),
                  std::string(EventName::LOGIN), "TouchController"};
    RegisterOneShot(EventName::VideoLog, [this](EventPayload& p) { WatchingVideoLog(p.As<VideoLogArgs>()); });
    RegisterOneShot(EventName::ShopLog, [this](EventPayload& p) { ShopLog(p.As<StoreArgs>()); });
    RegisterOneShot(EventName::GetProp, [this](EventPayload& p) { ItemGetLog(p.As<PropArgs>()); });
    RegisterOneShot(EventName::UseProp, [this](EventPayload& p) { ItemConsumeLog(p.As<PropArgs>()); });
    RegisterOneShot(EventName::GunLevel, [this](EventPayload& p) { GunLevel(p.As<GunLevelArgs>()); });
    RegisterOneShot(EventName::ShowInterstital,
                    [this](EventPayload& p) { ScreenLog(p.As<ShowInterstitalArgs>()); });
    RegisterOneShot(EventName::DiamondLog, [this](EventPayload& p) { DiamondLog(p.As<DiamondLogArgs>()); });
    RegisterOneShot(EventName::BuyLog, [this](EventPayload& p) { BuyLog(p.As<BuyLogArgs>()); });
    RegisterOneShot(EventName::SafeBoxLog, [this](EventPayload& p) { SafeBoxLog(p.As<SafeBoxLogArgs>()); });
}

void NetWork::OnDestroy()
{
    if (m_StandsDown) {
        return;
    }
    // The bus outlives every runtime; a component that goes must not leave callbacks behind.
    Dispatcher& bus = Dispatcher::Instance();
    for (const std::string& name : m_Handlers) {
        bus.RemoveObserver(ObserverOwner(&gameObject()), name);
    }
    m_Handlers.clear();
}

void NetWork::Start()
{
    if (m_StandsDown) {
        return;
    }
    GetUserAreaInfo([](const std::string& reply) {
        ProductModel::Instance().SetStair(NetWorkMessages::PriceTier(reply));
    });
}

void NetWork::QueueSnapshot()
{
    // A snapshot is the whole saved game: with no server to send it to, a new one replaces the last snapshot
    // queued so (in this run or an earlier one), which keeps the store from growing a record a minute.
    // Snapshots queued while a server was set are all kept.
    if (FullUrl(NetWorkMessages::kPlayerInfoReport).empty()) {
        m_ReportGameInfoData->Supersede(GameInfoData::Make().ToJson());
        return;
    }
    m_ReportGameInfoData->Push(GameInfoData::Make().ToJson());
}

void NetWork::QueueLevel(const LevelArgs& args)
{
    m_ReportLevelLog->Push(EncodeLevel(args));
}

void NetWork::QueueLogin(const LoginArgs& args)
{
    m_ReportLoginArgs->Push(EncodeLogin(args, UserModel::Instance().OpenNum()));
}

void NetWork::OnStartBattle()
{
    Dispatcher::Instance().RemoveObserver(ObserverOwner(&gameObject()), "TouchController");
    std::erase(m_Handlers, "TouchController");
    if (engine::PlayerPrefs::GetInt(kFirstBattleKey) == 0) {
        engine::PlayerPrefs::SetInt(kFirstBattleKey, 1);
    }
}

void NetWork::Update()
{
    if (m_StandsDown) {
        return;
    }
    if (engine::Time::FrameCount() % 3 == 0) {
        SendQueues();
    }
    CheckBackground();
}

void NetWork::SendQueues()
{
    SendHead(*m_ReportGameInfoData);
    SendHead(*m_ReportLevelLog);
    SendHead(*m_ReportLoginArgs);
}

void NetWork::SendHead(NetWorkQueue& queue)
{
    if (queue.Empty() || queue.Busy()) {
        return;
    }
    engine::Ref<NetWork> self(*this);
    NetWorkQueue* target = &queue;
    // A queue that keeps failing logs (and toasts) the first failure only, until its head is accepted.
    const Report report = queue.Failures() > 0 ? Report::Quiet : Report::Loud;
    auto answered = [self, target](const std::string& reply) {
        if (NetWork* network = self.TryGet()) {
            network->HeadAnswered(*target, reply);
        }
    };
    if (SendRecord(queue, std::move(answered), report)) {
        queue.SetBusy(true);
    }
}

bool NetWork::SendRecord(const NetWorkQueue& queue, HttpRequestEventHandle callBack, Report report)
{
    const std::string& record = queue.Front();
    if (&queue == m_ReportGameInfoData.get()) {
        return Send(NetWorkMessages::kPlayerInfoReport, NetWorkMessages::PlayerInfoReport(m_Common, record),
                    std::move(callBack), report);
    }
    if (&queue == m_ReportLevelLog.get()) {
        return Send(NetWorkMessages::kCheckpointLog,
                    NetWorkMessages::CheckpointLog(m_Common, *DecodeLevel(record)), std::move(callBack),
                    report);
    }
    const auto [args, batch] = *DecodeLogin(record);
    return Send(NetWorkMessages::kLoginStepLog,
                NetWorkMessages::LoginStepLog(m_Common, args, batch, UtilTools::GetTimestamp()),
                std::move(callBack), report);
}

void NetWork::HeadAnswered(NetWorkQueue& queue, const std::string& reply)
{
    queue.SetBusy(false);
    if (NetWorkRequest::Status(reply) != kAccepted) {
        queue.SetFailures(queue.Failures() + 1);
        return;
    }
    if (queue.Failures() > 0) {
        engine::Log::Info("NetWork: " + queue.Name() + " accepted again after " +
                          std::to_string(queue.Failures()) + " failed attempt(s)");
        queue.SetFailures(0);
    }
    queue.Pop();
}

void NetWork::CheckBackground()
{
    if (!background) {
        return;
    }
    const std::int64_t away =
        engine::DateTime::Now().ToUnixMilliseconds() - backGroundTime.ToUnixMilliseconds();
    // The minutes part of the time away (0 to 59), as a clock would show it.
    const std::int64_t minutes = (away / 60000) % 60;
    if (minutes > 10 && !send) {
        send = true;
        LoginArgs closeGame;
        closeGame.loginType = LoginType::CloseGame;
        QueueLogin(closeGame);
    }
}

void NetWork::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus) {
        background = true;
        backGroundTime = engine::DateTime::Now();
    } else {
        background = false;
        send = false;
    }
}

void NetWork::OnApplicationQuit()
{
    if (m_StandsDown) {
        return;
    }
    engine::HttpClient& client = engine::HttpClient::Current();
    if (client.ActiveCount() > 0 && !client.WaitAll(kQuitWaitSeconds)) {
        engine::Log::Warning("NetWork: requests still under way at quit were given up");
    }
    const std::size_t waiting =
        m_ReportGameInfoData->Count() + m_ReportLevelLog->Count() + m_ReportLoginArgs->Count();
    if (waiting > 0) {
        engine::Log::Info("NetWork: " + std::to_string(waiting) +
                          " report(s) stay queued for the next start");
    }
}

std::string NetWork::FullUrl(std::string_view path) const
{
    const bool info = path == NetWorkMessages::kPlayerInfoReport || path == NetWorkMessages::kGetPlayerInfo;
    const std::string& base = info ? m_Servers._urlinfo : m_Servers._url;
    if (base.empty()) {
        return {};
    }
    return base + std::string(path);
}

bool NetWork::Send(std::string_view path, const std::string& data, HttpRequestEventHandle callBack,
                   Report report)
{
    std::string url = FullUrl(path);
    if (url.empty()) {
        if (!m_WarnedUnconfigured) {
            m_WarnedUnconfigured = true;
            engine::Log::Warning(
                "NetWork: no server address is set (server.*.url / urlinfo); reports are kept, "
                "not sent");
        }
        return false;
    }
    const std::string time = std::to_string(UtilTools::GetTimestamp());
    Request(GetUrl(url, time, data), std::move(callBack), report);
    return true;
}

void NetWork::PostUrl(std::string url, HttpRequestEventHandle callBack)
{
    Request(std::move(url), std::move(callBack), Report::Loud);
}

void NetWork::Request(std::string address, HttpRequestEventHandle callBack, Report report)
{
    engine::Ref<NetWork> self(*this);
    std::string requested = address;
    engine::HttpClient::Current().Get(std::move(requested),
                                      [self, address = std::move(address), callBack = std::move(callBack),
                                       report](const engine::HttpResponse& response) {
                                          if (NetWork* network = self.TryGet()) {
                                              network->Answered(address, response, callBack, report);
                                          }
                                      });
}

void NetWork::Answered(const std::string& address, const engine::HttpResponse& response,
                       const HttpRequestEventHandle& callBack, Report report)
{
    const bool loud = report == Report::Loud;
    if (!response.Succeeded()) {
        if (loud) {
            engine::Log::Warning(
                "NetWork: " + NetWorkRequest::ForLog(address) + " failed: " +
                (response.transportOk ? "HTTP " + std::to_string(response.status) : response.error));
        }
        if (callBack) {
            callBack(std::string(NetWorkRequest::kTransportFailure));
        }
        return;
    }
    if (callBack) {
        callBack(response.body);
    }
    const std::string status = NetWorkRequest::Status(response.body);
    if (status != kAccepted && loud) {
        engine::Log::Warning("NetWork: " + NetWorkRequest::ForLog(address) + " answered " +
                             Excerpt(response.body));
        if (status == kRejected) {
            ShowError("Error");
        }
    }
}

void NetWork::Post(std::string url, std::vector<engine::HttpFormField> form, HttpRequestEventHandle callBack)
{
    engine::Ref<NetWork> self(*this);
    std::string requested = url;
    engine::HttpClient::Current().PostForm(
        std::move(requested), std::move(form),
        [self, url = std::move(url), callBack = std::move(callBack)](const engine::HttpResponse& response) {
            NetWork* network = self.TryGet();
            if (network == nullptr) {
                return;
            }
            if (!response.Succeeded()) {
                engine::Log::Warning("NetWork: form POST to " + url + " failed: " + response.error);
                if (callBack) {
                    callBack(std::string(NetWorkRequest::kPostFailure));
                }
                return;
            }
            if (callBack) {
                callBack(response.body);
            }
            if (NetWorkRequest::Status(response.body) != kAccepted) {
                engine::Log::Warning("NetWork: form POST to " + url + " answered " + Excerpt(response.body));
                network->errorUrl = url;
            }
        });
}

void NetWork::ShowError(std::string_view str)
{
    MessageArgs args;
    args.message = std::string(str);
    Dispatcher::Instance().Notify(EventName::UI_NetError, args);
}

bool NetWork::GetUserAreaInfo(HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kGetUserAreaInfo, "", std::move(callBack));
}

bool NetWork::LoginStepLog(const LoginArgs& args, std::int32_t batch, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kLoginStepLog,
                NetWorkMessages::LoginStepLog(m_Common, args, batch, UtilTools::GetTimestamp()),
                std::move(callBack));
}

bool NetWork::PlayerInfoReport(std::string_view info, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kPlayerInfoReport, NetWorkMessages::PlayerInfoReport(m_Common, info),
                std::move(callBack));
}

bool NetWork::GetPlayerInfo(HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kGetPlayerInfo, NetWorkMessages::GetPlayerInfo(m_Common),
                std::move(callBack));
}

bool NetWork::CheckpointLog(const LevelArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kCheckpointLog, NetWorkMessages::CheckpointLog(m_Common, args),
                std::move(callBack));
}

bool NetWork::WatchingVideoLog(const VideoLogArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kWatchingVideoLog, NetWorkMessages::WatchingVideoLog(m_Common, args),
                std::move(callBack));
}

bool NetWork::ShopLog(const StoreArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kShopLog, NetWorkMessages::ShopLog(m_Common, args), std::move(callBack));
}

bool NetWork::ItemConsumeLog(const PropArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kItemConsumeLog, NetWorkMessages::ItemLog(m_Common, args),
                std::move(callBack));
}

bool NetWork::ItemGetLog(const PropArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kItemGetLog, NetWorkMessages::ItemLog(m_Common, args), std::move(callBack));
}

bool NetWork::GetConfigOnoff(std::string_view key, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kGetConfigOnoff, NetWorkMessages::GetConfigOnoff(m_Common, key),
                std::move(callBack));
}

bool NetWork::StartupTimeLog(const StartupTimeArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kStartupTimeLog, NetWorkMessages::StartupTimeLog(m_Common, args),
                std::move(callBack));
}

bool NetWork::GunLevel(const GunLevelArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kGunLevel, NetWorkMessages::GunLevel(m_Common, args), std::move(callBack));
}

bool NetWork::ScreenLog(const ShowInterstitalArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kScreenLog, NetWorkMessages::ScreenLog(m_Common, args), std::move(callBack));
}

bool NetWork::DiamondLog(const DiamondLogArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kDiamondLog, NetWorkMessages::DiamondLog(m_Common, args),
                std::move(callBack));
}

bool NetWork::BuyLog(const BuyLogArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kBuyLog, NetWorkMessages::BuyLog(m_Common, args), std::move(callBack));
}

bool NetWork::SafeBoxLog(const SafeBoxLogArgs& args, HttpRequestEventHandle callBack)
{
    return Send(NetWorkMessages::kSafeBoxLog, NetWorkMessages::SafeBoxLog(m_Common, args),
                std::move(callBack));
}

} // namespace game
