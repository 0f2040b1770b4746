#include "engine/core/CallbackList.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "support/ScriptedRandom.h"
#include "support/TestRuntime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>

using namespace engine;
using testing::ElementsAre;
using testing_support::TestRuntime;

TEST(Time, FrameTimesFollowTheTimeScale)
{
    TestRuntime test;
    EXPECT_EQ(Time::FrameCount(), 0);
    test.Frame(0.5);
    Time::SetTimeScale(2.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    test.Frame(0.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::GameTime(), 1.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.0f);
    EXPECT_EQ(Time::FrameCount(), 2);

    test.RealClock().Advance(3.0);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 4.0f);
    Time::SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    test.Frame(0.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::GameTime(), 1.5f);
}

TEST(Random, FloatRangesIncludeBothEndsAndIntRangesExcludeTheMaximum)
{
    auto extremes = testing_support::ScriptedRandom::RawDraws({0u, UINT32_MAX});
    EXPECT_FLOAT_EQ(extremes.Range(2.0f, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(extremes.Range(2.0f, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(extremes.Value(), 0.0f);
    EXPECT_FLOAT_EQ(extremes.Value(), 1.0f);

    SeededRandom random(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(random.Range(0, 3));
    }
    EXPECT_THAT(seen, ElementsAre(0, 1, 2));
    EXPECT_EQ(random.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        int reversed = random.Range(5, 2);
        EXPECT_TRUE(reversed > 2 && reversed <= 5) << reversed;
        float value = random.Range(-1.0f, 1.0f);
        EXPECT_TRUE(value >= -1.0f && value <= 1.0f) << value;
    }
}

TEST(Random, TheSameSeedGivesTheSameDraws)
{
    TestRuntime test(99);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(Random::Range(0, 1000));
    }
    Random::InitState(99);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
    }
}

TEST(DateTime, CalendarFieldsAndUnixTime)
{
    struct Case
    {
        DateTime date;
        std::int64_t unixSeconds;
        int dayOfWeek;
        int dayOfYear;
    };
    const Case cases[] = {
        {DateTime(1970, 1, 1), 0, 4, 1},
        {DateTime(2000, 2, 29, 12, 30, 15), 951827415, 2, 60},
        {DateTime(2023, 12, 31, 23, 59, 59), 1704067199, 0, 365},
        {DateTime(1969, 12, 31, 23, 0, 0), -3600, 3, 365},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ToUnixSeconds(), c.unixSeconds) << c.date.ToString();
        EXPECT_EQ(DateTime::FromUnixSeconds(c.unixSeconds), c.date) << c.date.ToString();
        EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek) << c.date.ToString();
        EXPECT_EQ(c.date.DayOfYear(), c.dayOfYear) << c.date.ToString();
    }
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(DateTime(2023, 13, 1), std::invalid_argument);
    EXPECT_THROW(DateTime(2023, 1, 1, 24), std::invalid_argument);
}

TEST(DateTime, DayArithmeticAndComparison)
{
    DateTime late(2024, 2, 28, 23, 30);
    EXPECT_EQ(late.AddDays(1), DateTime(2024, 2, 29, 23, 30));
    EXPECT_EQ(late.AddDays(2).ToString(), "2024-03-01 23:30:00");
    EXPECT_EQ(late.AddMinutes(45).Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 12, 31).AddDays(-365), DateTime(2022, 12, 31));
    EXPECT_EQ(DateTime::DaysBetween(late, DateTime(2024, 2, 29, 0, 10)), 1);
    EXPECT_EQ(DateTime::DaysBetween(DateTime(2024, 3, 1), late), -2);
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(late, late.AddSeconds(90.5)), 90.5);
    EXPECT_LT(late, late.AddMilliseconds(1));
    EXPECT_GT(DateTime(2025, 1, 1), late);
}

TEST(DateTime, TextRoundTripsAndBadTextIsRefused)
{
    DateTime value(2024, 7, 5, 9, 3, 7, 42);
    EXPECT_EQ(value.ToString(), "2024-07-05 09:03:07");
    EXPECT_EQ(value.ToString("yyyy-MM-dd"), "2024-07-05");
    EXPECT_EQ(value.ToString("dd/MM HH:mm:ss.fff"), "05/07 09:03:07.042");
    EXPECT_EQ(DateTime::Parse("2024-07-05 09:03:07.042"), value);
    EXPECT_EQ(DateTime::Parse("2024/07/05"), DateTime(2024, 7, 5));
    EXPECT_EQ(DateTime::Parse("2024-07-05T09:03:07"), DateTime(2024, 7, 5, 9, 3, 7));
    for (const char* bad : {"", "2024-7-5", "2024-02-30", "2024-07-05 25:00:00", "2024-07-05 09:03",
                            "yesterday", "2024-07-05 09:03:07 "}) {
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
    }
    EXPECT_THAT([] { DateTime::Parse("yesterday"); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("\"yesterday\"")));
}

TEST(WallClock, ManualClockGivesLocalAndUtcTime)
{
    TestRuntime test;
    test.WallClock().SetUtcOffsetSeconds(8 * 3600);
    test.WallClock().SetLocal(DateTime(2024, 5, 1, 23, 59, 59));
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 1, 23, 59, 59));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 5, 1, 15, 59, 59));
    EXPECT_EQ(DateTime::UnixSecondsNow(), DateTime(2024, 5, 1, 15, 59, 59).ToUnixSeconds());

    // Frames move the wall clock by their step; the parts of a millisecond add up.
    test.RunFrames(60);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 2, 0, 0, 0));
    EXPECT_EQ(DateTime::UnixMillisecondsNow() % 1000, 0);
}

TEST(CallbackList, RunsByOrderAndSurvivesChangesAndFailures)
{
    LogCapture capture;
    CallbackList<int> list("test hook");
    std::vector<std::string> calls;
    int late = 0;
    list.Add([&](int v) { calls.push_back("default " + std::to_string(v)); });
    int removedLater = list.Add([&](int) { calls.push_back("removed"); }, 5);
    list.Add([&](int) { throw std::runtime_error("broken listener"); }, 1);
    list.Add(
        [&](int) {
            calls.push_back("first");
            list.Remove(removedLater);
            late = list.Add([&](int) { calls.push_back("added during the call"); });
        },
        -1);
    list.Invoke(3);
    EXPECT_THAT(calls, ElementsAre("first", "default 3"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "test hook failed: broken listener"));
    EXPECT_NE(late, 0);
}

// The walk reuses one buffer between invocations: a callback that invokes the same list, or destroys it,
// must not disturb the walk that is running.
TEST(CallbackList, NestedInvocationAndDestructionDuringTheWalk)
{
    std::vector<std::string> calls;
    CallbackList<int> list;
    list.Add([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth == 0) {
            list.Invoke(1);
        }
    });
    list.Add([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    list.Invoke(0);
    list.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("a0", "a1", "b1", "b0", "a2", "b2"));

    calls.clear();
    auto owned = std::make_unique<CallbackList<>>();
    owned->Add([&] {
        calls.push_back("destroys");
        owned.reset();
    });
    owned->Add([&] { calls.push_back("after"); });
    owned->Invoke();
    EXPECT_EQ(owned, nullptr);
    // Entries taken for the walk still run, as they did before the list went.
    EXPECT_THAT(calls, ElementsAre("destroys", "after"));
}

TEST(CallbackList, RemovedCallbackIsReleasedAfterTheWalk)
{
    CallbackList<> list;
    auto held = std::make_shared<int>(7);
    const int id = list.Add([held] {});
    list.Invoke();
    list.Remove(id);
    EXPECT_EQ(held.use_count(), 1);
}
