#include "game/net/NetWork.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "game/core/EventName.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/model/ProductModel.h"
#include "game/net/NetWorkQueue.h"
#include "game/net/NetWorkRequest.h"
#include "support/GameServer.h"
#include "support/Paths.h"
#include "support/TempFolder.h"
#include "support/TestSettings.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

using game::Dispatcher;
using game::EventName;
using game::NetWork;
using testing_support::GameServer;

namespace {

const std::string kCheckpoint = "GeneralClientServer/checkpointLog";
const std::string kLoginStep = "GeneralClientServer/loginStepLog";
const std::string kPlayerInfo = "GeneralClientServer/playerInfoReport";

using testing_support::InstallSettings;

// The world of a NetWork test: the models' world, the shop's table, a local game server the settings point
// at (unless `withServer` is false: then no server is configured) and the component made on demand.
class NetWorld
{
public:
    explicit NetWorld(bool withServer = true)
    {
        engine::Resources::AddMemoryFile(
            "Datas/ProductData.txt",
            testing_support::ReadBytes(testing_support::AssetsDir() + "/Datas/ProductData.txt"));
        game::ProductModel::ResetInstanceForTests();
        InstallSettings(withServer ? server.SettingsJson() : "{}");
        events.Watch<game::MessageArgs>(EventName::UI_NetError);
    }
    ~NetWorld()
    {
        game::ProductModel::ResetInstanceForTests();
        engine::Settings::Install(std::make_unique<engine::Settings>());
    }

    NetWork& Net() { return NetWork::Instance(); }
    testing_support::TestRuntime& Test() { return models.Test(); }

    // Runs frames until `done` holds or `seconds` of real time have passed (replies come from the server's
    // thread).
    bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0)
    {
        return Test().RunUntilReal(done, seconds);
    }
    void PumpFor(double seconds)
    {
        PumpUntil([] { return false; }, seconds);
    }

    // The server outlives the runtime, whose end cancels what is under way.
    GameServer server;
    player_testing::ModelWorld models;
    player_testing::EventLog events;
};

void PlayLevel(std::int32_t id)
{
    game::LevelArgs args;
    args.levelid = id;
    args.startTime = 1700000000 + id;
    args.endTime = 1700000100 + id;
    args.uesTime = 100;
    args.levelType = 1;
    Dispatcher::Instance().Notify(EventName::PlayLevel, args);
}

void Login(game::LoginType type, std::string str = {})
{
    game::LoginArgs args;
    args.loginType = type;
    args.str = std::move(str);
    Dispatcher::Instance().Notify(EventName::LOGIN, args);
}

std::vector<std::string> FieldValues(const std::vector<testing_support::GameRequest>& reports,
                                     const std::string& name)
{
    std::vector<std::string> values;
    for (const auto& report : reports) {
        values.push_back(report.Field(name));
    }
    return values;
}

// Every line logged while it lives.
class LogLines
{
public:
    LogLines()
        : m_Id(engine::Log::AddListener(
              [this](engine::LogLevel, std::string_view line) { m_Lines.emplace_back(line); }))
    {
    }
    ~LogLines() { engine::Log::RemoveListener(m_Id); }
    const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    std::vector<std::string> m_Lines;
    int m_Id;
};

} // namespace

TEST(NetWork, QueuedRecordsWaitOutAnOutageAndArriveInOrder)
{
    NetWorld world;
    LogLines log;
    world.server.Http().SetDown(true);
    NetWork& net = world.Net();
    PlayLevel(1);
    PlayLevel(2);
    Login(game::LoginType::FirstHeCheng);
    std::string oneShotReply;
    game::GunLevelArgs gun;
    ASSERT_TRUE(net.GunLevel(gun, [&](const std::string& reply) { oneShotReply = reply; }));

    ASSERT_TRUE(world.PumpUntil([&] { return !oneShotReply.empty(); }));
    world.PumpFor(0.2);
    EXPECT_EQ(oneShotReply, std::string(game::NetWorkRequest::kTransportFailure));
    EXPECT_EQ(net.ReportLevelLog().Count(), 2u);
    EXPECT_EQ(net.ReportLoginArgs().Count(), 1u);
    EXPECT_EQ(world.events.Count(EventName::UI_NetError), 0u) << "transport failures raise no toast";

    world.server.Http().SetDown(false);
    ASSERT_TRUE(
        world.PumpUntil([&] { return net.ReportLevelLog().Empty() && net.ReportLoginArgs().Empty(); }));
    EXPECT_EQ(FieldValues(world.server.Accepted(kCheckpoint), "checkpointId"),
              (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(FieldValues(world.server.Accepted(kLoginStep), "step"), (std::vector<std::string>{"5"}));

    // Neither the key nor a whole signature ever reaches the log.
    const std::regex signature("[0-9a-f]{32}");
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(GameServer::kTestKey), std::string::npos) << line;
        EXPECT_FALSE(std::regex_search(line, signature)) << line;
    }
}

TEST(NetWork, RejectedHeadIsSentAgainAndBlocksTheRecordsBehindIt)
{
    NetWorld world;
    NetWork& net = world.Net();
    ASSERT_TRUE(world.PumpUntil(
        [&] { return !world.server.Accepted("GeneralClientServer/getUserAreaInfo").empty(); }));
    world.server.SetAccepting(false);
    PlayLevel(1);
    PlayLevel(2);
    ASSERT_TRUE(world.PumpUntil([&] { return world.server.Received(kCheckpoint).size() >= 4; }));
    EXPECT_EQ(net.ReportLevelLog().Count(), 2u);

    world.server.SetAccepting(true);
    ASSERT_TRUE(world.PumpUntil([&] { return net.ReportLevelLog().Empty(); }));
    const auto received = world.server.Received(kCheckpoint);
    // Every attempt at the second record comes after the first record's acceptance.
    std::size_t firstAccepted = received.size();
    for (std::size_t i = 0; i < received.size(); ++i) {
        if (received[i].Field("checkpointId") == "2") {
            EXPECT_GT(i, firstAccepted) << "record 2 sent before record 1 was accepted";
        } else if (received[i].accepted) {
            firstAccepted = i;
        }
    }
    EXPECT_EQ(FieldValues(world.server.Accepted(kCheckpoint), "checkpointId"),
              (std::vector<std::string>{"1", "2"}));
    // A queue that keeps being rejected toasts its first rejection only.
    EXPECT_EQ(world.events.Count(EventName::UI_NetError), 1u);
}

TEST(NetWork, QueuedRecordsSurviveARestartOnTheStoreFile)
{
    testing_support::TempFolder folder;
    const auto store = folder.Path() / "prefs.db";
    NetWorld world;
    world.models.RestartOnStoreFile(store);
    world.server.Http().SetDown(true);
    world.Net();
    Login(game::LoginType::FirstDefeatedLevel, "7");
    PlayLevel(3);
    Dispatcher::Instance().Notify(EventName::Report);
    const std::string batch = std::to_string(game::UserModel::Instance().OpenNum());
    world.PumpFor(0.1);
    // The attempts under way fail first: one still connecting when the server comes back would be delivered
    // a second time, as a crash while a report is on its way does.
    engine::HttpClient::Current().WaitAll(2.0);

    // The program ends without a word (a crash): the next start opens the same file.
    engine::Object::DestroyImmediate(world.Net().gameObject());
    world.models.RestartOnStoreFile(store);
    world.server.Http().SetDown(false);
    NetWork& net = world.Net();
    EXPECT_EQ(net.ReportLoginArgs().Count(), 1u);
    EXPECT_EQ(net.ReportLevelLog().Count(), 1u);
    EXPECT_EQ(net.ReportGameInfoData().Count(), 1u);
    ASSERT_TRUE(world.PumpUntil([&] {
        return net.ReportLoginArgs().Empty() && net.ReportLevelLog().Empty() &&
               net.ReportGameInfoData().Empty();
    }));
    const auto logins = world.server.Accepted(kLoginStep);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].Field("step"), "10");
    EXPECT_EQ(logins[0].Field("attr"), "7");
    EXPECT_EQ(logins[0].Field("batch"), batch);
    EXPECT_EQ(FieldValues(world.server.Accepted(kCheckpoint), "checkpointId"),
              (std::vector<std::string>{"3"}));
    const auto infos = world.server.Accepted(kPlayerInfo);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_TRUE(infos[0].Field("info").starts_with(R"({"STR_GOLD":)")) << infos[0].Field("info");
    EXPECT_TRUE(infos[0].Field("info").ends_with(R"("GiftShoped":1})")) << infos[0].Field("info");
}

// With no server set the snapshots, one a minute on the main menu, must not pile up in the store: each is the
// whole saved game, so the newest stands for those before it. Records stored by an earlier run and every
// level record are still sent, in order, once a start has a server.
TEST(NetWork, WithoutAServerANewSnapshotReplacesTheUnsentOneAndStoredRecordsAreKept)
{
    testing_support::TempFolder folder;
    const auto store = folder.Path() / "prefs.db";
    NetWorld world(false);
    world.models.RestartOnStoreFile(store);
    game::NetWorkQueue(engine::PlayerPrefs::Store(), std::string(NetWork::kGameInfoQueue))
        .Push(R"({"Diamond":-1})");
    auto restart = [&] {
        engine::Object::DestroyImmediate(world.Net().gameObject());
        world.models.RestartOnStoreFile(store);
    };

    NetWork* net = &world.Net();
    PlayLevel(1);
    for (std::int32_t minute = 1; minute <= 120; ++minute) {
        game::PlayerModel::Instance().SetDiamond(minute);
        Dispatcher::Instance().Notify(EventName::Report);
        world.Test().RunFrames(3);
    }
    PlayLevel(2);
    EXPECT_EQ(net->ReportGameInfoData().Count(), 2u);
    EXPECT_EQ(net->ReportLevelLog().Count(), 2u);

    restart();
    net = &world.Net();
    game::PlayerModel::Instance().SetDiamond(121);
    Dispatcher::Instance().Notify(EventName::Report);
    EXPECT_EQ(net->ReportGameInfoData().Count(), 2u) << "a later run without a server keeps the bound";

    restart();
    InstallSettings(world.server.SettingsJson());
    net = &world.Net();
    ASSERT_TRUE(
        world.PumpUntil([&] { return net->ReportGameInfoData().Empty() && net->ReportLevelLog().Empty(); }));
    std::vector<std::int32_t> diamonds;
    for (const auto& report : world.server.Accepted(kPlayerInfo)) {
        diamonds.push_back(nlohmann::json::parse(report.Field("info")).value("Diamond", 0));
    }
    EXPECT_EQ(diamonds, (std::vector<std::int32_t>{-1, 121}));
    EXPECT_EQ(FieldValues(world.server.Accepted(kCheckpoint), "checkpointId"),
              (std::vector<std::string>{"1", "2"}));
}

// A stored record that no run can decode (nested past any reader's depth, or not a record at all) must not
// stop every later start: it is moved aside with one warning and the records behind it are sent.
TEST(NetWork, UndecodableStoredRecordsAreMovedAsideAndTheRestIsSent)
{
    NetWorld world;
    std::string nested = R"({"levelid":1,"startTime":1,"endTime":2,"uesTime":1,"levelType":1,"high":)";
    for (int i = 0; i < 100000; ++i) {
        nested += "[";
    }
    {
        game::NetWorkQueue queue(engine::PlayerPrefs::Store(), std::string(NetWork::kLevelQueue));
        queue.Push(nested);
        queue.Push("not json");
    }
    engine::LogCapture log;
    NetWork& net = world.Net();
    EXPECT_EQ(net.ReportLevelLog().Count(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 record(s) cannot be read")) << log.Text();
    EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(NetWork::kLevelQueue) + ".unreadable.0"), nested);
    PlayLevel(5);
    ASSERT_TRUE(world.PumpUntil([&] { return net.ReportLevelLog().Empty(); }));
    EXPECT_EQ(FieldValues(world.server.Accepted(kCheckpoint), "checkpointId"),
              (std::vector<std::string>{"5"}));
}

// The queues hold at most `reports.queueLimit` records each, the newest.
TEST(NetWork, TheQueuesKeepAtMostTheSetNumberOfRecords)
{
    NetWorld world(false);
    InstallSettings(R"({"reports": {"queueLimit": 3}})");
    NetWork& net = world.Net();
    for (std::int32_t level = 1; level <= 6; ++level) {
        PlayLevel(level);
    }
    EXPECT_EQ(net.ReportLevelLog().Count(), 3u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(NetWork::kLevelQueue) + ".head"), 3);
}

TEST(NetWork, QuitWaitsForTheRequestUnderWayAndKeepsWhatIsUnanswered)
{
    NetWorld world;
    world.server.Http().SetSlow(0.3);
    world.Net();
    PlayLevel(1);
    ASSERT_TRUE(world.PumpUntil([&] { return !world.server.Received(kCheckpoint).empty(); }));
    PlayLevel(2);
    world.Test()->Quit();
    // The answer to the first record arrived within the quit's wait; the second stays stored for the next
    // start.
    EXPECT_EQ(FieldValues(world.server.Accepted(kCheckpoint), "checkpointId"),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(NetWork::kLevelQueue) + ".head"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string(NetWork::kLevelQueue) + ".tail"), 2);
}

TEST(NetWork, FormPostHandsOverTheReplyAndRemembersARejectedAddress)
{
    NetWorld world(false);
    testing_support::ServerReply rejected;
    rejected.body = R"({"status":0})";
    world.server.Http().Route("/Pay/check", rejected);
    const std::string url = world.server.Http().Url("/Pay/check");
    NetWork& net = world.Net();
    std::string reply;
    net.Post(url, {{"payChannelId", "101"}, {"amount", "2.99"}},
             [&](const std::string& body) { reply = body; });
    ASSERT_TRUE(world.PumpUntil([&] { return !reply.empty(); }));
    EXPECT_EQ(reply, R"({"status":0})");
    EXPECT_EQ(net.errorUrl, url);
    EXPECT_EQ(world.server.Http().Requests().back().Param("payChannelId"), "101");

    world.server.Http().SetDown(true);
    reply.clear();
    net.Post(url, {}, [&](const std::string& body) { reply = body; });
    ASSERT_TRUE(world.PumpUntil([&] { return !reply.empty(); }));
    EXPECT_EQ(reply, game::NetWorkRequest::kPostFailure);
    EXPECT_EQ(world.events.Count(EventName::UI_NetError), 0u);
}

TEST(NetWork, StatusZeroRaisesTheErrorToast)
{
    NetWorld world;
    world.server.SetAccepting(false);
    // The area request of the component's start is answered 0 too; its toast comes first.
    world.Net();
    ASSERT_TRUE(world.PumpUntil([&] { return world.events.Count(EventName::UI_NetError) == 1; }));
    game::DiamondLogArgs diamonds;
    std::string reply;
    std::size_t toastsAtReply = 0;
    world.Net().DiamondLog(diamonds, [&](const std::string& body) {
        reply = body;
        toastsAtReply = world.events.Count(EventName::UI_NetError);
    });
    ASSERT_TRUE(world.PumpUntil([&] { return world.events.Count(EventName::UI_NetError) == 2; }));
    EXPECT_EQ(reply.substr(0, 11), R"({"status":0)");
    EXPECT_EQ(toastsAtReply, 1u) << "the callback gets the body before the toast";
    EXPECT_EQ(world.events.Payloads<game::MessageArgs>(EventName::UI_NetError).back().message, "Error");
}

TEST(NetWork, EveryPlayEventBecomesItsSignedMessage)
{
    NetWorld world;
    world.Net();
    game::VideoLogArgs video;
    game::StoreArgs store;
    store.amount = 2.99f;
    game::PropArgs prop;
    game::GunLevelArgs gun;
    game::ShowInterstitalArgs screen;
    game::DiamondLogArgs diamond;
    game::BuyLogArgs buy;
    game::SafeBoxLogArgs safebox;
    const std::pair<std::string_view, game::EventPayload*> events[] = {
        {EventName::VideoLog, &video},     {EventName::ShopLog, &store},
        {EventName::GetProp, &prop},       {EventName::UseProp, &prop},
        {EventName::GunLevel, &gun},       {EventName::ShowInterstital, &screen},
        {EventName::DiamondLog, &diamond}, {EventName::BuyLog, &buy},
        {EventName::SafeBoxLog, &safebox},
    };
    for (const auto& [name, payload] : events) {
        Dispatcher::Instance().Notify(name, payload);
    }
    const std::string expected[] = {
        "GeneralClientServer/watchingVideoLog",
        "GeneralClientServer/shopLog",
        "GeneralClientServer/itemGetLog",
        "GeneralClientServer/itemConsumeLog",
        "QzClientServer/gunLevel",
        "QzClientServer/screenLog",
        "QzClientServer/diamondLog",
        "QzClientServer/buyLog",
        "QzClientServer/safeBoxLog",
    };
    for (const std::string& message : expected) {
        EXPECT_TRUE(world.server.WaitForAccepted(message, 1, 0.0) || world.PumpUntil([&] {
            return !world.server.Accepted(message).empty();
        })) << message
            << " was not accepted: "
            << (world.server.Received(message).empty() ? "not sent"
                                                       : world.server.Received(message)[0].fieldError);
    }
    EXPECT_EQ(world.server.Accepted("GeneralClientServer/shopLog")[0].Field("amount"), "2.99");
    EXPECT_EQ(world.events.Count(EventName::UI_NetError), 0u);
}

TEST(NetWork, AreaReplySetsThePriceTier)
{
    struct Case
    {
        std::string reply;
        bool down;
        std::string tier;
    };
    const Case cases[] = {
        {R"({"status":1,"data":{"gradient":"2"}})", false, "2"},
        {R"({"status":1,"data":{}})", false, ","},
        {R"({"status":1)", false, "1"},
        {"", true, "0"},
    };
    for (const Case& c : cases) {
        NetWorld world;
        world.server.SetAreaReply(c.reply);
        world.server.Http().SetDown(c.down);
        world.Net();
        game::ProductModel::Instance().SetStair("x");
        EXPECT_TRUE(world.PumpUntil([] { return game::ProductModel::Instance().T() != "x"; })) << c.reply;
        EXPECT_EQ(game::ProductModel::Instance().T(), c.tier) << c.reply;
    }
}

TEST(NetWork, BackgroundQueuesCloseGameWhenTheMinutesPartPassesTen)
{
    struct Case
    {
        double secondsAway;
        std::size_t queued;
    };
    const Case cases[] = {{10 * 60 + 30, 0}, {11 * 60, 1}, {65 * 60, 0}, {71 * 60, 1}};
    for (const Case& c : cases) {
        // No server is configured, so what is queued stays queued.
        NetWorld world(false);
        world.Test().SetWallClockFollowsFrames(false);
        NetWork& net = world.Net();
        world.Test().Frame();
        world.Test()->SetApplicationFocus(false);
        EXPECT_TRUE(net.background);
        world.Test().WallClock().Advance(c.secondsAway);
        world.Test().RunFrames(3);
        EXPECT_EQ(net.ReportLoginArgs().Count(), c.queued) << c.secondsAway;
        if (c.queued == 1) {
            EXPECT_NE(net.ReportLoginArgs().Front().find("\"loginType\":12"), std::string::npos);
            EXPECT_TRUE(net.send);
        }
        world.Test()->SetApplicationFocus(true);
        EXPECT_FALSE(net.background);
        EXPECT_FALSE(net.send);
    }
}

TEST(NetWork, FirstTouchOfABattleSetsTheFlagOnceAndStopsListening)
{
    NetWorld world(false);
    world.Net();
    Dispatcher::Instance().Notify("TouchController");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(NetWork::kFirstBattleKey), 1);
    engine::PlayerPrefs::SetInt(NetWork::kFirstBattleKey, 0);
    Dispatcher::Instance().Notify("TouchController");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(NetWork::kFirstBattleKey), 0);
}

// The report layer placed in the first scene is the one the game reaches; a second one would share the stored
// queues' keys, so it stands down and every record is queued once.
TEST(NetWork, OnePlacedInASceneIsTheInstanceAndASecondOneStandsDown)
{
    NetWorld world(false);
    NetWork& placed = engine::GameObject::Create("NetWork").AddComponent<NetWork>();
    EXPECT_EQ(&world.Net(), &placed);
    engine::GameObject& second = engine::GameObject::Create("NetWork (copy)");
    const engine::Ref<engine::GameObject> secondRef(second);
    second.AddComponent<NetWork>();
    world.Test().Frame();
    EXPECT_FALSE(secondRef.IsValid());
    EXPECT_EQ(&world.Net(), &placed);

    PlayLevel(1);
    EXPECT_EQ(placed.ReportLevelLog().Count(), 1u);
}
