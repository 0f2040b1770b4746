#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using testing_support::LocalHttpServer;
using testing_support::ServerReply;

// Small GETs one after another against the local server: each waits for its reply (requests per second of
// the whole round trip, client and server on one machine).
void HttpSequentialSmallGets(benchmark::State& state)
{
    LocalHttpServer server;
    server.Route("/Api/ping", ServerReply{200, R"({"status":1,"data":"ok"})", "application/json", {}});
    engine::HttpClient client;
    std::string url = server.Url("/Api/ping?g=11&time=1700000000&data=a%3D1");
    std::size_t bytes = 0;
    for (auto _ : state) {
        client.Get(url, [&](const engine::HttpResponse& response) { bytes += response.body.size(); });
        client.WaitAll(10.0);
    }
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(HttpSequentialSmallGets)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Batches of small GETs under way together, as a burst of reports goes out.
void HttpConcurrentSmallGets(benchmark::State& state)
{
    LocalHttpServer server;
    server.Route("/Api/ping", ServerReply{200, R"({"status":1,"data":"ok"})", "application/json", {}});
    engine::HttpClient client;
    std::string url = server.Url("/Api/ping");
    const auto batch = static_cast<int>(state.range(0));
    int answered = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            client.Get(url, [&](const engine::HttpResponse& response) { answered += response.Succeeded(); });
        }
        client.WaitAll(30.0);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    if (answered != state.iterations() * batch) {
        state.SkipWithError("some requests failed");
    }
}
BENCHMARK(HttpConcurrentSmallGets)->Arg(16)->UseRealTime()->Unit(benchmark::kMillisecond);

// The cost a frame pays for one Poll while 100 transfers wait for a server that does not answer yet.
void HttpPollWith100Transfers(benchmark::State& state)
{
    LocalHttpServer server;
    server.Route("/Api/slow", ServerReply{200, "late", "text/plain", {}});
    server.SetSlow(3600.0);
    engine::HttpClient client;
    for (int i = 0; i < 100; ++i) {
        engine::HttpRequest request;
        request.url = server.Url("/Api/slow");
        request.timeoutSeconds = 3600.0;
        client.Send(std::move(request), [](const engine::HttpResponse&) {});
    }
    // Let every connection get established first, so the loop measures the steady state.
    for (int i = 0; i < 200; ++i) {
        client.Poll();
    }
    for (auto _ : state) {
        client.Poll();
    }
    if (client.ActiveCount() != 100) {
        state.SkipWithError("a transfer ended early");
    }
    client.CancelAll();
}
BENCHMARK(HttpPollWith100Transfers)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
