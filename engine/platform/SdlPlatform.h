#pragma once

#include "engine/platform/FrameSchedule.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlWindow.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;
struct SDL_WindowEvent;

namespace engine {

class Runtime;
class SdlInput;

// How a window run goes: the window, how long, and the picture to keep at the end.
struct WindowConfig
{
    std::string Title = "Merge Fire";
    // Window points; the screen size game code sees is the drawable's pixels.
    int Width = 540;
    int Height = 960;
    // Seconds of game time (unscaled, as the headless run counts them) to run; none runs until the game
    // quits or the window closes.
    std::optional<double> Seconds;
    // Where to write the last frame as a PNG when the run ends.
    std::optional<std::filesystem::path> Screenshot;
    // The longest step one frame may take, so a stall (a breakpoint, a dragged window) is not a leap in time.
    double MaxStep = 0.1;
    bool VSync = true;
};

// Runs a runtime in a desktop window: SDL for the window and events, the GL renderer for pictures, SDL_mixer
// for sound (silent, with the same timing, when there is no sound device). Each frame
// takes the real time since the last one (at most MaxStep) as its step. Mouse and touch drive Input (see
// SdlInput); Escape is the phone's back key; F11 switches full screen. Focus lost and gained, minimising and
// restoring (pause and resume) and closing the window (quit) reach the runtime as application events.
// While minimised no frames run, as on a phone in the background.
//
// Its hooks sit where the headless platform's do: first in the input phase (Input::BeginFrame), around the
// render phase (renderer BeginFrame and the render layers first; EndFrame, the buffer swap and the audio
// update last). The platform must not outlive its runtime.
class SdlPlatform final : public Platform
{
public:
    // Opens the window and installs the GL renderer. Throws PlatformError when there is no display or no
    // suitable GL context.
    SdlPlatform(Runtime& runtime, WindowConfig config);
    ~SdlPlatform();

    // Frames until the configured seconds have passed, the game quits or the window closes, then the
    // screenshot if one was asked for (throws PlatformError when it cannot be written). Returns the frames
    // run by this call.
    int Run();
    // The window's events, then one frame (none while minimised).
    void StepFrame();
    // Whether the configured seconds have not yet all passed.
    bool TimeLeft() const;

    SdlWindow& Window() { return *m_Window; }
    // Writes the last frame as a PNG; throws PlatformError naming the file when it cannot.
    void WriteScreenshot(const std::filesystem::path& path) const;

private:
    void PollEvents();
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetPaused(bool paused);
    void UpdateScreen();
    double NextStep();
    void PaceFrame();
    // Logs how long the program took to show its first frame.
    static void LogStartUp();
    static void LogFrameRate(int frames, std::chrono::steady_clock::duration took, int settledFrames,
                             std::chrono::steady_clock::duration settledTook);

    WindowConfig m_Config;
    std::unique_ptr<SdlWindow> m_Window;
    std::unique_ptr<SdlInput> m_Input;
    std::chrono::steady_clock::time_point m_LastFrame;
    FrameSchedule m_Schedule;
    bool m_Paused = false;
    bool m_StartUpLogged = false;
};

} // namespace engine
