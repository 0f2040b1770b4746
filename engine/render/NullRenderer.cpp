#include "engine/render/NullRenderer.h"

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
    if (!OpenFrame(width, height, 0)) {
        return;
    }
    m_CameraCount = 0;
    m_UiCount = 0;
}

void NullRenderer::EndFrame()
{
    if (!CloseFrame()) {
        return;
    }
    m_FrameColor = ClearColor();
    m_Cameras.resize(m_CameraCount);
    m_Ui.resize(m_UiCount);
    std::swap(m_LastCameras, m_Cameras);
    std::swap(m_LastUi, m_Ui);
}

void NullRenderer::DrawCamera(const CameraPass& pass)
{
    if (!FrameOpenFor("DrawCamera")) {
        return;
    }
    Keep(m_Cameras, m_CameraCount, pass);
}

void NullRenderer::DrawUi(const UiDrawList& list)
{
    if (!FrameOpenFor("DrawUi")) {
        return;
    }
    KeepList(m_Ui, m_UiCount, list);
}

PixelBuffer NullRenderer::ReadPixels() const
{
    if (FrameCount() == 0) {
        return {};
    }
    return PixelBuffer(Width(), Height(), m_FrameColor);
}

} // namespace engine
