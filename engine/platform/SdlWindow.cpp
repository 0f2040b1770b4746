#include "engine/platform/SdlWindow.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <cstdlib>

namespace engine {

namespace {

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

bool HasDisplay()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

constexpr const char* kNoDisplay = "there is no display (DISPLAY and WAYLAND_DISPLAY are not set): run with "
                                   "--headless, or under a virtual display with xvfb-run";

[[noreturn]] void Fail(const std::string& what)
{
    std::string message = what + ": " + SDL_GetError();
    if (!HasDisplay()) {
        message += std::string("; ") + kNoDisplay;
    }
    throw PlatformError(message);
}

} // namespace

SdlWindow::SdlWindow(const SdlWindowConfig& config)
{
    // SDL would fall back to drawing off screen, which looks like a window run that shows nothing. A driver
    // asked for by name (SDL_VIDEODRIVER=offscreen) is still honoured.
    if (!HasDisplay() && !IsSet("SDL_VIDEODRIVER")) {
        throw PlatformError(std::string("cannot open a window: ") + kNoDisplay);
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail("cannot start SDL's video");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into a framebuffer of its own and copies only the colours here, so the window needs
    // no depth or stencil buffer (with a software driver they would be a second full-screen buffer in
    // memory).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    m_Window =
        SDL_CreateWindow(config.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.Width,
                         config.Height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_Window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Fail("cannot open a window");
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (m_Context == nullptr) {
        SDL_DestroyWindow(m_Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Fail("cannot make an OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(m_Window, m_Context);
    // Adaptive vsync first (a late frame is shown at once), then plain vsync.
    m_VSync = config.VSync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!m_VSync) {
        SDL_GL_SetSwapInterval(0);
    }
}

SdlWindow::~SdlWindow()
{
    SDL_GL_MakeCurrent(m_Window, nullptr);
    SDL_GL_DeleteContext(m_Context);
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlWindow::DrawableSize() const
{
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(m_Window, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::PointSize() const
{
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(m_Window, &size.x, &size.y);
    return size;
}

float SdlWindow::Dpi() const
{
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_Window), &dpi, nullptr, nullptr) != 0) {
        return 0.0f;
    }
    return dpi;
}

void SdlWindow::Swap()
{
    SDL_GL_SwapWindow(m_Window);
}

void SdlWindow::ToggleFullscreen()
{
    if (SDL_SetWindowFullscreen(m_Window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    }
}

bool SdlWindow::Fullscreen() const
{
    return (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

} // namespace engine
