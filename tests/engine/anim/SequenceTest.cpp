/*
 * Checks how sequences place tweens, intervals and callbacks on one timeline and play them as a
 * unit. The tests build a sequence, step the runtime by quarter-second frames, then compare the
 * transform and the recorded callback names with what the timeline should have reached. A sequence
 * is built completely before its first frame, because it refuses additions once started. Tweens
 * put into it give up their own control and are advanced, completed and killed through it.
 */
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;

namespace {

class SequenceTest : public ::testing::Test
{
protected:
    // A quarter second is exact in binary, so frame times add up without drift and land precisely
    // on the segment borders.
    void Frames(int count, double dt = 0.25) { m_Test.RunFrames(count, dt); }
    glm::vec3 Position() const { return m_Transform.LocalPosition(); }
    Tween MoveX(float to, float duration)
    {
        // Linear, so that position is proportional to time. Only the end value is given; the start
        // is read when the tween's turn comes, which lets a second move continue from the first.
        return DOLocalMoveX(m_Transform, to, duration).SetEase(Ease::Linear);
    }

    // Members are initialised in declaration order, so the runtime is up before the object below
    // is created.
    testing_support::TestRuntime m_Test;
    Transform& m_Transform = GameObject::Create("Mover").transform();
    std::vector<std::string> m_Calls;
};

} // namespace

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherFromWhereTheLastEnded)
{
    Sequence sequence = DOTween::Sequence()
                            .Append(MoveX(4.0f, 1.0f))
                            .Append(MoveX(0.0f, 0.5f))
                            .Join(DOScale(m_Transform, 3.0f, 0.5f).SetEase(Ease::Linear))
                            .OnComplete([&] { m_Calls.push_back("done"); });
    // The joined scale shares the second move's start at 1.0 and adds no length: 1.0 + 0.5 = 1.5.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(Position().x, 2.0f);
    EXPECT_EQ(m_Transform.LocalScale(), glm::vec3(1.0f)) << "the joined tween waits for its place";
    // Now at 1.25 seconds, halfway through the last half second: x goes from 4 to 0 and the scale
    // from 1 to 3, so both read 2.
    Frames(3);
    EXPECT_FLOAT_EQ(Position().x, 2.0f) << "the second move starts from the first one's end";
    EXPECT_FLOAT_EQ(m_Transform.LocalScale().x, 2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_THAT(m_Calls, ElementsAre("done"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, IntervalsInsertsDelaysAndCallbacksKeepTheirPlaces)
{
    Sequence sequence = DOTween::Sequence();
    // PrependInterval comes last and shifts what is already placed by 0.25. The callback "begin"
    // moves to 0.25, the y move to 0.5 - 0.75, "half" to 0.75, and the x move runs from 1.0 to
    // 1.5.
    sequence.AppendCallback([&] { m_Calls.push_back("begin"); })
        .AppendInterval(0.5f)
        .Append(MoveX(1.0f, 0.5f).SetDelay(0.25f).OnComplete([&] { m_Calls.push_back("moved"); }))
        .AppendCallback([&] { m_Calls.push_back("after move"); })
        .Insert(0.25f, DOLocalMoveY(m_Transform, 1.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { m_Calls.push_back("half"); })
        .PrependInterval(0.25f);
    // 0.25 prepended, 0.5 interval, then the move's 0.25 delay and 0.5 run.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Frames(1);
    EXPECT_THAT(m_Calls, ElementsAre("begin"));
    Frames(2);
    EXPECT_FLOAT_EQ(Position().y, 1.0f);
    EXPECT_THAT(m_Calls, ElementsAre("begin", "half"));
    // At 1.0 second the move's own delay has just run out, so x is still at its start.
    Frames(1);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Position().x, 0.5f);
    Frames(1);
    // Both fall at 1.5 seconds: the nested tween's completion comes before the callback appended
    // behind it.
    EXPECT_THAT(m_Calls, ElementsAre("begin", "half", "moved", "after move"));
}

TEST_F(SequenceTest, LoopsReplayTheTimelineWithItsCallbacks)
{
    int steps = 0;
    // The callback records x at the moment it runs, so "end 2" twice shows that each loop reached
    // its end before the next began.
    DOTween::Sequence()
        .Append(MoveX(2.0f, 0.5f))
        .AppendCallback([&] { m_Calls.push_back("end " + std::to_string(static_cast<int>(Position().x))); })
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    Frames(1);
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(Position().x, 1.0f) << "the second loop starts over";
    Frames(1);
    EXPECT_THAT(m_Calls, ElementsAre("end 2", "end 2"));
    EXPECT_EQ(steps, 2);

    // The first sequence left x at 2, and the next move takes its start from the current position.
    m_Transform.SetLocalPosition(glm::vec3(0.0f));
    Sequence yoyo = DOTween::Sequence().Append(MoveX(4.0f, 1.0f)).SetLoops(2, LoopType::Yoyo);
    Frames(6);
    EXPECT_FLOAT_EQ(Position().x, 2.0f) << "on its way back";
    Frames(2);
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, StartedSequencesAndNestedTweensRefuseChanges)
{
    Tween move = MoveX(1.0f, 1.0f);
    Sequence sequence = DOTween::Sequence().Append(move);
    // Opened after the first Append, so the warning it finds can only come from the second attempt
    // to nest the same tween.
    LogCapture log;
    DOTween::Sequence().Append(move);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "in no sequence"));
    Frames(1);
    sequence.AppendInterval(5.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has started"));
    // The refused interval leaves the timeline unchanged, at 1 second instead of 6.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);

    // A nested tween moves only with its sequence.
    move.Complete();
    EXPECT_FLOAT_EQ(Position().x, 0.25f);
    sequence.Pause();
    Frames(2);
    EXPECT_FLOAT_EQ(Position().x, 0.25f);
    // Passing true jumps to the end before killing, which moves x from 0.25 to 1.
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
    EXPECT_FALSE(move.IsActive()) << "killing a sequence kills what is in it";
}

TEST_F(SequenceTest, SequencesNestAndRestart)
{
    Sequence inner = DOTween::Sequence().Append(MoveX(2.0f, 0.5f)).Append(MoveX(0.0f, 0.5f));
    // Auto-kill is off so the finished sequence can still be restarted. The inner one lasts 1
    // second and the outer 1.5.
    Sequence outer = DOTween::Sequence().Append(inner).Append(MoveX(-2.0f, 0.5f)).SetAutoKill(false);
    Frames(3);
    // At 0.75 seconds the inner sequence is halfway through its second move, from 2 back to 0.
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(Position().x, -2.0f);
    EXPECT_TRUE(outer.IsComplete());
    outer.Restart();
    // Restart puts the nested moves back too, at once and without waiting for a frame.
    EXPECT_FLOAT_EQ(Position().x, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Position().x, 1.0f);
}
