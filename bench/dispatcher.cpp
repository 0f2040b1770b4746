#include "game/core/Dispatcher.h"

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

void NotifyTenListeners(benchmark::State& state)
{
    Fixture fixture;
    Dispatcher::Param param(1);
    for (auto _ : state) {
        fixture.m_Bus.Notify("UpdateEnemyNum", param);
    }
    benchmark::DoNotOptimize(fixture.m_Sum);
    // items/s is listener calls per second: its inverse is the time per listener.
    state.SetItemsProcessed(state.iterations() * s_Listeners);
}
BENCHMARK(NotifyTenListeners);

void NotifyUnknownName(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        fixture.m_Bus.Notify("NobodyListens");
    }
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
