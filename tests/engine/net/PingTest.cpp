#include "engine/net/Ping.h"

#include "support/LocalHttpServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;

namespace {

// Asks as a scene would, once a "frame", until the probe ends; false when it never does.
bool AskUntilDone(Ping& ping)
{
    for (int frame = 0; frame < 10000; ++frame) {
        if (ping.IsDone()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

} // namespace

TEST(Ping, ReachesAListeningHostAndFailsOnARefusedPort)
{
    testing_support::LocalHttpServer server;
    Ping reached(server.Url("/QZGame/"));
    ASSERT_TRUE(AskUntilDone(reached));
    EXPECT_GE(reached.Milliseconds(), 0);
    EXPECT_EQ(reached.Error(), "");
    EXPECT_EQ(server.RequestCount(), 0u) << "a ping only connects";

    server.SetDown(true);
    Ping refused("127.0.0.1:" + std::to_string(server.Port()));
    ASSERT_TRUE(AskUntilDone(refused));
    EXPECT_EQ(refused.Milliseconds(), -1);
    EXPECT_NE(refused.Error(), "");
}

TEST(Ping, AnAddressWithoutAHostIsDoneAtOnce)
{
    for (const char* address : {"", "http://", "::::"}) {
        Ping ping(address);
        EXPECT_TRUE(ping.IsDone()) << address;
        EXPECT_EQ(ping.Milliseconds(), -1) << address;
    }
}
