// The event bus: the cost of a delivery and of a registration. "allocs/notify" counts the heap allocations of
// one Notify, also when a listener adds and removes listeners during the delivery; it should be 0.
#include "game/core/Dispatcher.h"

#include "support/AllocationCounter.h"

#include <array>
#include <benchmark/benchmark.h>

using namespace game;

namespace {

constexpr int s_Listeners = 10;

// A bus with `s_Listeners` owners on "UpdateEnemyNum", each reading the payload as a game listener would.
struct Fixture
{
    Fixture()
    {
        for (int& object : m_Objects) {
            m_Bus.AddObserver(ObserverOwner(&object), "UpdateEnemyNum", [this](EventPayload* payload) {
                m_Sum += PayloadCast<Dispatcher::Param>(payload).intValue;
            });
        }
        // Other names in the map, as in a running game.
        for (int& object : m_Objects) {
            m_Bus.AddObserver(ObserverOwner(&object), "HPChange", [](EventPayload*) {});
            m_Bus.AddObserver(ObserverOwner(&object), "UpdateGold", [](EventPayload*) {});
        }
    }

    Dispatcher m_Bus;
    std::array<int, s_Listeners> m_Objects{};
    int64_t m_Sum = 0;
};

void CountPerNotify(benchmark::State& state, long long before)
{
    state.counters["allocs/notify"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void NotifyTenListeners(benchmark::State& state)
{
    Fixture fixture;
    Dispatcher::Param param(1);
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        fixture.m_Bus.Notify("UpdateEnemyNum", param);
    }
    CountPerNotify(state, before);
    benchmark::DoNotOptimize(fixture.m_Sum);
    // items/s is listener calls per second: its inverse is the time per listener.
    state.SetItemsProcessed(state.iterations() * s_Listeners);
}
BENCHMARK(NotifyTenListeners);

// A listener that, during each delivery, removes another owner's registration and adds it again (a view
// refreshing its own listeners), and a nested Notify of a second name.
void NotifyWhileListenersChange(benchmark::State& state)
{
    Fixture fixture;
    int window = 0;
    auto windowCallback = [&fixture](EventPayload*) {
        ++fixture.m_Sum;
    };
    fixture.m_Bus.AddObserver(ObserverOwner(&window), "UpdateEnemyNum", windowCallback);
    int changer = 0;
    fixture.m_Bus.AddObserver(ObserverOwner(&changer), "UpdateEnemyNum", [&](EventPayload*) {
        fixture.m_Bus.RemoveObserver(ObserverOwner(&window), "UpdateEnemyNum");
        fixture.m_Bus.Notify("HPChange");
    });
    int restorer = 0;
    fixture.m_Bus.AddObserver(ObserverOwner(&restorer), "HPChange", [&](EventPayload*) {
        if (!fixture.m_Bus.HasObserver(ObserverOwner(&window), "UpdateEnemyNum")) {
            fixture.m_Bus.AddObserver(ObserverOwner(&window), "UpdateEnemyNum", windowCallback);
        }
    });
    Dispatcher::Param param(1);
    fixture.m_Bus.Notify("UpdateEnemyNum", param);
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        fixture.m_Bus.Notify("UpdateEnemyNum", param);
    }
    CountPerNotify(state, before);
    benchmark::DoNotOptimize(fixture.m_Sum);
}
BENCHMARK(NotifyWhileListenersChange);

void NotifyUnknownName(benchmark::State& state)
{
    Fixture fixture;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        fixture.m_Bus.Notify("NobodyListens");
    }
    CountPerNotify(state, before);
}
BENCHMARK(NotifyUnknownName);

// A window opening and closing: it registers for a name and removes itself again.
void AddAndRemoveObserver(benchmark::State& state)
{
    Fixture fixture;
    int window = 0;
    for (auto _ : state) {
        fixture.m_Bus.AddObserver(ObserverOwner(&window), "UpdateEnemyNum", [](EventPayload*) {});
        fixture.m_Bus.RemoveObserver(ObserverOwner(&window), "UpdateEnemyNum");
    }
}
BENCHMARK(AddAndRemoveObserver);

} // namespace
