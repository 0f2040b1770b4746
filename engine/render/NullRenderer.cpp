#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Copies `item` into the next slot of `items`, over what the slot held two frames ago.
template <class T> void Keep(std::vector<T>& items, std::size_t& count, const T& item)
{
    if (count < items.size()) {
        items[count] = item;
    } else {
        items.push_back(item);
    }
    ++count;
}

// As Keep, but a slot that already holds this version of the list is left as it is.
void KeepList(std::vector<UiDrawList>& lists, std::size_t& count, const UiDrawList& list)
{
    if (count < lists.size() && lists[count].Version() == list.Version()) {
        ++count;
        return;
    }
    Keep(lists, count, list);
}

} // namespace

void NullRenderer::BeginFrame(int width, int height)
{
    if (m_InFrame) {
        Log::Error("Renderer::BeginFrame: a frame is already open; call EndFrame first");
        return;
    }
    m_InFrame = true;
    m_CameraCount = 0;
    m_UiCount = 0;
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
    m_Cameras.resize(m_CameraCount);
    m_Ui.resize(m_UiCount);
    std::swap(m_LastCameras, m_Cameras);
    std::swap(m_LastUi, m_Ui);
    ++m_FrameCount;
}

void NullRenderer::DrawCamera(const CameraPass& pass)
{
    if (!m_InFrame) {
        Log::Error("Renderer::DrawCamera: no frame is open");
        return;
    }
    Keep(m_Cameras, m_CameraCount, pass);
}

void NullRenderer::DrawUi(const UiDrawList& list)
{
    if (!m_InFrame) {
        Log::Error("Renderer::DrawUi: no frame is open");
        return;
    }
    KeepList(m_Ui, m_UiCount, list);
}

PixelBuffer NullRenderer::ReadPixels() const
{
    if (m_FrameCount == 0) {
        return {};
    }
    return PixelBuffer(m_Width, m_Height, m_FrameColor);
}

} // namespace engine
