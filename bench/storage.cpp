#include "engine/storage/SqliteStore.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// One durable write: the row is committed to the WAL before SetInt returns.
void SqliteSetInt(benchmark::State& state)
{
    testing_support::TempFolder folder;
    engine::SqliteStore store(folder.Path() / "prefs.db");
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("gold", ++value);
    }
}
BENCHMARK(SqliteSetInt)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// Getters read the cache, never the file.
void SqliteGetInt(benchmark::State& state)
{
    testing_support::TempFolder folder;
    engine::SqliteStore store(folder.Path() / "prefs.db");
    store.SetInt("gold", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("gold"));
    }
}
BENCHMARK(SqliteGetInt);

// Opening a store of `range(0)` keys: integrity check, schema check and loading every row.
void SqliteOpen(benchmark::State& state)
{
    testing_support::TempFolder folder;
    auto path = folder.Path() / "prefs.db";
    {
        engine::SqliteStore store(path);
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            store.SetString("key" + std::to_string(i), "1,1,1");
        }
    }
    for (auto _ : state) {
        engine::SqliteStore store(path);
        benchmark::DoNotOptimize(store.HasKey("key0"));
    }
}
BENCHMARK(SqliteOpen)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
