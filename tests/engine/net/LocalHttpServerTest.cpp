#include "support/LocalHttpServer.h"

#include "engine/net/HttpClient.h"
#include "support/TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;
using testing_support::LocalHttpServer;
using testing_support::RecordedRequest;
using testing_support::ServerReply;

namespace {

HttpResponse Fetch(HttpClient& client, const std::string& url)
{
    HttpResponse got;
    client.Get(url, [&](const HttpResponse& response) { got = response; });
    EXPECT_TRUE(client.WaitAll(10.0));
    return got;
}

} // namespace

TEST(LocalHttpServer, ExactRoutesBeatTheLongestPrefixAndFoldersAreServed)
{
    testing_support::TempFolder folder;
    folder.Write("Datas/Weapon.txt", "id\tname\n1\tgun\n");
    testing_support::TempFolder elsewhere;
    elsewhere.Write("secret.txt", "secret");
    LocalHttpServer server;
    HttpClient client;
    auto answer = [](std::string text) {
        return [text](const RecordedRequest&) {
            return ServerReply{200, text, "text/plain", {}};
        };
    };
    server.RoutePrefix("/Api/", answer("api"));
    server.RoutePrefix("/Api/User/", answer("user"));
    server.Route("/Api/User/Login", answer("login"));
    server.ServeFolder("/QZGame/", folder.Path().string());

    struct Case
    {
        std::string path;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"/Api/info", 200, "api"},
        {"/Api/User/x", 200, "user"},
        {"/Api/User/Login", 200, "login"},
        {"/QZGame/Datas/Weapon.txt", 200, "id\tname\n1\tgun\n"},
        {"/QZGame/Datas/None.txt", 404, nullptr},
        {"/QZGame/..%2Fsecret", 403, nullptr},
        // A second slash must not turn the rest into a path from the root, nor a folder read as a file.
        {"/QZGame/" + (elsewhere.Path() / "secret.txt").string(), 404, nullptr},
        {"/QZGame/Datas", 404, nullptr},
        {"/elsewhere", 404, nullptr},
    };
    for (const Case& c : cases) {
        HttpResponse response = Fetch(client, server.Url(c.path));
        EXPECT_NE(response.body, "secret") << c.path;
        EXPECT_EQ(response.status, c.status) << c.path;
        if (c.body) {
            EXPECT_EQ(response.body, c.body) << c.path;
        }
    }
    EXPECT_EQ(server.RequestsTo("/Api/User").size(), 2u);
    EXPECT_EQ(server.RequestCount(), std::size(cases));
    server.ClearRequests();
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(LocalHttpServer, FaultsKeepToTheirPathAndDownComesBackOnThePort)
{
    LocalHttpServer server;
    HttpClient client;
    server.Route("/a", ServerReply{200, "a", "text/plain", {}});
    server.Route("/b", ServerReply{200, "b", "text/plain", {}});
    testing_support::ServerFaults faults;
    faults.pathPrefix = "/a";
    faults.status = 500;
    server.SetFaults(faults);
    EXPECT_EQ(Fetch(client, server.Url("/a")).status, 500);
    EXPECT_EQ(Fetch(client, server.Url("/b")).status, 200);

    int port = server.Port();
    server.SetDown(true);
    EXPECT_TRUE(server.IsDown());
    EXPECT_FALSE(Fetch(client, server.Url("/b")).transportOk);
    server.SetDown(false);
    EXPECT_EQ(server.Port(), port);
    EXPECT_EQ(Fetch(client, server.Url("/b")).body, "b");

    // A request the server holds when it goes down is cut off, not answered as a success.
    server.ClearFaults();
    server.SetSlow(30.0);
    HttpResponse held;
    client.Get(server.Url("/b"), [&](const HttpResponse& response) { held = response; });
    std::size_t before = server.RequestCount();
    for (int i = 0; i < 5000 && server.RequestCount() == before; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(server.RequestCount(), before);
    server.SetDown(true);
    EXPECT_TRUE(client.WaitAll(10.0));
    EXPECT_FALSE(held.transportOk) << held.status << " '" << held.body << "'";
}
