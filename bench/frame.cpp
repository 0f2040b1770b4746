// The cost of one headless frame: it must stay proportional to the components that really do per-frame
// work. Target: a frame with 1,000 active components that each have an Update takes at most 50 us.
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr double kStep = 1.0 / 60.0;

class Spinner : public engine::Component
{
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 90.0f * kStep; }
};

class Passive : public engine::Component
{
};

class Waiter : public engine::Component
{
public:
    int resumes = 0;

    engine::Coroutine EveryFrame()
    {
        for (;;) {
            co_await engine::NextFrame{};
            ++resumes;
        }
    }
};

std::unique_ptr<engine::Runtime> MakeRuntime()
{
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
    return runtime;
}

template <class T> void Populate(int count)
{
    for (int i = 0; i < count; ++i) {
        engine::GameObject::Create("Object").AddComponent<T>();
    }
}

void BM_FrameWithUpdatingComponents(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    Populate<Spinner>(static_cast<int>(state.range(0)));
    runtime->Frame(kStep);
    for (auto _ : state) {
        runtime->Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Components without an Update leave the frame's lists after their first frame.
void BM_FrameWithComponentsWithoutUpdate(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    Populate<Passive>(static_cast<int>(state.range(0)));
    runtime->Frame(kStep);
    for (auto _ : state) {
        runtime->Frame(kStep);
    }
}
BENCHMARK(BM_FrameWithComponentsWithoutUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingCoroutines(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    for (int i = 0; i < state.range(0); ++i) {
        auto& waiter = engine::GameObject::Create("Waiter").AddComponent<Waiter>();
        waiter.StartCoroutine(waiter.EveryFrame());
    }
    runtime->Frame(kStep);
    for (auto _ : state) {
        runtime->Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingCoroutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Making and destroying objects each frame, as pooled bullets and popups do.
void BM_FrameCreatingAndDestroyingObjects(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) {
            engine::GameObject& object = engine::GameObject::Create("Bullet");
            object.AddComponent<Spinner>();
            engine::Object::Destroy(object);
        }
        runtime->Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameCreatingAndDestroyingObjects)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RefDereference(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    engine::Ref<Spinner> spinner = engine::GameObject::Create("Target").AddComponent<Spinner>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(spinner->angle);
    }
}
BENCHMARK(BM_RefDereference);

} // namespace
