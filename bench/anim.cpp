// The cost of the tween phase: 2,000 tweens running each frame (moves of separate objects that loop forever,
// so none ends during the run), one frame of the whole runtime per iteration; and an enemy-like animator
// with a few curves. No target is set for those: the figures are measured and reported.
// BM_ShortTweenAllocs counts the heap allocations of short tweens from start to completion, in the shapes
// the game makes them, once the tween storage is warm: "allocs/round" (one round: the tweens of one start, to
// their end) should be 0 for each.
#include "engine/anim/Animator.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <functional>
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

// What the short tweens below move: a transform and a text, as a board label or a damage number.
struct ShortTweenScene
{
    std::unique_ptr<engine::Runtime> runtime = MakeRuntime();
    engine::Transform& transform = engine::GameObject::Create("Label").transform();
    engine::Text& text = transform.gameObject().AddComponent<engine::Text>();
    engine::AnimationCurve press{engine::Keyframe(0.0f, 0.0f), engine::Keyframe(0.5f, 0.2f),
                                 engine::Keyframe(1.0f, 0.0f)};
    int done = 0;
};

using StartTweens = void (*)(ShortTweenScene&);

// The gold label's tick: up, and on completion back down.
void ScaleUpAndBack(ShortTweenScene& scene)
{
    engine::DOKill(scene.transform);
    engine::DOScale(scene.transform, 1.2f, 0.1f)
        .OnComplete([ref = engine::Ref<engine::Transform>(scene.transform)] {
            if (ref) {
                engine::DOScale(*ref, 1.0f, 0.1f);
            }
        });
}

// A damage number: it flies off, then fades, then goes back to its pool.
void MoveThenFade(ShortTweenScene& scene)
{
    engine::Ref<engine::Text> self(scene.text);
    int* done = &scene.done;
    engine::DOLocalMove(scene.transform, glm::vec3(30.0f, 40.0f, 0.0f), 0.1f).OnComplete([self, done] {
        if (self) {
            engine::DOColor(*self, engine::Color::White().WithAlpha(0.0f), 0.1f).OnComplete([self, done] {
                if (self) {
                    self->SetColor(engine::Color::White());
                }
                ++*done;
            });
        }
    });
}

// A button press: a curve ease on real time, an action held in a std::function, and a kill callback.
void CurvedPress(ShortTweenScene& scene)
{
    std::function<void()> action = [done = &scene.done] {
        ++*done;
    };
    engine::DOScale(scene.transform, glm::vec3(0.0f), 0.1f)
        .SetEase(scene.press)
        .SetUpdate(true)
        .OnComplete([ref = engine::Ref<engine::Transform>(scene.transform), action = std::move(action)] {
            if (ref) {
                action();
            }
        })
        .OnKill([ref = engine::Ref<engine::Transform>(scene.transform)] {
            if (ref) {
                ref->SetLocalScale(glm::vec3(1.0f));
            }
        });
}

// The merge's flight: a sequence of two moves and a callback.
void SequenceWithCallback(ShortTweenScene& scene)
{
    int* done = &scene.done;
    engine::DOTween::Sequence()
        .Append(engine::DOLocalMoveX(scene.transform, 40.0f, 0.05f))
        .Append(engine::DOLocalMoveX(scene.transform, 0.0f, 0.05f))
        .AppendCallback([done] { ++*done; })
        .SetTarget(scene.transform);
}

// A delayed call and a virtual number.
void DelayedCallAndFloat(ShortTweenScene& scene)
{
    int* done = &scene.done;
    engine::DOVirtual::DelayedCall(0.1f, [done] { ++*done; });
    engine::DOVirtual::Float(0.0f, 1.0f, 0.1f, [done](float value) { *done += value >= 1.0f ? 1 : 0; });
}

// A fade killed half way, as a window closed during its animation.
void FadeKilledHalfWay(ShortTweenScene& scene)
{
    engine::DOFade(scene.text, 0.0f, 0.2f);
    scene.runtime->Frame(0.1);
    engine::DOKill(scene.text);
}

void BM_ShortTweenAllocs(benchmark::State& state, StartTweens start)
{
    ShortTweenScene scene;
    auto round = [&] {
        start(scene);
        for (int frame = 0; frame < 20; ++frame) {
            scene.runtime->Frame(kStep);
        }
    };
    for (int warm = 0; warm < 3; ++warm) {
        round();
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        round();
    }
    state.counters["allocs/round"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    if (engine::DOTween::TotalPlayingTweens() != 0) {
        state.SkipWithError("the tweens did not finish within the round");
    }
}
BENCHMARK_CAPTURE(BM_ShortTweenAllocs, ScaleUpAndBack, &ScaleUpAndBack);
BENCHMARK_CAPTURE(BM_ShortTweenAllocs, MoveThenFade, &MoveThenFade);
BENCHMARK_CAPTURE(BM_ShortTweenAllocs, CurvedPress, &CurvedPress);
BENCHMARK_CAPTURE(BM_ShortTweenAllocs, SequenceWithCallback, &SequenceWithCallback);
BENCHMARK_CAPTURE(BM_ShortTweenAllocs, DelayedCallAndFloat, &DelayedCallAndFloat);
BENCHMARK_CAPTURE(BM_ShortTweenAllocs, FadeKilledHalfWay, &FadeKilledHalfWay);

} // namespace
