#pragma once

#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace engine {

// The desktop platform cannot start: no display, no GL context of the version it needs.
class PlatformError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct SdlWindowConfig
{
    std::string Title = "Merge Fire";
    // In window points; on a high-density screen the drawable has more pixels.
    int Width = 540;
    int Height = 960;
    bool VSync = true;
};

// A resizable, high-density-aware SDL window with an OpenGL 3.3 core context (libepoxy finds the functions),
// current on this thread while the window lives. It starts SDL's video part and stops it again.
class SdlWindow
{
public:
    // Throws PlatformError saying why and, without a display, suggesting --headless or xvfb-run.
    explicit SdlWindow(const SdlWindowConfig& config);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return m_Window; }
    // The GL drawable in pixels, and the window in points.
    glm::ivec2 DrawableSize() const;
    glm::ivec2 PointSize() const;
    // Dots per inch of the display the window is on, 0 when SDL does not know.
    float Dpi() const;
    // Whether buffer swaps wait for the display; without, the platform paces its frames itself.
    bool VSync() const { return m_VSync; }

    void Swap();
    void ToggleFullscreen();
    bool Fullscreen() const;

private:
    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_VSync = false;
};

} // namespace engine
