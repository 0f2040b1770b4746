#include "engine/platform/SdlPlatform.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/FrameHooks.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/Graphics.h"
#include "engine/render/PngFile.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/system/Screen.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdio>
#include <thread>

namespace engine {

namespace {

// Without vsync frames are paced to this rate, so an idle window does not spin a core.
constexpr double kPacedFrameSeconds = 1.0 / 60.0;
// How long a minimised window sleeps between looks at its events.
constexpr int kPausedWaitMilliseconds = 100;

// When the program's own code began to run (its static objects are made before main), for the start-up
// time the first frame reports.
const std::chrono::steady_clock::time_point s_ProgramStarted = std::chrono::steady_clock::now();

} // namespace

SdlPlatform::SdlPlatform(Runtime& runtime, WindowConfig config)
    : Platform(runtime, 0.0), m_Config(std::move(config)),
      m_Schedule(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(kPacedFrameSeconds)))
{
    SdlWindowConfig window;
    window.Title = m_Config.Title;
    window.Width = m_Config.Width;
    window.Height = m_Config.Height;
    window.VSync = m_Config.VSync;
    m_Window = std::make_unique<SdlWindow>(window);
    m_Input = std::make_unique<SdlInput>();
    try {
        Graphics::Install(std::make_unique<GlRenderer>());
    } catch (const std::exception& error) {
        m_Window.reset();
        throw PlatformError(std::string("the window's OpenGL cannot draw the game: ") + error.what());
    }
    // Without a sound device nothing is ever heard: the clips loaded from now on keep only their lengths.
    AudioClip::SetLoading(InstallSdlAudio() ? ClipSamples::Decode : ClipSamples::LengthOnly);
    SystemServices::Install(std::make_unique<DesktopServices>());
    Input::Reset();
    UpdateScreen();
    if (const float dpi = m_Window->Dpi(); dpi > 0.0f) {
        Screen::SetDpi(dpi);
    }
    Log::Info("window: " + std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()) +
              " pixels" + (m_Window->VSync() ? ", vsync" : ", no vsync"));
    m_LastFrame = std::chrono::steady_clock::now();
    m_Schedule.Restart(m_LastFrame);
    InstallHooks([this] { m_Window->Swap(); });
}

SdlPlatform::~SdlPlatform()
{
    Audio::Install(nullptr);
    AudioClip::SetLoading(ClipSamples::Decode);
    SystemServices::Install(nullptr);
    // The renderer's GL objects go while their context is still there.
    Graphics::Install(nullptr);
}

bool SdlPlatform::TimeLeft() const
{
    return !m_Config.Seconds || m_Runtime.UnscaledTime() < *m_Config.Seconds - 1e-9;
}

int SdlPlatform::Run()
{
    const int start = m_FramesRun;
    // The rate is reported from the first frames on, and from the end of start-up (a second of frames) on.
    constexpr int kStartUpFrames = 60;
    const auto began = std::chrono::steady_clock::now();
    auto settled = began;
    while (!m_Runtime.HasQuit() && TimeLeft()) {
        StepFrame();
        if (!m_StartUpLogged) {
            m_StartUpLogged = true;
            LogStartUp();
        }
        if (m_FramesRun - start == kStartUpFrames) {
            settled = std::chrono::steady_clock::now();
        }
    }
    const auto ended = std::chrono::steady_clock::now();
    LogFrameRate(m_FramesRun - start, ended - began, m_FramesRun - start - kStartUpFrames, ended - settled);
    if (m_Config.Screenshot) {
        WriteScreenshot(*m_Config.Screenshot);
    }
    return m_FramesRun - start;
}

void SdlPlatform::StepFrame()
{
    PollEvents();
    if (m_Runtime.HasQuit()) {
        return;
    }
    if (m_Paused) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kPausedWaitMilliseconds) != 0) {
            HandleEvent(event);
        }
        return;
    }
    m_Step = NextStep();
    QueueScriptEvents();
    RunFrame();
    PaceFrame();
}

void SdlPlatform::WriteScreenshot(const std::filesystem::path& path) const
{
    try {
        WritePng(path, Graphics::Renderer().ReadPixels());
    } catch (const std::exception& error) {
        throw PlatformError(std::string("screenshot: ") + error.what());
    }
    Log::Info("screenshot written to " + path.string());
}

double SdlPlatform::NextStep()
{
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - m_LastFrame).count();
    m_LastFrame = now;
    return std::clamp(seconds, 0.0, m_Config.MaxStep);
}

void SdlPlatform::PaceFrame()
{
    if (m_Window->VSync()) {
        return;
    }
    std::this_thread::sleep_until(m_Schedule.Next(std::chrono::steady_clock::now()));
}

void SdlPlatform::LogStartUp()
{
    const auto took = std::chrono::steady_clock::now() - s_ProgramStarted;
    Log::Info("window: first frame shown " +
              std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
              " ms after the program started");
}

void SdlPlatform::LogFrameRate(int frames, std::chrono::steady_clock::duration took, int settledFrames,
                               std::chrono::steady_clock::duration settledTook)
{
    const double seconds = std::chrono::duration<double>(took).count();
    const double settledSeconds = std::chrono::duration<double>(settledTook).count();
    if (frames < 2 || seconds <= 0.0) {
        return;
    }
    char rate[96];
    if (settledFrames > 0 && settledSeconds > 0.0) {
        std::snprintf(rate, sizeof rate, "%.2f per second, %.2f after start-up", frames / seconds,
                      settledFrames / settledSeconds);
    } else {
        std::snprintf(rate, sizeof rate, "%.2f per second", frames / seconds);
    }
    Log::Info("window: " + std::to_string(frames) + " frames, " + rate);
}

void SdlPlatform::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
}

void SdlPlatform::HandleEvent(const SDL_Event& event)
{
    if (m_Input->Translate(event)) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
            m_Window->ToggleFullscreen();
        }
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        m_Runtime.Quit();
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        break;
    default:
        break;
    }
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreen();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_Runtime.SetApplicationFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_Runtime.SetApplicationFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        m_Runtime.Quit();
        break;
    default:
        break;
    }
}

void SdlPlatform::SetPaused(bool paused)
{
    if (paused == m_Paused) {
        return;
    }
    m_Paused = paused;
    m_Runtime.SetApplicationPause(paused);
    if (!paused) {
        // The time spent away is not one long frame.
        m_LastFrame = std::chrono::steady_clock::now();
        m_Schedule.Restart(m_LastFrame);
    }
}

void SdlPlatform::UpdateScreen()
{
    const glm::ivec2 pixels = m_Window->DrawableSize();
    Screen::SetSize(pixels.x, pixels.y);
    m_Input->SetWindowSize(pixels, m_Window->PointSize());
}

} // namespace engine
