/*
 * Forwards each call to whichever runtime is current at that moment and keeps no state of its own,
 * so a current runtime has to exist first.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::DeltaTime()
{
    return static_cast<float>(Runtime::Current().DeltaTime());
}

float Time::UnscaledDeltaTime()
{
    return static_cast<float>(Runtime::Current().UnscaledDeltaTime());
}

float Time::GameTime()
{
    return static_cast<float>(Runtime::Current().GameTime());
}

double Time::GameTimeAsDouble()
{
    // Skips the narrowing to float, whose steps grow with the value: after a day (86400 s) a float
    // second count moves in steps of about 0.008 s.
    return Runtime::Current().GameTime();
}

float Time::UnscaledTime()
{
    return static_cast<float>(Runtime::Current().UnscaledTime());
}

float Time::RealtimeSinceStartup()
{
    return static_cast<float>(Runtime::Current().RealtimeSinceStartup());
}

float Time::TimeScale()
{
    return static_cast<float>(Runtime::Current().TimeScale());
}

void Time::SetTimeScale(float scale)
{
    Runtime::Current().SetTimeScale(scale);
}

int Time::FrameCount()
{
    return Runtime::Current().FrameCount();
}

} // namespace engine
