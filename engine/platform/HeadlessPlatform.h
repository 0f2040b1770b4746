#pragma once

#include "engine/core/RealClock.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"

#include <optional>

namespace engine {

class Runtime;

// How a headless run goes: frames per second of game time, how long, and the pretend screen's size.
struct HeadlessConfig
{
    int Fps = 60;
    // Seconds of game time to run; none runs until the game quits.
    std::optional<double> Seconds;
    int Width = 540;
    int Height = 960;
};

// Runs a runtime without a window: every frame is a fixed step of 1/Fps seconds, the real clock moves by
// the same step and the wall clock (started at the system's time) too, so a run is as fast as the machine
// allows and nothing sleeps. It installs the null renderer and audio backend, sets the screen size, clears
// Input and feeds it from an optional input script, and drives the renderer and audio from the frame.
//
// Its hooks come first in the input phase (Input::BeginFrame, so later input hooks such as the UI's event
// system see this frame's events) and wrap the render phase (renderer BeginFrame first; EndFrame and the
// audio update last).
//
// Run time and script times count frames of the fixed step, not the scaled game time, so a paused game
// (time scale 0) still reaches its script's actions and the end of the run. The platform must not outlive
// its runtime.
class HeadlessPlatform final : public Platform
{
public:
    HeadlessPlatform(Runtime& runtime, HeadlessConfig config);

    // Frames until this platform has run the configured seconds' worth or the runtime has quit. Returns the
    // frames run by this call.
    int Run();
    // One frame: the script's events for it, the clocks, then the runtime's frame.
    void StepFrame();
    double Step() const { return m_Step; }
    // The frames Run needs for the configured seconds, at most the largest int; none when the run lasts
    // until quit.
    std::optional<int> FrameBudget() const;

    ManualWallClock& WallClock() { return *m_WallClock; }

private:
    HeadlessConfig m_Config;
    ManualRealClock* m_RealClock = nullptr;
    ManualWallClock* m_WallClock = nullptr;
};

} // namespace engine
