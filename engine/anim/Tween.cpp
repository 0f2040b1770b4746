#include "engine/anim/Tween.h"

#include "engine/anim/SequenceCore.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace engine {

namespace detail {

TweenCore* TweenHandle::Core() const
{
    TweenManager* manager = TweenManager::TryCurrent();
    return manager ? manager->Find(m_Slot, m_Serial) : nullptr;
}

bool TweenHandle::IsPlaying() const
{
    TweenCore* core = Core();
    return core && core->IsPlaying();
}

bool TweenHandle::IsComplete() const
{
    TweenCore* core = Core();
    return core ? core->IsComplete() : false;
}

float TweenHandle::Duration(bool includeLoops) const
{
    TweenCore* core = Core();
    if (!core) {
        return 0.0f;
    }
    return static_cast<float>(includeLoops ? core->TotalDuration() : core->LoopDuration());
}

float TweenHandle::Elapsed(bool includeLoops) const
{
    TweenCore* core = Core();
    if (!core) {
        return 0.0f;
    }
    return static_cast<float>(includeLoops ? core->Elapsed() : core->LoopPosition());
}

int TweenHandle::CompletedLoops() const
{
    TweenCore* core = Core();
    return core ? core->CompletedLoops() : 0;
}

void TweenHandle::Pause()
{
    if (TweenCore* core = Core()) {
        core->SetPlaying(false);
    }
}

void TweenHandle::Play()
{
    if (TweenCore* core = Core()) {
        core->SetPlaying(true);
    }
}

void TweenHandle::TogglePause()
{
    if (TweenCore* core = Core()) {
        core->SetPlaying(!core->IsPlaying());
    }
}

void TweenHandle::Restart(bool includeDelay)
{
    if (TweenCore* core = Core(); core && !core->IsNested()) {
        core->Restart(includeDelay);
    }
}

void TweenHandle::Rewind()
{
    if (TweenCore* core = Core(); core && !core->IsNested()) {
        core->Rewind();
    }
}

void TweenHandle::Complete()
{
    if (TweenCore* core = Core(); core && !core->IsNested()) {
        core->Complete();
    }
}

void TweenHandle::Kill(bool complete)
{
    TweenCore* core = Core();
    if (!core) {
        return;
    }
    if (complete && !core->IsNested()) {
        core->Complete();
    }
    if (TweenCore* still = Core()) {
        TweenManager::Current().Kill(*still);
    }
}

void TweenHandle::ApplyEase(EaseSetting ease)
{
    if (TweenCore* core = Core()) {
        core->SetEase(std::move(ease));
    }
}

void TweenHandle::ApplyEase(Ease ease, EaseShape shape)
{
    EaseSetting setting;
    setting.Kind = ease;
    setting.Shape = shape;
    ApplyEase(std::move(setting));
}

void TweenHandle::ApplyEase(const AnimationCurve& curve)
{
    if (TweenCore* core = Core()) {
        EaseSetting setting;
        setting.Curve = TweenManager::Current().SharedCurve(curve);
        core->SetEase(std::move(setting));
    }
}

void TweenHandle::ApplyDelay(float seconds)
{
    if (TweenCore* core = Core()) {
        core->SetDelay(seconds);
    }
}

void TweenHandle::ApplyLoops(int loops, LoopType type)
{
    if (TweenCore* core = Core()) {
        core->SetLoops(loops, type);
    }
}

void TweenHandle::ApplyUpdate(bool ignoreTimeScale)
{
    if (TweenCore* core = Core()) {
        core->SetIgnoreTimeScale(ignoreTimeScale);
    }
}

void TweenHandle::ApplyRelative(bool relative)
{
    if (TweenCore* core = Core()) {
        core->SetRelative(relative);
    }
}

void TweenHandle::ApplyAutoKill(bool autoKill)
{
    if (TweenCore* core = Core()) {
        core->SetAutoKill(autoKill);
    }
}

void TweenHandle::ApplyId(TweenId id)
{
    if (TweenCore* core = Core()) {
        core->SetId(std::move(id));
    }
}

void TweenHandle::ApplyTarget(Ref<Object> target)
{
    if (TweenCore* core = Core()) {
        core->SetTarget(target);
    }
}

void TweenHandle::ApplyFrom(bool relative)
{
    TweenCore* core = Core();
    if (core && !core->MakeFrom(relative)) {
        Log::Warning("From() works on a value tween before it starts; ignored");
    }
}

void TweenHandle::ApplyCallback(TweenCore::Callback which, TweenCallback callback)
{
    if (TweenCore* core = Core()) {
        core->SetCallback(which, std::move(callback));
    }
}

} // namespace detail

// Sequences.

namespace {

detail::SequenceCore* SequenceOf(const detail::TweenHandle& handle)
{
    return dynamic_cast<detail::SequenceCore*>(handle.Core());
}

// The tween a handle names, if it can join a sequence.
detail::TweenCore* Joinable(const detail::TweenHandle& handle)
{
    detail::TweenCore* core = handle.Core();
    if (!core) {
        Log::Warning("a tween that is gone cannot be added to a sequence");
    }
    return core;
}

} // namespace

Sequence& Sequence::Append(const detail::TweenHandle& tween)
{
    detail::SequenceCore* sequence = SequenceOf(*this);
    if (detail::TweenCore* core = Joinable(tween); sequence && core) {
        sequence->Append(*core);
    }
    return *this;
}

Sequence& Sequence::Join(const detail::TweenHandle& tween)
{
    detail::SequenceCore* sequence = SequenceOf(*this);
    if (detail::TweenCore* core = Joinable(tween); sequence && core) {
        sequence->Join(*core);
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const detail::TweenHandle& tween)
{
    detail::SequenceCore* sequence = SequenceOf(*this);
    if (detail::TweenCore* core = Joinable(tween); sequence && core) {
        sequence->Insert(at, *core);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (detail::SequenceCore* sequence = SequenceOf(*this)) {
        sequence->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (detail::SequenceCore* sequence = SequenceOf(*this)) {
        sequence->PrependInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback)
{
    if (detail::SequenceCore* sequence = SequenceOf(*this)) {
        sequence->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCallback callback)
{
    if (detail::SequenceCore* sequence = SequenceOf(*this)) {
        sequence->InsertCallback(at, std::move(callback));
    }
    return *this;
}

// Making tweens.

namespace {

using Waypoints = std::vector<detail::OffsetPathTween::Waypoint>;

int Swings(int vibrato, float duration)
{
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Out along the direction, back by the elasticity, each swing smaller, the last one home.
Waypoints PunchWaypoints(glm::vec3 direction, int count, float elasticity)
{
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    Waypoints points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float decay = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        glm::vec3 offset = i % 2 == 0 ? direction * decay : -direction * (elasticity * decay);
        float at = static_cast<float>(i + 1) / static_cast<float>(count);
        points.push_back({i == count - 1 ? glm::vec3(0.0f) : offset, at});
    }
    return points;
}

glm::vec3 RandomDirection(RandomSource& random)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        glm::vec3 v(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        float length = glm::length(v);
        if (length > 1e-3f && length <= 1.0f) {
            return v / length;
        }
    }
    return glm::vec3(1.0f, 0.0f, 0.0f);
}

Waypoints ShakeWaypoints(glm::vec3 strength, int count, float randomness, bool fadeOut)
{
    RandomSource& random = Runtime::Current().RandomService();
    Waypoints points;
    points.reserve(static_cast<size_t>(count));
    glm::vec3 direction = RandomDirection(random);
    for (int i = 0; i < count; ++i) {
        float at = static_cast<float>(i + 1) / static_cast<float>(count);
        if (i == count - 1) {
            points.push_back({glm::vec3(0.0f), at});
            break;
        }
        if (i > 0) {
            float angle = glm::radians(random.Range(-randomness, randomness));
            direction = glm::angleAxis(angle, RandomDirection(random)) * -direction;
        }
        float decay = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        points.push_back({direction * strength * decay, at});
    }
    return points;
}

Tween MakePath(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
               detail::OffsetPathTween::MakeOffsets offsets, float duration)
{
    auto& core = detail::TweenManager::Current().Make<detail::OffsetPathTween>(
        std::move(getter), std::move(setter), std::move(offsets), duration);
    return Tween(core).SetEase(Ease::Linear);
}

} // namespace

Tween DOTween::Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                     const glm::vec3& direction, float duration, int vibrato, float elasticity)
{
    int count = Swings(vibrato, duration);
    return MakePath(
        std::move(getter), std::move(setter),
        [direction, count, elasticity] { return PunchWaypoints(direction, count, elasticity); }, duration);
}

Tween DOTween::Shake(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, float duration,
                     const glm::vec3& strength, int vibrato, float randomness, bool fadeOut)
{
    int count = Swings(vibrato, duration);
    return MakePath(
        std::move(getter), std::move(setter),
        [strength, count, randomness, fadeOut] {
            return ShakeWaypoints(strength, count, randomness, fadeOut);
        },
        duration);
}

Sequence DOTween::Sequence()
{
    return engine::Sequence(detail::TweenManager::Current().Make<detail::SequenceCore>());
}

// Acting on many.

namespace {

template <class Match, class Act> int ForEachMatching(Match&& match, Act&& act)
{
    detail::TweenManager* manager = detail::TweenManager::TryCurrent();
    if (!manager) {
        return 0;
    }
    // One kept list per nesting level (an act may kill or complete tweens whose callbacks do the same), so
    // that a kill of a few tweens does not allocate; a deque keeps the outer levels' lists in place.
    thread_local std::deque<std::vector<Tween>> scratch;
    thread_local std::size_t depth = 0;
    if (depth == scratch.size()) {
        scratch.emplace_back();
    }
    std::vector<Tween>& found = scratch[depth];
    found.clear();
    struct Level
    {
        std::vector<Tween>& list;
        std::size_t& depth;
        ~Level()
        {
            list.clear();
            --depth;
        }
    } level{found, ++depth};
    manager->ForEachTopLevel([&](detail::TweenCore& core) {
        if (match(core)) {
            found.emplace_back(core);
        }
    });
    for (Tween& tween : found) {
        act(tween);
    }
    return static_cast<int>(found.size());
}

auto HasTarget(const Object& target)
{
    Ref<Object> ref(const_cast<Object*>(&target));
    return [ref](const detail::TweenCore& core) {
        return core.HasTarget() && core.Target() == ref;
    };
}

auto HasId(const TweenId& id)
{
    return [&id](const detail::TweenCore& core) {
        return core.Id().index() != 0 && core.Id() == id;
    };
}

} // namespace

int DOTween::Kill(const Object& target, bool complete)
{
    return ForEachMatching(HasTarget(target), [complete](Tween& tween) { tween.Kill(complete); });
}

int DOTween::KillById(const TweenId& id, bool complete)
{
    return ForEachMatching(HasId(id), [complete](Tween& tween) { tween.Kill(complete); });
}

int DOTween::KillAll(bool complete)
{
    return ForEachMatching([](const detail::TweenCore&) { return true; },
                           [complete](Tween& tween) { tween.Kill(complete); });
}

int DOTween::Complete(const Object& target)
{
    return ForEachMatching(HasTarget(target), [](Tween& tween) { tween.Complete(); });
}

int DOTween::CompleteById(const TweenId& id)
{
    return ForEachMatching(HasId(id), [](Tween& tween) { tween.Complete(); });
}

int DOTween::Pause(const Object& target)
{
    return ForEachMatching(HasTarget(target), [](Tween& tween) { tween.Pause(); });
}

int DOTween::Play(const Object& target)
{
    return ForEachMatching(HasTarget(target), [](Tween& tween) { tween.Play(); });
}

int DOTween::Restart(const Object& target, bool includeDelay)
{
    return ForEachMatching(HasTarget(target), [includeDelay](Tween& tween) { tween.Restart(includeDelay); });
}

bool DOTween::IsTweening(const Object& target)
{
    bool playing = false;
    ForEachMatching(HasTarget(target), [&playing](Tween& tween) { playing = playing || tween.IsPlaying(); });
    return playing;
}

int DOTween::TotalPlayingTweens()
{
    return ForEachMatching([](const detail::TweenCore& core) { return core.IsPlaying(); }, [](Tween&) {});
}

Tween DOVirtual::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale)
{
    auto& core = detail::TweenManager::Current().Make<detail::IntervalTween>(delay);
    return Tween(core).SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnStepComplete(std::move(callback));
}

Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onUpdate)
{
    return Tween(
        detail::TweenManager::Current().Make<detail::FloatTween>(from, to, std::move(onUpdate), duration));
}

} // namespace engine
