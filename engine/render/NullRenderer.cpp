#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

void NullRenderer::BeginFrame(int width, int height)
{
    if (m_InFrame) {
        Log::Error("Renderer::BeginFrame: a frame is already open; call EndFrame first");
        return;
    }
    m_InFrame = true;
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
}

void NullRenderer::EndFrame()
{
    if (!m_InFrame) {
        Log::Error("Renderer::EndFrame: no frame is open; call BeginFrame first");
        return;
    }
    m_InFrame = false;
    m_FrameColor = m_ClearColor;
    ++m_FrameCount;
}

PixelBuffer NullRenderer::ReadPixels() const
{
    if (m_FrameCount == 0) {
        return {};
    }
    return PixelBuffer(m_Width, m_Height, m_FrameColor);
}

} // namespace engine
