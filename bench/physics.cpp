// The cost of ray casts against 300 colliders of the three kinds, spread over a field, turned and scaled:
// the nearest hit, all hits, and a cast that meets nothing (every collider is still tested). No target is
// set: the figures are measured and reported.
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<engine::Runtime> MakeField(int count)
{
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Collider");
        float x = static_cast<float>(i % 20) * 3.0f - 30.0f;
        float z = static_cast<float>(i / 20) * 3.0f + 5.0f;
        object.transform().SetPosition(glm::vec3(x, 0.0f, z));
        object.transform().SetRotation(
            engine::Quaternion::Euler(0.0f, static_cast<float>(i * 17 % 360), 0.0f));
        object.transform().SetLocalScale(glm::vec3(1.0f + 0.1f * static_cast<float>(i % 3)));
        switch (i % 3) {
        case 0:
            object.AddComponent<engine::BoxCollider>();
            break;
        case 1:
            object.AddComponent<engine::SphereCollider>();
            break;
        default:
            object.AddComponent<engine::CapsuleCollider>();
            break;
        }
    }
    runtime->Frame(1.0 / 60.0);
    return runtime;
}

void BM_RaycastNearest(benchmark::State& state)
{
    auto runtime = MakeField(static_cast<int>(state.range(0)));
    const engine::Ray ray(glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(0.05f, 0.0f, 1.0f));
    engine::RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit, 120.0f));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaycastNearest)->Arg(300);

void BM_RaycastMiss(benchmark::State& state)
{
    auto runtime = MakeField(static_cast<int>(state.range(0)));
    const engine::Ray ray(glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    engine::RaycastHit hit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics::Raycast(ray, hit, 120.0f));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaycastMiss)->Arg(300);

void BM_RaycastAll(benchmark::State& state)
{
    auto runtime = MakeField(static_cast<int>(state.range(0)));
    const engine::Ray ray(glm::vec3(0.5f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics::RaycastAll(ray, 120.0f));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaycastAll)->Arg(300);

} // namespace
