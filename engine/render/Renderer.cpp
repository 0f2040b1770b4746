#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace engine {

bool Renderer::OpenFrame(int width, int height, int smallest)
{
    if (m_InFrame) {
        Log::Error("Renderer::BeginFrame: a frame is already open; call EndFrame first");
        return false;
    }
    m_InFrame = true;
    m_Width = std::max(smallest, width);
    m_Height = std::max(smallest, height);
    return true;
}

bool Renderer::CloseFrame()
{
    if (!m_InFrame) {
        Log::Error("Renderer::EndFrame: no frame is open; call BeginFrame first");
        return false;
    }
    m_InFrame = false;
    ++m_FrameCount;
    return true;
}

bool Renderer::FrameOpenFor(std::string_view call) const
{
    if (!m_InFrame) {
        Log::Error("Renderer::" + std::string(call) + ": no frame is open");
    }
    return m_InFrame;
}

} // namespace engine
