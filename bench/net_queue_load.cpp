// Loading a stored report queue costs what is stored: the same few records load as fast under counters that
// claim two billion records as under sound ones. Also a full queue (the limit's 10000 records) loading.
#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "game/net/NetWorkQueue.h"

#include <benchmark/benchmark.h>
#include <limits>
#include <string>

namespace {

void StoreRecords(engine::MemoryStore& store, int count, std::int32_t claimedTail)
{
    for (int i = 0; i < count; ++i) {
        store.SetString("Q." + std::to_string(i), R"({"levelid":10001,"startTime":1,"endTime":2})");
    }
    store.SetInt("Q.head", 0);
    store.SetInt("Q.tail", claimedTail);
}

void BM_LoadQueue(benchmark::State& state)
{
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    const int count = static_cast<int>(state.range(0));
    const bool damaged = state.range(1) != 0;
    engine::MemoryStore store;
    StoreRecords(store, count, damaged ? std::numeric_limits<std::int32_t>::max() : count);
    for (auto _ : state) {
        // Reloading writes the counters back as they fit; the damage is put back each time, unmeasured.
        state.PauseTiming();
        store.SetInt("Q.tail", damaged ? std::numeric_limits<std::int32_t>::max() : count);
        state.ResumeTiming();
        game::NetWorkQueue queue(store, "Q");
        benchmark::DoNotOptimize(queue.Count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadQueue)->Args({4, 0})->Args({4, 1})->Args({10000, 0})->Args({10000, 1});

} // namespace
