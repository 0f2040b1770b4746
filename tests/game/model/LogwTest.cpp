#include "game/model/Logw.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/model/Decimal.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>

using engine::LogCapture;
using game::Logw;

TEST(Logw, WithoutTheComponentOnlyTheEngineLogGetsTheLine)
{
    testing_support::TestRuntime run;
    LogCapture log;
    Logw::Log("网络错误 code 7");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "网络错误 code 7"));
    EXPECT_FALSE(Logw::HasInstance());
}

TEST(Logw, EnabledOnScreenLogKeepsEachValueAsALine)
{
    testing_support::TestRuntime run;
    LogCapture log;
    Logw& logw = Logw::Instance();
    Logw::Log("before enabling");
    EXPECT_TRUE(logw.Lines().empty());
    EXPECT_TRUE(log.Contains("before enabling"));

    logw.isEnable = true;
    Logw::Log("first");
    Logw::Log(42);
    Logw::Log(game::Decimal::Parse("12.50"));
    Logw::Log("");
    Logw::Log(std::string("last"));
    EXPECT_EQ(logw.Text(), "first\n42\n12.50\n\nlast");
    EXPECT_TRUE(log.Contains("12.50"));

    logw.ClearLog();
    EXPECT_EQ(logw.Text(), "");
    Logw::Log("after clearing");
    EXPECT_EQ(logw.Text(), "after clearing");
}

TEST(Logw, BufferDropsTheOldestLinesBeyondItsLimit)
{
    testing_support::TestRuntime run;
    Logw& logw = Logw::Instance();
    logw.isEnable = true;
    const engine::LogLevel printed = engine::Log::StderrLevel();
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    for (std::size_t i = 0; i < Logw::kMaxLines + 2; ++i) {
        Logw::Log("line " + std::to_string(i));
    }
    engine::Log::SetStderrLevel(printed);
    ASSERT_EQ(logw.Lines().size(), Logw::kMaxLines);
    EXPECT_EQ(logw.Lines().front(), "line 2");
    EXPECT_EQ(logw.Lines().back(), "line " + std::to_string(Logw::kMaxLines + 1));
}

TEST(Logw, CountsFramesPerSecondOfRealTime)
{
    testing_support::TestRuntime run;
    const Logw& logw = Logw::Instance();
    EXPECT_EQ(logw.Fps(), 0.0f);
    run.RunFor(1.0, 1.0 / 60.0);
    EXPECT_NEAR(logw.Fps(), 60.0f, 0.5f);
    run.RunFor(1.0, 1.0 / 20.0);
    EXPECT_NEAR(logw.Fps(), 20.0f, 0.5f);
    // Slowed game time does not change the real frame rate.
    engine::Time::SetTimeScale(0.25f);
    run.RunFor(1.0, 1.0 / 20.0);
    EXPECT_NEAR(logw.Fps(), 20.0f, 0.5f);
}
