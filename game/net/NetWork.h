#pragma once

#include "engine/core/DateTime.h"
#include "engine/net/HttpClient.h"
#include "game/core/EventArgs.h"
#include "game/core/SingletonMono.h"
#include "game/net/NetWorkMessages.h"
#include "game/net/NetWorkQueue.h"
#include "game/net/NetWorkServers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class EventPayload;

// The game's line to its own servers: it turns the play events of the bus into signed GET reports, keeps the
// three reports that must arrive (saved-game snapshots, level records, login steps) in stored queues that it
// retries every third frame until the server accepts them, asks for the player's price tier at start and
// raises "UI_NetError" when a server answers status 0. Nothing it does waits on the network.
//
// Queued records are written to the stored settings when queued and removed when accepted, so a restart or
// a crash resends them; at quit it gives the requests under way up to two seconds of real time. The stored
// settings installed when it wakes must outlive it. With no player-info server set, only the newest snapshot
// waits (level and login records all do).
class NetWork : public SingletonMono<NetWork>
{
public:
    static constexpr const char* TypeName = "NetWork";
    // The key-value entry the first touch of a battle sets to 1.
    static constexpr std::string_view kFirstBattleKey = "FirstBattleXXXXXXXXXXX";
    // Real seconds the requests under way get when the program ends.
    static constexpr double kQuitWaitSeconds = 2.0;
    // The names of the three stored queues.
    static constexpr std::string_view kGameInfoQueue = "NetWork.ReportGameInfoData";
    static constexpr std::string_view kLevelQueue = "NetWork.ReportLevelLog";
    static constexpr std::string_view kLoginQueue = "NetWork.ReportLoginArgs";

    // Receives the reply text (or the transport-failure text).
    using HttpRequestEventHandle = std::function<void(const std::string&)>;

    // The game reaches it through Instance(); the public constructor is for the component registry.
    NetWork() = default;
    ~NetWork() override;

    // The request address: url?g=11&time=T&data=<encoded data>&sign=<GetSign(data, time, _key)>.
    std::string GetUrl(std::string_view url, std::string_view time, std::string_view data) const;
    // Lower-case MD5 of data + time + key.
    static std::string GetSign(std::string_view data, std::string_view time, std::string_view key);
    // One GET of `url`; see Request for what the reply does.
    void PostUrl(std::string url, HttpRequestEventHandle callBack);
    // One form POST; the reply goes to `callBack`, a status other than "1" is logged and remembered in
    // errorUrl, a transport failure hands `callBack` a 24-character failure text.
    void Post(std::string url, std::vector<engine::HttpFormField> form, HttpRequestEventHandle callBack);
    // "UI_NetError" with the message.
    void ShowError(std::string_view str);

    // The messages. Each signs its data text with the current Unix time and sends it to its full address;
    // without a configured server base it sends nothing (false).
    bool GetUserAreaInfo(HttpRequestEventHandle callBack = {});
    bool LoginStepLog(const LoginArgs& args, std::int32_t batch, HttpRequestEventHandle callBack = {});
    bool PlayerInfoReport(std::string_view info, HttpRequestEventHandle callBack = {});
    bool GetPlayerInfo(HttpRequestEventHandle callBack = {});
    bool CheckpointLog(const LevelArgs& args, HttpRequestEventHandle callBack = {});
    bool WatchingVideoLog(const VideoLogArgs& args, HttpRequestEventHandle callBack = {});
    bool ShopLog(const StoreArgs& args, HttpRequestEventHandle callBack = {});
    bool ItemConsumeLog(const PropArgs& args, HttpRequestEventHandle callBack = {});
    bool ItemGetLog(const PropArgs& args, HttpRequestEventHandle callBack = {});
    bool GetConfigOnoff(std::string_view key, HttpRequestEventHandle callBack = {});
    bool StartupTimeLog(const StartupTimeArgs& args, HttpRequestEventHandle callBack = {});
    bool GunLevel(const GunLevelArgs& args, HttpRequestEventHandle callBack = {});
    bool ScreenLog(const ShowInterstitalArgs& args, HttpRequestEventHandle callBack = {});
    bool DiamondLog(const DiamondLogArgs& args, HttpRequestEventHandle callBack = {});
    bool BuyLog(const BuyLogArgs& args, HttpRequestEventHandle callBack = {});
    bool SafeBoxLog(const SafeBoxLogArgs& args, HttpRequestEventHandle callBack = {});

    // The chosen server set and the values every report carries.
    const NetWorkServers& Servers() const { return m_Servers; }
    const NetWorkCommon& Common() const { return m_Common; }
    // The full address of a message path: the player-info base for the player-info messages, else the
    // game-API base; empty when that base is not configured.
    std::string FullUrl(std::string_view path) const;

    // The queues: snapshots (their `info` JSON), level records and login steps, oldest first.
    const NetWorkQueue& ReportGameInfoData() const { return *m_ReportGameInfoData; }
    const NetWorkQueue& ReportLevelLog() const { return *m_ReportLevelLog; }
    const NetWorkQueue& ReportLoginArgs() const { return *m_ReportLoginArgs; }

    // Background tracking: whether the game is out of focus, since when, and whether its CloseGame record was
    // queued.
    bool background = false;
    engine::DateTime backGroundTime;
    bool send = false;
    // The last form POST address whose reply was not status 1.
    std::string errorUrl;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // How a finished GET is reported: every failure, or (for a queue already failing) quietly.
    enum class Report
    {
        Loud,
        Quiet
    };

    void ChooseServers();
    void OpenQueues();
    void RegisterHandlers();
    void RegisterOneShot(std::string_view name, std::function<void(EventPayload&)> report);

    // Queues a record of that kind.
    void QueueSnapshot();
    void QueueLevel(const LevelArgs& args);
    void QueueLogin(const LoginArgs& args);
    void OnStartBattle();

    // Every third frame: one request for the head of each idle, non-empty queue.
    void SendQueues();
    void SendHead(NetWorkQueue& queue);
    bool SendRecord(const NetWorkQueue& queue, HttpRequestEventHandle callBack, Report report);
    void HeadAnswered(NetWorkQueue& queue, const std::string& reply);
    void CheckBackground();

    bool Send(std::string_view path, const std::string& data, HttpRequestEventHandle callBack,
              Report report = Report::Loud);
    // The GET transport: on a reply the callback gets the body, then a status other than "1" is logged and
    // "0" raises ShowError("Error"); on a transport failure (or an HTTP error status) it is logged and the
    // callback gets 27 zeros.
    void Request(std::string address, HttpRequestEventHandle callBack, Report report);
    void Answered(const std::string& address, const engine::HttpResponse& response,
                  const HttpRequestEventHandle& callBack, Report report);

    NetWorkServers m_Servers;
    NetWorkCommon m_Common;
    std::unique_ptr<NetWorkQueue> m_ReportGameInfoData;
    std::unique_ptr<NetWorkQueue> m_ReportLevelLog;
    std::unique_ptr<NetWorkQueue> m_ReportLoginArgs;
    std::vector<std::string> m_Handlers;
    // Another NetWork was the instance already; this one does nothing until it is gone.
    bool m_StandsDown = false;
    bool m_WarnedUnconfigured = false;
};

} // namespace game
