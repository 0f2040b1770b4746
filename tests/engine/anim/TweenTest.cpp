#include "engine/anim/Tween.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;

namespace {

// A runtime with one object to move; frames of a quarter second keep the sums exact.
class TweenTest : public ::testing::Test
{
protected:
    static constexpr double kQuarter = 0.25;

    void Frames(int count, double dt = kQuarter) { m_Test.RunFrames(count, dt); }
    float X() const { return m_Object.transform().Position().x; }

    testing_support::TestRuntime m_Test;
    GameObject& m_Object = GameObject::Create("Mover");
    Transform& m_Transform = m_Object.transform();
};

} // namespace

TEST_F(TweenTest, MovesOverItsDurationAndEndsExactlyAtTheEnd)
{
    int completions = 0;
    Tween tween = DOMove(m_Transform, glm::vec3(4, 0, 8), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    EXPECT_EQ(X(), 0.0f) << "nothing moves before the frame's tween phase";
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Frames(2);
    EXPECT_EQ(m_Transform.Position(), glm::vec3(3, 0, 6));
    Frames(1);
    EXPECT_EQ(m_Transform.Position(), glm::vec3(4, 0, 8));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive()) << "a completed tween is killed";
    Frames(4);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    DOMoveX(m_Transform, 4.0f, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 3.0f);
}

TEST_F(TweenTest, DelayReadsTheStartWhenItEnds)
{
    std::vector<std::string> calls;
    DOMoveX(m_Transform, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        calls.push_back("start at " + std::to_string(static_cast<int>(X())));
    });
    Frames(1);
    m_Transform.SetPosition(glm::vec3(2, 0, 0));
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("start at 2"));
    EXPECT_FLOAT_EQ(X(), 2.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 6.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementalWithStepCounts)
{
    struct Case
    {
        LoopType type;
        std::vector<float> positions;
    };
    // One-second loops of 0 -> 4, three loops, sampled every half second.
    const Case cases[] = {
        {LoopType::Restart, {2, 0, 2, 0, 2, 4, 4}},
        {LoopType::Yoyo, {2, 4, 2, 0, 2, 4, 4}},
        {LoopType::Incremental, {2, 4, 6, 8, 10, 12, 12}},
    };
    for (const Case& each : cases) {
        m_Transform.SetPosition(glm::vec3(0.0f));
        int steps = 0;
        int completions = 0;
        DOMoveX(m_Transform, 4.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(3, each.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completions; });
        std::vector<float> seen;
        for (size_t i = 0; i < each.positions.size(); ++i) {
            Frames(1, 0.5);
            seen.push_back(X());
        }
        EXPECT_EQ(seen, each.positions) << "loop type " << static_cast<int>(each.type);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndIgnoreComplete)
{
    int steps = 0;
    bool completed = false;
    Tween tween =
        DOMoveX(m_Transform, 1.0f, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            completed = true;
        });
    Frames(40);
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(tween.CompletedLoops(), 20);
    tween.Complete();
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(std::isinf(tween.Duration()));
}

TEST_F(TweenTest, CallbacksComeInOrderAndOneLongFrameCrossesLoops)
{
    std::vector<std::string> calls;
    DOMoveX(m_Transform, 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    Frames(1);
    EXPECT_THAT(calls, ElementsAre("start", "update"));
    calls.clear();
    Frames(1, 2.0);
    EXPECT_THAT(calls, ElementsAre("update", "step", "step", "complete", "kill"));
    EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleIsZero)
{
    GameObject& other = GameObject::Create("Other");
    DOMoveX(m_Transform, 1.0f, 1.0f).SetEase(Ease::Linear);
    DOMoveX(other.transform(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    m_Test->SetTimeScale(0.0);
    Frames(2);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(other.transform().Position().x, 0.5f);
    m_Test->SetTimeScale(2.0);
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 0.5f);
    EXPECT_FLOAT_EQ(other.transform().Position().x, 0.75f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently)
{
    GameObject& doomed = GameObject::Create("Doomed");
    bool completed = false;
    Tween move = DOMoveX(doomed.transform(), 1.0f, 1.0f).OnComplete([&] { completed = true; });
    Tween scale = DOScale(doomed.transform(), 2.0f, 1.0f);
    Ref<Transform> target(doomed.transform());
    Tween generic =
        DOTween::To<float>([target] { return target->Position().y; },
                           [target](float y) { target->SetPosition(glm::vec3(0, y, 0)); }, 5.0f, 1.0f);
    Sequence sequence =
        DOTween::Sequence().Append(DOMoveZ(doomed.transform(), 3.0f, 1.0f)).AppendInterval(1.0f);
    Frames(1);
    Object::Destroy(doomed);
    LogCapture log;
    Frames(8);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(generic.IsActive()) << "a getter or setter that meets a dead object ends its tween";
    EXPECT_FALSE(sequence.IsActive()) << "the sequence goes on without its dead tween and ends";
    EXPECT_FALSE(completed);
    EXPECT_EQ(log.Text(), "");
}

// A generic tween's setter may hold the object raw: once its target is gone nothing may call it, whether the
// tween runs inside a sequence, is completed by a kill, or is rewound.
TEST_F(TweenTest, NothingWritesToADestroyedTargetFromASequenceACompleteOrARewind)
{
    GameObject& doomed = GameObject::Create("Doomed");
    bool gone = false;
    int writesAfterGone = 0;
    auto tweenOfDoomed = [&] {
        return DOTween::To<float>([] { return 0.0f; }, [&](float) { writesAfterGone += gone ? 1 : 0; }, 1.0f,
                                  2.0f)
            .SetTarget(doomed);
    };
    DOTween::Sequence().Append(tweenOfDoomed()).AppendInterval(1.0f);
    Tween lone = tweenOfDoomed();
    Sequence rewound = DOTween::Sequence().Append(tweenOfDoomed()).SetAutoKill(false);
    Frames(1);
    Object::Destroy(doomed);
    Frames(1);
    gone = true;
    rewound.Rewind();
    lone.Kill(true);
    Frames(2);
    EXPECT_EQ(writesAfterGone, 0);
}

TEST_F(TweenTest, KillByTargetAndIdWithOrWithoutCompleting)
{
    std::vector<std::string> calls;
    DOMoveX(m_Transform, 4.0f, 1.0f).OnComplete([&] { calls.push_back("x done"); }).OnKill([&] {
        calls.push_back("x killed");
    });
    DOScale(m_Transform, 3.0f, 1.0f).OnComplete([&] { calls.push_back("scale done"); });
    GameObject& other = GameObject::Create("Other");
    Tween kept = DOMoveX(other.transform(), 1.0f, 1.0f).SetId("kept");
    Frames(1);

    EXPECT_TRUE(DOTween::IsTweening(m_Transform));
    EXPECT_EQ(DOKill(m_Transform, true), 2);
    EXPECT_THAT(calls, ElementsAre("x done", "x killed", "scale done"));
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_EQ(m_Transform.LocalScale(), glm::vec3(3.0f));
    EXPECT_FALSE(DOTween::IsTweening(m_Transform));
    EXPECT_EQ(DOKill(m_Transform), 0);

    EXPECT_EQ(DOTween::KillById(TweenId(std::string("other"))), 0);
    EXPECT_EQ(DOTween::KillById(TweenId(std::string("kept"))), 1);
    EXPECT_FALSE(kept.IsActive());
    float stopped = other.transform().Position().x;
    Frames(2);
    EXPECT_EQ(other.transform().Position().x, stopped);
}

TEST_F(TweenTest, AKillCallbackThatKillsAnotherTargetKeepsTheOuterKillWhole)
{
    GameObject& other = GameObject::Create("Other");
    std::vector<std::string> calls;
    DOMoveX(m_Transform, 4.0f, 1.0f).OnKill([&] {
        calls.push_back("x killed");
        calls.push_back("other kills " + std::to_string(DOKill(other.transform())));
    });
    DOScale(m_Transform, 3.0f, 1.0f).OnKill([&] { calls.push_back("scale killed"); });
    DOMoveX(other.transform(), 1.0f, 1.0f).OnKill([&] { calls.push_back("other killed"); });
    DOMoveY(other.transform(), 1.0f, 1.0f);
    Frames(1);

    EXPECT_EQ(DOKill(m_Transform), 2);
    EXPECT_THAT(calls, ElementsAre("x killed", "other killed", "other kills 2", "scale killed"));
    EXPECT_FALSE(DOTween::IsTweening(other.transform()));
    EXPECT_EQ(DOKill(m_Transform), 0);
}

TEST_F(TweenTest, PauseRestartCompleteAndStayingAfterTheEnd)
{
    Tween tween = DOMoveX(m_Transform, 4.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(1);
    tween.Pause();
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    tween.Complete();
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive()) << "auto-kill is off";
    tween.Restart();
    EXPECT_FLOAT_EQ(X(), 0.0f) << "a restart shows the start at once";
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    tween.Kill();
    Frames(1);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FALSE(tween.IsActive());
    tween.Play();
    tween.SetEase(Ease::InQuad).SetLoops(2);
}

TEST_F(TweenTest, FromRelativeAndByTweens)
{
    m_Transform.SetPosition(glm::vec3(1, 0, 0));
    DOMoveX(m_Transform, 5.0f, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(X(), 5.0f) << "From jumps to its value at once";
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(X(), 1.0f);

    DOMoveBy(m_Transform, glm::vec3(2, 0, 0), 1.0f).SetEase(Ease::Linear);
    DOScale(m_Transform, 1.0f, 1.0f).SetRelative().SetEase(Ease::Linear);
    Frames(4);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_EQ(m_Transform.LocalScale(), glm::vec3(2.0f));

    DOLocalMoveY(m_Transform, 2.0f, 1.0f).SetRelative().From().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(m_Transform.LocalPosition().y, 2.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(m_Transform.LocalPosition().y, 0.0f);
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrBeyond360)
{
    m_Transform.SetEulerAngles(glm::vec3(0, 350, 0));
    DORotate(m_Transform, glm::vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(m_Transform.EulerAngles().y, 0.0f, 1e-3f) << "350 -> 10 passes through 0, not 180";

    GameObject& spinner = GameObject::Create("Spinner");
    DOLocalRotate(spinner.transform(), glm::vec3(0, 720, 0), 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(spinner.transform().LocalEulerAngles().y, 180.0f, 1e-3f);

    GameObject& turner = GameObject::Create("Turner");
    DOLocalRotateQuaternion(turner.transform(), Quaternion::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_NEAR(turner.transform().LocalEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TweenTest, GenericValuesAndColours)
{
    Color colour = Color::White();
    float fill = 0.0f;
    DOTween::To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color::Red().WithAlpha(0.0f),
                       1.0f)
        .SetEase(Ease::Linear);
    DOTween::To<float>([&] { return fill; }, [&](float f) { fill = f; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(colour.G, 0.5f);
    EXPECT_FLOAT_EQ(colour.A, 0.5f);
    EXPECT_FLOAT_EQ(fill, 0.5f);

    Color faded = Color::Blue();
    DOTween::ToAlpha([&] { return faded; }, [&](Color c) { faded = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    std::vector<float> virtualValues;
    DOVirtual::Float(10.0f, 20.0f, 1.0f, [&](float v) { virtualValues.push_back(v); }).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_EQ(faded, Color::Blue().WithAlpha(0.0f));
    EXPECT_THAT(virtualValues, ElementsAre(12.5f, 15.0f, 17.5f, 20.0f));
}

TEST_F(TweenTest, CurveEaseShrinksAndReturnsOnRealTime)
{
    // The press animation: toward zero with a curve that rises to 0.2 and falls back, on real time.
    AnimationCurve press{Keyframe(0.0f, 0.0f), Keyframe(0.5f, 0.2f), Keyframe(1.0f, 0.0f)};
    bool done = false;
    DOScale(m_Transform, glm::vec3(0.0f), 0.1f).SetEase(press).SetUpdate(true).OnComplete([&] {
        done = true;
    });
    m_Test->SetTimeScale(0.0);
    Frames(1, 0.05);
    EXPECT_NEAR(m_Transform.LocalScale().x, 0.8f, 1e-5f);
    Frames(1, 0.04);
    EXPECT_NEAR(m_Transform.LocalScale().x, 1.0f - 0.2f * 0.104f, 1e-5f);
    EXPECT_FALSE(done);
    Frames(1, 0.04);
    EXPECT_EQ(m_Transform.LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DelayedCallsIgnoreTheTimeScaleByDefault)
{
    int calls = 0;
    int scaledCalls = 0;
    DOVirtual::DelayedCall(0.5f, [&] { ++calls; });
    DOVirtual::DelayedCall(
        0.5f, [&] { ++scaledCalls; }, false);
    Tween repeating = DOVirtual::DelayedCall(1.0f, [&] { ++calls; }).SetLoops(-1);
    m_Test->SetTimeScale(0.0);
    Frames(1);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(6);
    EXPECT_EQ(calls, 1 + 2);
    EXPECT_EQ(scaledCalls, 0);
    repeating.Kill();
}

TEST_F(TweenTest, PunchSwingsOutAndHomeShakeStaysWithinItsStrength)
{
    m_Transform.SetLocalPosition(glm::vec3(1, 1, 1));
    float furthest = 0.0f;
    float lowest = 0.0f;
    DOPunchPosition(m_Transform, glm::vec3(2, 0, 0), 1.0f, 4, 0.5f).OnUpdate([&] {
        furthest = std::max(furthest, m_Transform.LocalPosition().x - 1.0f);
        lowest = std::min(lowest, m_Transform.LocalPosition().x - 1.0f);
    });
    m_Test.RunFrames(60, 1.0 / 60.0);
    EXPECT_EQ(m_Transform.LocalPosition(), glm::vec3(1, 1, 1));
    EXPECT_NEAR(furthest, 2.0f, 0.1f);
    EXPECT_LT(lowest, -0.2f) << "the swing back goes past the start";
    EXPECT_GE(lowest, -0.75f) << "half as far back as out";

    GameObject& shaken = GameObject::Create("Shaken");
    glm::vec3 widest(0.0f);
    glm::vec3 first(0.0f);
    DOShakePosition(shaken.transform(), 0.5f, glm::vec3(1, 2, 0)).OnUpdate([&] {
        glm::vec3 p = shaken.transform().LocalPosition();
        widest = glm::max(widest, glm::abs(p));
        if (first == glm::vec3(0.0f)) {
            first = p;
        }
    });
    m_Test.RunFrames(40, 1.0 / 60.0);
    EXPECT_EQ(shaken.transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_GT(widest.x + widest.y, 0.3f);
    EXPECT_LE(widest.x, 1.0f + 1e-4f);
    EXPECT_LE(widest.y, 2.0f + 1e-4f);
    EXPECT_EQ(widest.z, 0.0f);
}

// Callbacks may kill their own tween, replace themselves or clear themselves while they run.
TEST_F(TweenTest, CallbacksKillReplaceOrClearTheirOwnTween)
{
    std::vector<std::string> calls;
    Tween killedInUpdate = DOMoveX(m_Transform, 4.0f, 1.0f).SetEase(Ease::Linear);
    killedInUpdate.OnUpdate([&] {
        calls.push_back("update");
        if (calls.size() == 2) {
            killedInUpdate.Kill();
        }
    });
    killedInUpdate.OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
    Frames(4);
    EXPECT_THAT(calls, ElementsAre("update", "update", "kill"));
    EXPECT_FLOAT_EQ(X(), 2.0f);

    calls.clear();
    GameObject& other = GameObject::Create("Other");
    Tween killedInComplete = DOScale(other.transform(), 2.0f, 0.25f);
    killedInComplete.OnComplete([&] {
        calls.push_back("complete");
        killedInComplete.Kill();
    });
    killedInComplete.OnKill([&] { calls.push_back("kill"); });
    Frames(2);
    EXPECT_THAT(calls, ElementsAre("complete", "kill"));

    calls.clear();
    Tween looping = DOMoveY(other.transform(), 1.0f, 0.25f).SetLoops(4).SetAutoKill(false);
    looping.OnStepComplete([&] {
        calls.push_back("first");
        looping.OnStepComplete([&] {
            calls.push_back("second");
            looping.OnStepComplete(nullptr);
        });
    });
    Frames(5);
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_TRUE(looping.IsComplete());
    looping.Kill();
}

// The storage of a finished tween is used again by the next one; the old handle stays dead and cannot touch
// the new tween.
TEST_F(TweenTest, ReusedStorageLeavesOldHandlesDead)
{
    Tween old = DOScale(m_Transform, 2.0f, 0.25f);
    const detail::TweenCore* oldCore = old.Core();
    Frames(2);
    ASSERT_FALSE(old.IsActive());

    Tween next = DOScale(m_Transform, 3.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(next.Core(), oldCore) << "a tween of the same kind takes the storage of the finished one";
    old.Kill();
    old.Complete();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(next.IsPlaying());
    Frames(2);
    EXPECT_FLOAT_EQ(m_Transform.LocalScale().x, 2.5f);
}
