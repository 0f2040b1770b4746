#include "engine/assets/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/features/ProductModel.h"
#include "game/features/Verification.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/net/NetWork.h"
#include "game/net/NetWorkRequest.h"
#include "game/net/OrderMessages.h"
#include "support/LocalHttpServer.h"
#include "support/Paths.h"
#include "support/TestSettings.h"

#include <atomic>
#include <chrono>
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
                                         server.Url("/pay") + R"(", "payKey": "paykey"}}, "userId": "player7"})");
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
    ASSERT_TRUE(world.PumpUntil([&] { return world.server.RequestsTo("/pay").size() == 1; }));
    ASSERT_TRUE(world.PumpUntil([] { return !Verification::Instance().Checking("GPA.7"); }));
    ASSERT_EQ(Verification::Instance().vPayArgs().size(), 1u) << "refused: still open";

    const testing_support::RecordedRequest check = world.server.RequestsTo("/pay")[0];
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
    EXPECT_EQ(check.Param("sign"), game::NetWorkRequest::Sign(game::OrderMessages::OrderCheckSignText(signedCheck),
                                                              check.Param("timestamp"), "paykey"));

    world.accepting = true;
    Verification::Instance().CheckOpen();
    ASSERT_TRUE(world.PumpUntil([&] { return Verification::Instance().vPayArgs().empty(); }));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Verification::kKey), "no");
}
