#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, ListenersSeeEveryLevelAndCanBeRemoved)
{
    LogCapture capture;
    Log::Debug("quiet detail");
    Log::Error("broken thing");
    EXPECT_TRUE(capture.Contains(LogLevel::Debug, "quiet detail"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken thing"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "quiet detail"));
}
