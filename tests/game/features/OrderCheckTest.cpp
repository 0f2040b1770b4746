#include "engine/assets/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/system/Settings.h"
#include "game/features/FeaturesTestSupport.h"
#include "game/features/IAPView.h"
#include "game/features/Verification.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/model/ProductModel.h"
#include "game/net/NetWork.h"
#include "game/net/NetWorkRequest.h"
#include "game/net/OrderMessages.h"
#include "support/LocalHttpServer.h"
#include "support/Paths.h"
#include "support/TestSettings.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using game::Verification;
using testing_support::LocalHttpServer;
using testing_support::ServerReply;

namespace {

// A pay server that answers the order checks with `status` ("1" accepts), with the network layer's settings
// pointing at it.
class PayWorld
{
public:
    PayWorld()
    {
        server.Route("/pay", [this](const testing_support::RecordedRequest&) {
            ServerReply reply;
            reply.body = accepting ? R"({"status":1})" : R"({"status":0})";
            return reply;
        });
        engine::Resources::SetRoot(testing_support::AssetsDir());
        game::ProductModel::ResetInstanceForTests();
        Verification::ResetInstanceForTests();
        testing_support::InstallSettings(R"({"server": {"useTest": false, "production": {"pay": ")" +
                                         server.Url("/pay") +
                                         R"(", "payKey": "paykey"}}, "userId": "player7"})");
    }
    ~PayWorld()
    {
        Verification::ResetInstanceForTests();
        game::ProductModel::ResetInstanceForTests();
        engine::Settings::Install(std::make_unique<engine::Settings>());
    }

    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            models.Test().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Read on the server's thread.
    std::atomic<bool> accepting{true};
    LocalHttpServer server;
    player_testing::ModelWorld models;
};

} // namespace

// A paid order is checked with the pay server at once; an accepted check closes it, a refused one keeps it
// stored for the next check.
TEST(OrderCheck, APaidOrderStaysOpenUntilThePayServerAcceptsItsCheck)
{
    PayWorld world;
    game::NetWork::Instance();
    world.accepting = false;
    Verification::Instance().Open({"mergefire.diamond1.t1", "GPA.7", "0.99"});
    // A check the transport lost (a server thread slow to listen on a loaded machine) is asked again.
    ASSERT_TRUE(world.PumpUntil([&] {
        if (world.server.RequestsTo("/pay").empty() && !Verification::Instance().Checking("GPA.7")) {
            Verification::Instance().CheckOpen();
        }
        return !world.server.RequestsTo("/pay").empty();
    }));
    ASSERT_TRUE(world.PumpUntil([] { return !Verification::Instance().Checking("GPA.7"); }));
    ASSERT_EQ(Verification::Instance().vPayArgs().size(), 1u) << "refused: still open";

    const testing_support::RecordedRequest check = world.server.RequestsTo("/pay").back();
    EXPECT_EQ(check.method, "POST");
    EXPECT_EQ(check.Param("payChannelId"), "101");
    EXPECT_EQ(check.Param("accountName"), "player7");
    EXPECT_EQ(check.Param("gameOrderId"), "GPA.7");
    EXPECT_EQ(check.Param("goodsId"), "mergefire.diamond1.t1");
    EXPECT_EQ(check.Param("amount"), "0.99");
    game::OrderCheck signedCheck;
    signedCheck.accountName = "player7";
    signedCheck.gameOrderId = "GPA.7";
    signedCheck.goodsId = "mergefire.diamond1.t1";
    signedCheck.amount = "0.99";
    EXPECT_EQ(check.Param("sign"),
              game::NetWorkRequest::Sign(game::OrderMessages::OrderCheckSignText(signedCheck),
                                         check.Param("timestamp"), "paykey"));

    world.accepting = true;
    Verification::Instance().CheckOpen();
    ASSERT_TRUE(world.PumpUntil([&] { return Verification::Instance().vPayArgs().empty(); }));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Verification::kKey), "no");
}

// With an order server set, a purchase opens the game's order first; the store is asked after its answer, and
// the paid order's check names the order server's id.
TEST(OrderCheck, TheOrderServersIdNamesThePaidOrder)
{
    LocalHttpServer server;
    const auto reply = [](std::string body) {
        ServerReply answer;
        answer.body = std::move(body);
        return answer;
    };
    server.Route("/order", reply(R"({"status":1,"data":{"order_id":"ORD9","time":1714560000,"url":""}})"));
    server.Route("/pay", reply(R"({"status":1})"));
    const std::string settings = R"({"server": {"useTest": false, "production": {"order": ")" +
                                 server.Url("/order") + R"(", "pay": ")" + server.Url("/pay") +
                                 R"(", "key": "k", "payKey": "paykey"}}, "userId": "player7"})";
    features_testing::FeaturesWorld world(features_testing::FeaturesWorld::Platform::Phone, settings);
    game::NetWork::Instance();
    game::IAPView& shop = world.Open<game::IAPView>("IAPView", 1);
    world.Press(features_testing::FeaturesWorld::ButtonAt(shop, "btnShop"));
    const auto pump = [&world](const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            world.Test().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ASSERT_TRUE(pump([&world] { return world.Phone().PayPending(); }));
    const auto orders = server.RequestsTo("/order");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].Param("data"),
              "devOS=1&pf_id=2&channel_id=5&account_id=player7&itemId=mergefire.gift.t1"
              "&money=2.99");
    EXPECT_FALSE(features_testing::FeaturesWorld::ButtonAt(shop, "btnClose").Interactable());

    world.Phone().PayPaid();
    ASSERT_EQ(Verification::Instance().vPayArgs().size(), 1u);
    EXPECT_EQ(Verification::Instance().vPayArgs()[0].m_Order_id, "ORD9");
    ASSERT_TRUE(pump([] { return Verification::Instance().vPayArgs().empty(); }));
    EXPECT_EQ(server.RequestsTo("/pay").at(0).Param("gameOrderId"), "ORD9");
    EXPECT_TRUE(features_testing::FeaturesWorld::ButtonAt(shop, "btnClose").Interactable());
}
