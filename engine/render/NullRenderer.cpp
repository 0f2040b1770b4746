#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

void NullRenderer::BeginFrame(int width, int height)
{
    if (m_InFrame) {
        Log::Error("Renderer::BeginFrame: a frame is already open; call EndFrame first");
        return;
    }
    m_InFrame = true;
    m_Cameras.clear();
    m_Ui.clear();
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
    m_LastCameras = std::move(m_Cameras);
    m_LastUi = std::move(m_Ui);
    m_Cameras.clear();
    m_Ui.clear();
    ++m_FrameCount;
}

void NullRenderer::DrawCamera(const CameraPass& pass)
{
    if (!m_InFrame) {
        Log::Error("Renderer::DrawCamera: no frame is open");
        return;
    }
    m_Cameras.push_back(pass);
}

void NullRenderer::DrawUi(const UiDrawList& list)
{
    if (!m_InFrame) {
        Log::Error("Renderer::DrawUi: no frame is open");
        return;
    }
    m_Ui.push_back(list);
}

PixelBuffer NullRenderer::ReadPixels() const
{
    if (m_FrameCount == 0) {
        return {};
    }
    return PixelBuffer(m_Width, m_Height, m_FrameColor);
}

} // namespace engine
