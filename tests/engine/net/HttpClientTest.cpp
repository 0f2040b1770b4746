#include "engine/net/HttpClient.h"

#include "engine/system/Settings.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestRuntime.h"
#include "support/TestSettings.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <thread>

using namespace engine;
using testing_support::LocalHttpServer;
using testing_support::RecordedRequest;
using testing_support::ServerFaults;
using testing_support::ServerReply;

namespace {

class HttpClientTest : public ::testing::Test
{
protected:
    // Sends the request and waits for its completion; fails the test when none comes.
    HttpResponse Fetch(HttpRequest request)
    {
        std::optional<HttpResponse> got;
        int calls = 0;
        m_Client.Send(std::move(request), [&](const HttpResponse& response) {
            got = response;
            ++calls;
        });
        EXPECT_TRUE(m_Client.WaitAll(10.0));
        EXPECT_EQ(calls, 1);
        return got.value_or(HttpResponse{});
    }
    HttpResponse FetchUrl(const std::string& url)
    {
        HttpRequest request;
        request.url = url;
        return Fetch(std::move(request));
    }

    LocalHttpServer m_Server;
    HttpClient m_Client;
};

// Lays `json` over the program's settings for one test.
using testing_support::ScopedSettings;

bool PollUntil(HttpClient& client, const std::function<bool()>& done, double seconds = 10.0)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

TEST_F(HttpClientTest, GetHandsOverStatusBodyAndTheQueryAsWritten)
{
    m_Server.Route("/Api/info", ServerReply{200, R"({"status":1})", "application/json", {}});

    HttpResponse response = FetchUrl(m_Server.Url("/Api/info?g=11&data=a%3Db%26c"));

    EXPECT_TRUE(response.transportOk);
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"status":1})");
    EXPECT_EQ(response.error, "");
    ASSERT_EQ(m_Server.RequestCount(), 1u);
    RecordedRequest seen = m_Server.Requests()[0];
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.query, "g=11&data=a%3Db%26c");
    EXPECT_EQ(seen.Param("data"), "a=b&c");
}

TEST_F(HttpClientTest, PostFormSendsTheFieldsFormEncoded)
{
    m_Server.Route("/Pay/order", [](const RecordedRequest& request) {
        return ServerReply{200, "got " + request.Param("name"), "text/plain", {}};
    });
    HttpRequest request;
    request.method = HttpMethod::PostForm;
    request.url = m_Server.Url("/Pay/order");
    request.form = {{"name", "a b&c=d"}, {"price", "9.99"}, {"title", "火"}};

    HttpResponse response = Fetch(request);

    EXPECT_EQ(response.body, "got a b&c=d");
    RecordedRequest seen = m_Server.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.body, "name=a+b%26c%3Dd&price=9.99&title=%E7%81%AB");
    EXPECT_EQ(seen.Param("title"), "火");
}

TEST_F(HttpClientTest, AnHttpErrorStatusIsAReplyButNoSuccess)
{
    m_Server.Route("/x", ServerReply{200, "fine", "text/plain", {}});
    for (int status : {404, 500, 503}) {
        m_Server.SetStatus(status);
        HttpResponse response = FetchUrl(m_Server.Url("/x"));
        EXPECT_TRUE(response.transportOk) << status;
        EXPECT_FALSE(response.Succeeded()) << status;
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, "fine");
    }
    m_Server.SetStatus(0);
    m_Server.SetGarbage(true);
    HttpResponse garbage = FetchUrl(m_Server.Url("/x"));
    EXPECT_TRUE(garbage.Succeeded());
    EXPECT_NE(garbage.body, "fine");
}

TEST_F(HttpClientTest, TransportFailuresCarryCurlsMessage)
{
    ScopedSettings settings(R"({"http": {"connectTimeout": 2, "timeout": 0.3}})");
    m_Server.Route("/x", ServerReply{200, std::string(4000, 'x'), "text/plain", {}});
    struct Case
    {
        const char* name;
        ServerFaults faults;
        bool down;
        const char* message;
    };
    ServerFaults slow;
    slow.slowSeconds = 3.0;
    ServerFaults drop;
    drop.drop = true;
    const Case cases[] = {
        {"refused", {}, true, "onnect"},
        {"time-out from the settings", slow, false, "timed out"},
        {"dropped connection", drop, false, ""},
    };
    for (const Case& c : cases) {
        m_Server.SetFaults(c.faults);
        m_Server.SetDown(c.down);
        HttpResponse response = FetchUrl(m_Server.Url("/x"));
        EXPECT_FALSE(response.transportOk) << c.name;
        EXPECT_FALSE(response.Succeeded()) << c.name;
        EXPECT_NE(response.error, "") << c.name;
        EXPECT_NE(response.error.find(c.message), std::string::npos) << c.name << ": " << response.error;
        EXPECT_NE(response.body, std::string(4000, 'x')) << c.name;
    }
    m_Server.SetDown(false);
    m_Server.ClearFaults();
    EXPECT_TRUE(FetchUrl(m_Server.Url("/x")).Succeeded()) << "the server listens again on its port";
}

TEST_F(HttpClientTest, BodiesPastTheirLimitEndTheTransferAsAFailure)
{
    testing_support::TempFolder folder;
    folder.Write("big.bin", std::string(300, 'f'));
    m_Server.Route("/big", ServerReply{200, std::string(2 * 1024 * 1024, 'b'), "text/plain", {}});
    m_Server.Route("/small", ServerReply{200, std::string(100, 's'), "text/plain", {}});
    m_Server.Route("/endless", ServerReply{200, "more", "text/plain", {}});
    ServerFaults endless;
    endless.pathPrefix = "/endless";
    endless.endless = true;
    m_Server.SetFaults(endless);
    struct Case
    {
        std::string url;
        std::int64_t limit;
        bool taken;
    };
    const Case cases[] = {
        // The default limit: a few hundred kB.
        {m_Server.Url("/big"), 0, false},
        {m_Server.Url("/endless"), 0, false},
        {m_Server.Url("/endless"), 1000, false},
        {m_Server.Url("/small"), 100, true},
        {m_Server.Url("/small"), 99, false},
        {"file://" + (folder.Path() / "big.bin").string(), 299, false},
        {"file://" + (folder.Path() / "big.bin").string(), 300, true},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.maxBodyBytes = c.limit;
        const HttpResponse response = Fetch(std::move(request));
        EXPECT_EQ(response.Succeeded(), c.taken) << c.url << " " << c.limit << ": " << response.error;
        if (!c.taken) {
            EXPECT_FALSE(response.transportOk) << c.url;
            EXPECT_TRUE(response.body.empty()) << c.url;
            EXPECT_NE(response.error.find("larger than"), std::string::npos)
                << c.url << ": " << response.error;
        }
    }
}

TEST_F(HttpClientTest, OnlyHttpHttpsAndFileUrlsAreTaken)
{
    testing_support::TempFolder folder;
    folder.Write("AssetBundles/VersionFile.txt", "Datas/a.txt 0123 4 1\n");
    HttpResponse file = FetchUrl("file://" + (folder.Path() / "AssetBundles/VersionFile.txt").string());
    EXPECT_TRUE(file.Succeeded());
    EXPECT_EQ(file.status, 0);
    EXPECT_EQ(file.body, "Datas/a.txt 0123 4 1\n");

    HttpResponse missing = FetchUrl("file://" + (folder.Path() / "nothing.txt").string());
    EXPECT_FALSE(missing.transportOk);
    EXPECT_NE(missing.error, "");

    for (const char* url : {"ftp://127.0.0.1/x", "dict://127.0.0.1/x", "gopher://127.0.0.1/", "not a url"}) {
        HttpResponse refused = FetchUrl(url);
        EXPECT_FALSE(refused.transportOk) << url;
        EXPECT_NE(refused.error, "") << url;
    }
    EXPECT_EQ(m_Server.RequestCount(), 0u);
}

// A request the client cannot even set up (here an address past libcurl's longest) names its address in the
// error, which callers log: never its query, where a signed request carries its signature.
TEST_F(HttpClientTest, AnAddressThatCannotBeSetUpIsNamedWithoutItsQuery)
{
    const std::string path = "/Api/" + std::string(300, 'p');
    const std::string url = m_Server.Url(path) + "?data=" + std::string(9'000'000, 'd') + "&sign=0123abcd";
    HttpResponse response = FetchUrl(url);
    EXPECT_FALSE(response.transportOk);
    EXPECT_NE(response.error.find("could not set up a transfer of " + m_Server.Url("/Api/ppp")),
              std::string::npos)
        << response.error.substr(0, 300);
    EXPECT_EQ(response.error.find("sign"), std::string::npos) << response.error.substr(0, 300);
    EXPECT_LT(response.error.size(), 300u);
    EXPECT_EQ(m_Server.RequestCount(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToHttp)
{
    testing_support::TempFolder folder;
    folder.Write("secret.txt", "secret");
    m_Server.Route("/target", ServerReply{200, "arrived", "text/plain", {}});
    m_Server.Route("/toHttp", ServerReply{302, "", "text/plain", {{"Location", m_Server.Url("/target")}}});
    m_Server.Route(
        "/toFile",
        ServerReply{
            302, "", "text/plain", {{"Location", "file://" + (folder.Path() / "secret.txt").string()}}});

    EXPECT_EQ(FetchUrl(m_Server.Url("/toHttp")).body, "arrived");
    HttpResponse toFile = FetchUrl(m_Server.Url("/toFile"));
    EXPECT_FALSE(toFile.transportOk);
    EXPECT_EQ(toFile.body.find("secret"), std::string::npos);
}

TEST_F(HttpClientTest, ProgressGrowsWhileABodyTricklesInAndCancelEndsItSilently)
{
    m_Server.Route("/big", ServerReply{200, std::string(10000, 'b'), "application/octet-stream", {}});
    ServerFaults trickle;
    trickle.trickleBytes = 1000;
    trickle.tricklePause = 0.05;
    m_Server.SetFaults(trickle);
    bool completed = false;
    HttpRequestId id = m_Client.Get(m_Server.Url("/big"), [&](const HttpResponse&) { completed = true; });

    ASSERT_TRUE(PollUntil(m_Client, [&] { return m_Client.Progress(id).done > 0; }));
    HttpProgress progress = m_Client.Progress(id);
    EXPECT_EQ(progress.total, 10000);
    EXPECT_LT(progress.done, 10000);
    EXPECT_GT(progress.Fraction(), 0.0);
    EXPECT_LT(progress.Fraction(), 1.0);

    EXPECT_TRUE(m_Client.Cancel(id));
    EXPECT_FALSE(m_Client.Cancel(id));
    EXPECT_FALSE(m_Client.IsActive(id));
    EXPECT_EQ(m_Client.ActiveCount(), 0);
    EXPECT_EQ(m_Client.Progress(id).done, 0);
    EXPECT_EQ(m_Client.Progress(id).total, -1);
    EXPECT_TRUE(m_Client.WaitAll(0.2));
    EXPECT_FALSE(completed);
}

TEST_F(HttpClientTest, CompletionsRunOnlyInsideAPollAndMayStartMoreTransfers)
{
    m_Server.Route("/a", ServerReply{200, "a", "text/plain", {}});
    m_Server.Route("/b", ServerReply{200, "b", "text/plain", {}});
    std::vector<std::string> bodies;
    m_Client.Get(m_Server.Url("/a"), [&](const HttpResponse& response) {
        bodies.push_back(response.body);
        m_Client.Get(m_Server.Url("/b"), [&](const HttpResponse& next) { bodies.push_back(next.body); });
    });
    m_Client.Get("ftp://127.0.0.1/refused", [&](const HttpResponse&) { bodies.push_back("refused"); });
    EXPECT_TRUE(bodies.empty()) << "nothing completes inside the call that starts it";
    EXPECT_EQ(m_Client.ActiveCount(), 2);

    EXPECT_TRUE(m_Client.WaitAll(10.0));
    EXPECT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies.back(), "b");
}

// Two file transfers end in the same Poll; whichever completion runs first cancels the other, ends every
// transfer or destroys the client, and the other completion must not run after that.
TEST(HttpClient, ACompletionStopsTheOthersThatEndedInTheSamePoll)
{
    testing_support::TempFolder folder;
    folder.Write("a.txt", "a");
    folder.Write("b.txt", "b");
    const std::string urls[] = {"file://" + (folder.Path() / "a.txt").string(),
                                "file://" + (folder.Path() / "b.txt").string()};
    enum class Action
    {
        CancelTheOther,
        CancelAll,
        DestroyTheClient
    };
    for (Action action : {Action::CancelTheOther, Action::CancelAll, Action::DestroyTheClient}) {
        auto client = std::make_unique<HttpClient>();
        HttpRequestId ids[2] = {};
        int calls = 0;
        bool cancelled = false;
        for (int i = 0; i < 2; ++i) {
            ids[i] = client->Get(urls[i], [&, i](const HttpResponse&) {
                ++calls;
                if (action == Action::CancelTheOther) {
                    cancelled = client->Cancel(ids[1 - i]);
                } else if (action == Action::CancelAll) {
                    client->CancelAll();
                } else {
                    client.reset();
                }
            });
        }
        HttpClient* polled = client.get();
        polled->Poll();
        EXPECT_EQ(calls, 1) << static_cast<int>(action);
        if (action == Action::CancelTheOther) {
            EXPECT_TRUE(cancelled) << "an ended transfer whose completion has not run yet can be cancelled";
        }
        if (client) {
            EXPECT_EQ(client->ActiveCount(), 0) << "both file transfers end in the first poll";
        }
    }
}

TEST_F(HttpClientTest, WaitAllGivesUpWhenTimeRunsOutAndCancelPicksOneTransfer)
{
    m_Server.Route("/slow", ServerReply{200, "late", "text/plain", {}});
    m_Server.SetSlow(0.5);
    std::vector<int> done;
    HttpRequestId first =
        m_Client.Get(m_Server.Url("/slow"), [&](const HttpResponse&) { done.push_back(1); });
    HttpRequestId second =
        m_Client.Get(m_Server.Url("/slow"), [&](const HttpResponse&) { done.push_back(2); });
    m_Client.Get(m_Server.Url("/slow"), [&](const HttpResponse&) { done.push_back(3); });
    EXPECT_NE(first, second);

    EXPECT_FALSE(m_Client.WaitAll(0.05));
    EXPECT_EQ(m_Client.ActiveCount(), 3);
    EXPECT_TRUE(m_Client.Cancel(second));
    EXPECT_TRUE(m_Client.WaitAll(10.0));
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<int>{1, 3}));
}

TEST_F(HttpClientTest, TheRuntimePollsTransfersAndCancelsThemWhenItGoes)
{
    m_Server.Route("/x", ServerReply{200, "x", "text/plain", {}});
    HttpClient& client = HttpClient::Current();
    std::string body;
    bool lateCompleted = false;
    {
        testing_support::TestRuntime runtime;
        client.Get(m_Server.Url("/x"), [&](const HttpResponse& response) { body = response.body; });
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (body.empty() && std::chrono::steady_clock::now() < end) {
            runtime.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(body, "x");

        m_Server.SetSlow(0.3);
        client.Get(m_Server.Url("/x"), [&](const HttpResponse&) { lateCompleted = true; });
        EXPECT_EQ(client.ActiveCount(), 1);
    }
    EXPECT_EQ(client.ActiveCount(), 0);
    EXPECT_TRUE(client.WaitAll(1.0));
    EXPECT_FALSE(lateCompleted);
}

TEST(HttpEncoding, FormAndUrlEncoding)
{
    struct Case
    {
        std::string_view text;
        std::string_view form;
        std::string_view url;
    };
    const Case cases[] = {
        {"", "", ""},
        {"AZaz09-_.~", "AZaz09-_.~", "AZaz09-_.~"},
        {"a b=c&d", "a+b%3Dc%26d", "a%20b%3Dc%26d"},
        {"/?#%+:,", "%2F%3F%23%25%2B%3A%2C", "%2F%3F%23%25%2B%3A%2C"},
        {"\xC3\xA9\n", "%C3%A9%0A", "%C3%A9%0A"},
        {std::string_view("\0\xff", 2), "%00%FF", "%00%FF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormEncode(c.text), c.form) << c.text;
        EXPECT_EQ(UrlEncode(c.text), c.url) << c.text;
    }
    EXPECT_EQ(FormBody({{"a b", "1&2"}, {"c", ""}}), "a+b=1%262&c=");
    EXPECT_EQ(FormBody({}), "");
}
