#pragma once

namespace engine {

// The current runtime's frame time, for game code: `Time::DeltaTime()` is the scaled length of this frame.
// All values are seconds; they change only between frames (the real time excepted).
class Time
{
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Game (scaled) seconds since start-up, as of this frame's start.
    static float GameTime();
    static double GameTimeAsDouble();
    static float UnscaledTime();
    // Real seconds since the runtime started, read from its real clock now.
    static float RealtimeSinceStartup();
    static float TimeScale();
    // Takes effect from the next frame; negative values are taken as 0.
    static void SetTimeScale(float scale);
    // 1 during the first frame.
    static int FrameCount();
};

} // namespace engine
