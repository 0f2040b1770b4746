#include "game/model/Logw.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "game/core/Decimal.h"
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

TEST(Logw, EnabledLogIsDrawnOverTheGameWithTheFrameRateAndAClearButton)
{
    testing_support::TestRuntime run;
    Logw& logw = Logw::Instance();
    Logw::Log("hidden while disabled");
    run.RunFor(0.1, 1.0 / 60.0);
    const auto widget = [&logw](const char* path) {
        return logw.transform().Find(path);
    };
    const engine::Ref<engine::Transform> canvas = widget("LogwCanvas");
    EXPECT_TRUE(!canvas || !canvas->gameObject().ActiveInHierarchy());

    logw.isEnable = true;
    Logw::Log("first");
    Logw::Log("second");
    run.RunFor(1.0, 1.0 / 60.0);
    ASSERT_TRUE(widget("LogwCanvas"));
    EXPECT_TRUE(widget("LogwCanvas")->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(widget("LogwCanvas/LinesArea/Lines"));
    const auto& lines = *widget("LogwCanvas/LinesArea/Lines")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(lines.text(), "first\nsecond");
    ASSERT_TRUE(widget("LogwCanvas/FPS"));
    EXPECT_EQ(widget("LogwCanvas/FPS")->gameObject().GetComponent<engine::Text>()->text(), "FPS: 60");
    ASSERT_TRUE(widget("LogwCanvas/ClearLog/Text"));
    EXPECT_EQ(widget("LogwCanvas/ClearLog/Text")->gameObject().GetComponent<engine::Text>()->text(),
              "Clear Log");

    // A long log shows its newest lines in a clipped area below the counter and the button.
    for (int i = 0; i < 200; ++i) {
        Logw::Log(i);
    }
    run.Frame();
    EXPECT_TRUE(widget("LogwCanvas/LinesArea")->gameObject().GetComponent<engine::RectMask2D>());
    EXPECT_TRUE(lines.text().starts_with("120\n")) << lines.text().substr(0, 20);
    EXPECT_TRUE(lines.text().ends_with("\n199"));

    widget("LogwCanvas/ClearLog")->gameObject().GetComponent<engine::Button>()->Press();
    run.Frame();
    EXPECT_TRUE(logw.Lines().empty());
    EXPECT_EQ(lines.text(), "");

    logw.isEnable = false;
    run.Frame();
    EXPECT_FALSE(widget("LogwCanvas")->gameObject().ActiveInHierarchy());
}
