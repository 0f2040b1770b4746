/*
 * Checks the easing functions and the keyframe curves by sampling them at fixed times and
 * comparing with values worked out by hand. The ease tests call EaseValue with a progress from 0
 * to 1, with an optional EaseShape for the overshoot and wave period. The curve tests build an
 * AnimationCurve from keys, then read it through Evaluate, which takes a time on the keys' own
 * scale, or EvaluateAsEase, which takes a 0 to 1 progress. No runtime or shared state is needed,
 * so the tests can run in any order.
 */
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne)
{
    // Walks the enum by its integer values, so Linear must stay the first ease and InOutBounce the
    // last; an ease placed after it would go untested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease ease = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f) << "ease " << i;
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f) << "ease " << i;
    }
}

TEST(Ease, KnownValues)
{
    struct Case
    {
        Ease ease;
        float t;
        float expected;
    };
    // An InOut ease squeezes the In shape into the first half and mirrors it in the second:
    // InOutQuad at 0.25 is 0.5 * 0.5 / 2 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. Bounce has
    // an extra sample at 0.2, on its first arc, where 7.5625 * 0.04 = 0.3025. InOutBack is not
    // half of InBack at 0.5, because it uses a larger overshoot.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},     {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& each : cases) {
        EXPECT_NEAR(EaseValue(each.ease, each.t), each.expected, 1e-5f)
            << "ease " << static_cast<int>(each.ease) << " at " << each.t;
    }
    // Every InOut ease is symmetric about the middle.
    for (Ease ease :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f) << "ease " << static_cast<int>(ease);
    }
}

TEST(Ease, BackAndElasticTakeTheirShape)
{
    EaseShape noOvershoot;
    noOvershoot.Overshoot = 0.0f;
    // Without overshoot the back ease reduces to a plain cube, 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, noOvershoot), 0.125f, 1e-6f);
    EaseShape longWave;
    longWave.Period = 1.0f;
    // Only a difference is required here: it proves the period reaches the formula, not which wave
    // comes out.
    EXPECT_NE(EaseValue(Ease::OutElastic, 0.5f, longWave), EaseValue(Ease::OutElastic, 0.5f));
}

TEST(AnimationCurve, HermiteSegmentsWithTheKeysTangents)
{
    // Keys without tangents are flat: each segment is an S-curve through its keys.
    AnimationCurve press{Keyframe(0.0f, 0.0f), Keyframe(0.5f, 0.2f), Keyframe(1.0f, 0.0f)};
    EXPECT_FLOAT_EQ(press.Evaluate(0.5f), 0.2f);
    EXPECT_FLOAT_EQ(press.Evaluate(0.25f), 0.1f);
    // A quarter of the way into the first segment, the flat S-curve gives 3 * 0.0625 - 2 *
    // 0.015625 = 0.15625 of the rise to 0.2.
    EXPECT_NEAR(press.Evaluate(0.125f), 0.2f * 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(press.Evaluate(1.0f), 0.0f);

    // The fourth argument is the tangent leaving the key. A slope of 1 over a one-second segment
    // adds 0.125 at the middle, while both key values are 0 and add nothing.
    AnimationCurve sloped{Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 0.0f)};
    EXPECT_NEAR(sloped.Evaluate(0.5f), 0.125f, 1e-6f);
    // An infinite tangent turns the segment into a step that holds the left key's value right up
    // to the next key.
    AnimationCurve stepped{Keyframe(0.0f, 0.0f, 0.0f, INFINITY), Keyframe(1.0f, 1.0f)};
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 0.0f);
}

TEST(AnimationCurve, TangentModesAndWraps)
{
    // Out of order on purpose, since the constructor has to sort them. In order they rise from 0
    // to 4 over two seconds, then stay level until 4.
    std::vector<Keyframe> keys{Keyframe(2.0f, 4.0f), Keyframe(0.0f, 0.0f), Keyframe(4.0f, 4.0f)};
    AnimationCurve linear(keys, CurveTangents::Linear);
    EXPECT_FLOAT_EQ(linear.Keys().front().Time, 0.0f) << "keys are sorted by time";
    EXPECT_FLOAT_EQ(linear.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3.0f), 4.0f);

    AnimationCurve constant(keys, CurveTangents::Constant);
    EXPECT_FLOAT_EQ(constant.Evaluate(1.9f), 0.0f);
    // A key's value applies from its exact time onwards, so the step belongs to the new key.
    EXPECT_FLOAT_EQ(constant.Evaluate(2.0f), 4.0f);

    // Smooth: the middle key of a rise takes the slope of its neighbours, a peak stays flat.
    AnimationCurve rise({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 2.0f)},
                        CurveTangents::Smooth);
    // A flat middle key would give only 1.028 here, so the 1.05 limit tells a sloped tangent from
    // a flat one.
    EXPECT_GT(rise.Evaluate(1.1f), 1.0f + 0.05f);
    AnimationCurve peak({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 0.0f)},
                        CurveTangents::Smooth);
    EXPECT_LT(peak.Evaluate(1.1f), 1.0f);

    // Until a wrap mode is set, times outside the keys hold the nearest end value.
    EXPECT_FLOAT_EQ(linear.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(9.0f), 4.0f);
    linear.SetPostWrap(CurveWrap::Loop);
    // The keys span 4 seconds, so time 5 loops to time 1.
    EXPECT_FLOAT_EQ(linear.Evaluate(5.0f), 2.0f);
    linear.SetPostWrap(CurveWrap::PingPong);
    // Time 7 is 3 past the end and reflects to time 1, giving 2; looping would land on time 3 and
    // give 4.
    EXPECT_FLOAT_EQ(linear.Evaluate(7.0f), 2.0f);
    linear.SetPreWrap(CurveWrap::Loop);
    // The wrap before the first key is set separately: -1 loops to time 3, where the curve is
    // level at 4.
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 4.0f);
}

TEST(AnimationCurve, AsAnEaseSpansItsKeysAndAnEmptyCurveIsLinear)
{
    AnimationCurve twoSeconds = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    // Progress 0.5 is stretched over the two-second key span to time 1, where the line is at 0.5;
    // a plain Evaluate at 0.5 would give 0.25.
    EXPECT_FLOAT_EQ(twoSeconds.EvaluateAsEase(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurve().EvaluateAsEase(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);

    AnimationCurve curve;
    curve.AddKey(Keyframe(1.0f, 1.0f));
    curve.AddKey(Keyframe(0.0f, 0.0f));
    // A key at a time already taken replaces the old one, so three additions leave two keys and
    // the later value wins.
    curve.AddKey(Keyframe(1.0f, 2.0f));
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
}
