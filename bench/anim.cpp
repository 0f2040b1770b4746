// The cost of the tween phase: 2,000 tweens running each frame (moves of separate objects that loop forever,
// so none ends during the run), one frame of the whole runtime per iteration; and an enemy-like animator
// with a few curves. No target is set: the figures are measured and reported.
#include "engine/anim/Animator.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr double kStep = 1.0 / 60.0;

std::unique_ptr<engine::Runtime> MakeRuntime()
{
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
    return runtime;
}

void BM_RunningMoveTweens(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& transform = engine::GameObject::Create("Mover").transform();
        engine::DOMove(transform, glm::vec3(static_cast<float>(i), 1.0f, 2.0f), 1.0f + 0.001f * i)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    runtime->Frame(kStep);
    for (auto _ : state) {
        runtime->Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunningMoveTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Float tweens through a getter and a setter, without a transform to write.
void BM_RunningValueTweens(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    const int count = static_cast<int>(state.range(0));
    auto values = std::make_unique<float[]>(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* value = &values[static_cast<size_t>(i)];
        engine::DOTween::To<float>([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 2.0f)
            .SetLoops(-1);
    }
    runtime->Frame(kStep);
    for (auto _ : state) {
        runtime->Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunningValueTweens)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Making and finishing short tweens: a tween is made, runs 6 frames and goes, 2,000 at a time.
void BM_ShortLivedTweens(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    engine::Transform& transform = engine::GameObject::Create("Target").transform();
    for (auto _ : state) {
        for (int i = 0; i < 2000 / 6; ++i) {
            engine::DOScale(transform, 1.5f, 0.1f);
        }
        runtime->Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * (2000 / 6));
}
BENCHMARK(BM_ShortLivedTweens)->Unit(benchmark::kMicrosecond);

// Animators with a walk state of three curves on a child, each frame.
void BM_Animators(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    engine::AnimatorController controller;
    engine::AnimatorState walk;
    walk.Name = "Walk";
    walk.Clip.Loop = true;
    for (const char* property : {"localPosition.y", "localEulerAngles.x", "localScale.y"}) {
        walk.Clip.Curves.push_back(
            {"Body", property,
             engine::AnimationCurve(
                 {engine::Keyframe(0.0f, 0.0f), engine::Keyframe(0.5f, 1.0f), engine::Keyframe(1.0f, 0.0f)},
                 engine::CurveTangents::Smooth)});
    }
    controller.States.push_back(walk);
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& enemy = engine::GameObject::Create("Enemy");
        engine::GameObject::Create("Body", enemy.transform());
        enemy.AddComponent<engine::Animator>().SetController(controller);
    }
    runtime->Frame(kStep);
    for (auto _ : state) {
        runtime->Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Animators)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
