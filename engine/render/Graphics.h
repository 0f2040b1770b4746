#pragma once

#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

// The process's current renderer. Until a platform installs a real one it is a NullRenderer, so the runtime
// draws the same way with or without a window. Main thread only.
class Graphics
{
public:
    Graphics() = delete;

    static engine::Renderer& Renderer();
    // Replaces the current renderer, which is destroyed; null puts back a fresh null renderer. References
    // from Renderer() taken before this call must not be used after it.
    static void Install(std::unique_ptr<engine::Renderer> renderer);
};

} // namespace engine
