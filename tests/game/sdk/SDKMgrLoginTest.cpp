#include "game/core/EventArgs.h"
#include "game/model/UserModel.h"
#include "game/sdk/SdkTestSupport.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using game::SDKMgr;
using sdk_testing::SdkWorld;
using testing_support::LocalHttpServer;

namespace {

constexpr const char* kForceLoginPath = "/api/open/force_login";

// Every answer a login caller received, in order.
struct Answers
{
    std::vector<bool> received;
    SDKMgr::LoginDelegate Caller()
    {
        return [this](bool result) {
            received.push_back(result);
        };
    }
};

std::string ForceLoginSettings(const LocalHttpServer& server)
{
    return R"({"title": "Merge Fire", "forceLoginUrl": ")" + server.Url(kForceLoginPath) + R"("})";
}

} // namespace

TEST(SDKMgrLogin, OnTheDesktopTheLoginAnswersFalseAtOnce)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    Answers answers;
    SDKMgr::doLogin(answers.Caller(), true);
    EXPECT_EQ(answers.received, std::vector<bool>{false});
    EXPECT_FALSE(SDKMgr::loginProcessing);
}

TEST(SDKMgrLogin, ALoginWaitsForTheCheckAndDropsCallersWhileOneIsPending)
{
    SdkWorld world(SdkWorld::Platform::Phone, R"({"title": "Merge Fire"})");
    Answers first;
    Answers second;
    SDKMgr::doLogin(first.Caller(), false);
    SDKMgr::doLogin(second.Caller(), false);
    EXPECT_TRUE(world.Phone().Recorded().NativeLogin.empty());

    game::ScriptedBridge::AnswerCheckLog("0"); // nobody logged in: the native login is asked
    EXPECT_EQ(world.Phone().Recorded().NativeLogin, std::vector<std::string>{"Merge Fire"});
    game::ScriptedBridge::AnswerLogin("1");
    EXPECT_EQ(first.received, std::vector<bool>{true});
    EXPECT_TRUE(second.received.empty());
    EXPECT_FALSE(SDKMgr::loginProcessing);

    // A later login (not from the first page) that fails answers false.
    Answers third;
    SDKMgr::doLogin(third.Caller(), false);
    game::ScriptedBridge::AnswerLogin("0");
    EXPECT_EQ(third.received, std::vector<bool>{false});
    EXPECT_EQ(world.Phone().Recorded().NativeLogin.size(), 2u);
}

TEST(SDKMgrLogin, ACheckThatFoundAUserBeforeThePressAnswersTrueWithoutTheNativeLogin)
{
    SdkWorld world;
    game::ScriptedBridge::AnswerCheckLog("1");
    Answers answers;
    SDKMgr::doLogin(answers.Caller(), true);
    EXPECT_EQ(answers.received, std::vector<bool>{true});
    EXPECT_TRUE(world.Phone().Recorded().NativeLogin.empty());
    EXPECT_FALSE(SDKMgr::loginProcessing);
}

TEST(SDKMgrLogin, AFailedFirstPageLoginOfAReturningPlayerAnswersFalseWithoutAsking)
{
    LocalHttpServer server;
    SdkWorld world(SdkWorld::Platform::Phone, ForceLoginSettings(server));
    game::UserModel::Instance().SetHasEnteredGame(true);
    game::ScriptedBridge::AnswerCheckLog("0");
    Answers answers;
    SDKMgr::doLogin(answers.Caller(), true);
    game::ScriptedBridge::AnswerLogin("cancel");
    EXPECT_EQ(answers.received, std::vector<bool>{false});
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(SDKMgrLogin, TheForcedLoginKeepsANewPlayerOnThePageOnlyWhenTheServerSaysFalse)
{
    struct Case
    {
        const char* name;
        std::string body;
        bool garbage;
        bool down;
        int status;
        std::optional<bool> answer; // nothing: the caller is not answered
    };
    const Case cases[] = {
        {"False", R"({"code": 0, "data": "False"})", false, false, 0, std::nullopt},
        {"FALSE", R"({"data": "FALSE"})", false, false, 0, std::nullopt},
        {"json false", R"({"data": false})", false, false, 0, std::nullopt},
        {"true", R"({"data": "true"})", false, false, 0, false},
        {"no data", R"({"code": 0})", false, false, 0, false},
        {"garbage", R"({"data": "false"})", true, false, 0, false},
        {"server error", R"({"data": "false"})", false, false, 500, false},
        {"down", R"({"data": "false"})", false, true, 0, false},
        // Written out again for the check, a data member nested this deep would take the stack.
        {"nested", R"({"data": )" + std::string(100000, '[') + std::string(100000, ']') + "}", false, false,
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        server.Route(kForceLoginPath, testing_support::ServerReply{200, c.body, "application/json", {}});
        server.SetGarbage(c.garbage);
        server.SetStatus(c.status);
        server.SetDown(c.down);
        SdkWorld world(SdkWorld::Platform::Phone, ForceLoginSettings(server));
        game::ScriptedBridge::AnswerCheckLog("0");
        Answers answers;
        SDKMgr::doLogin(answers.Caller(), true);
        game::ScriptedBridge::AnswerLogin("0");
        EXPECT_TRUE(SDKMgr::loginProcessing);
        ASSERT_TRUE(world.Test().RunUntilReal([] { return !SDKMgr::loginProcessing; }));
        EXPECT_EQ(answers.received, c.answer ? std::vector<bool>{*c.answer} : std::vector<bool>{});
        if (!c.down) {
            ASSERT_EQ(server.RequestsTo(kForceLoginPath).size(), 1u);
            EXPECT_EQ(server.RequestsTo(kForceLoginPath)[0].method, "GET");
            EXPECT_EQ(server.RequestsTo(kForceLoginPath)[0].query, "");
        }
    }
}

TEST(SDKMgrLogin, AfterAServerFalseThePlayerMayPressLoginAgain)
{
    LocalHttpServer server;
    server.Route(kForceLoginPath,
                 testing_support::ServerReply{200, R"({"data": "false"})", "application/json", {}});
    SdkWorld world(SdkWorld::Platform::Phone, ForceLoginSettings(server));
    game::ScriptedBridge::AnswerCheckLog("0");
    Answers dropped;
    SDKMgr::doLogin(dropped.Caller(), true);
    game::ScriptedBridge::AnswerLogin("0");
    ASSERT_TRUE(world.Test().RunUntilReal([] { return !SDKMgr::loginProcessing; }));

    Answers again;
    SDKMgr::doLogin(again.Caller(), true);
    game::ScriptedBridge::AnswerLogin("1");
    EXPECT_TRUE(dropped.received.empty());
    EXPECT_EQ(again.received, std::vector<bool>{true});
}

TEST(SDKMgrStartUp, AtLoginTheAdSettingsReachTheUserModelAfterTheChecksAndTheDelayedLoads)
{
    SdkWorld world;
    game::ScriptedBridge& phone = world.Phone();
    phone.config = {{"abkey_interstitial_cd", "45"},
                    {"interstitial_reward_cd", "30"},
                    {"abkey_game_hour", "-1"},
                    {"game_hour", "12"}};
    game::SDKMgr& facade = world.AddFacade();
    EXPECT_EQ(SDKMgr::Instacne(), &facade);
    game::UserModel& user = game::UserModel::Instance();
    world.Test().Frame();
    EXPECT_EQ(phone.Recorded().CheckLog, 1);
    world.Test()->SetApplicationPause(true);
    world.Test().Frame();
    EXPECT_EQ(phone.Recorded().Pauses, (std::vector<bool>{false, true})); // pauses reach the ad SDK
    world.Test()->SetApplicationPause(false);

    world.Test().RunFor(1.5, 0.5);
    EXPECT_EQ(phone.Recorded().InitSdk, 0);
    EXPECT_EQ(user.cd1, 0); // the user model's own defaults until the account login
    EXPECT_EQ(user.interstitial_homepage_JuNum_before, 5);

    world.Test().RunFor(1.0, 0.5);
    EXPECT_EQ(phone.Recorded().InitBridge, 1);
    EXPECT_EQ(phone.Recorded().InitSdk, 1);
    EXPECT_EQ(phone.Recorded().Login, 1);
    EXPECT_EQ(phone.Recorded().Configs.at(0), "abkey_interstitial_cd");
    EXPECT_EQ(phone.Recorded().Configs.at(1), "abkey_interstitial_reward_cd");
    EXPECT_EQ(phone.Recorded().Configs.at(2), "interstitial_reward_cd");
    EXPECT_EQ(user.cd1, 45);
    EXPECT_EQ(user.cd2, 30);
    EXPECT_EQ(user.gameHour, 12);
    EXPECT_EQ(user.interstitial_gameover_JuNum_before, 1);
    EXPECT_EQ(user.show_interstitial_gameover_num_later, 1);
    EXPECT_EQ(user.interstitial_homepage_JuNum_before, 0);
    EXPECT_EQ(user.interstitial_homepage_JuNum_later, 0);
    EXPECT_EQ(user.show_interstitial_homepage_num_later, 1);
    EXPECT_EQ(phone.Recorded().Loads, std::vector<bool>{false}); // the SDK's own first load

    world.Test().RunFor(118.0, 0.5);
    EXPECT_EQ(phone.Recorded().Loads, (std::vector<bool>{false, true}));
}

TEST(SDKMgrStartUp, TheDesktopTakesTheDefaultAdSettingsWithoutAskingForANativeLogin)
{
    SdkWorld world(SdkWorld::Platform::Desktop);
    world.AddFacade();
    game::UserModel& user = game::UserModel::Instance();
    world.Test().RunFor(3.0, 0.5);
    EXPECT_EQ(user.cd1, 20);
    EXPECT_EQ(user.cd2, 20);
    EXPECT_EQ(user.gameHour, 24);
    EXPECT_EQ(user.interstitial_homepage_JuNum_before, 0);
    EXPECT_TRUE(SDKMgr::isCheckingLogined);
}

TEST(SDKMgrStartUp, AFailedPlatformStartOrAccountLoginIsRetriedAtOnceUntilItPasses)
{
    SdkWorld world;
    world.Phone().initFailures = 2;
    world.Phone().loginFailures = 3;
    world.AddFacade();
    world.Test().RunFor(3.0, 0.5);
    EXPECT_EQ(world.Phone().Recorded().InitSdk, 3);
    EXPECT_EQ(world.Phone().Recorded().Login, 4);
    EXPECT_EQ(game::UserModel::Instance().cd1, 20);
}

TEST(SDKMgrStartUp, AVerificationFailingThreeTimesOpensTheNoNetworkPageWhoseRetryLogsInAgain)
{
    SdkWorld world;
    world.AddFacade();
    std::vector<game::NotNetArgs> pages;
    game::Dispatcher::Instance().AddObserver(
        game::ObserverOwner(&pages), game::EventName::UI_NotNet, [&pages](game::EventPayload* payload) {
            pages.push_back(game::PayloadCast<game::NotNetArgs>(payload));
        });
    world.Test().Frame();
    const auto& calls = world.Phone().Recorded();

    SDKMgr::VeriflLoginCallback("1111111111"); // no character at 10: "ERROR"
    SDKMgr::VeriflLoginCallback("11111111110111");
    EXPECT_EQ(calls.Login, 2); // each retry logs in, and that login verifies with the fixed text
    EXPECT_TRUE(pages.empty());
    SDKMgr::VeriflLoginCallback("");
    EXPECT_EQ(calls.Login, 2);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_TRUE(pages[0].action);
    pages[0].action();
    EXPECT_EQ(calls.Login, 3);
    game::Dispatcher::Instance().RemoveObserver(game::ObserverOwner(&pages), game::EventName::UI_NotNet);
}
