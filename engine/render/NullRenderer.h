#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

// A renderer that draws nothing, for headless runs and tests: it keeps what each frame was asked to draw, and
// reads back a frame filled with the clear colour.
class NullRenderer final : public Renderer
{
public:
    NullRenderer() = default;

    std::string_view Name() const override { return "null"; }

    void BeginFrame(int width, int height) override;
    void EndFrame() override;

    void DrawCamera(const CameraPass& pass) override;
    void DrawUi(const UiDrawList& list) override;

    PixelBuffer ReadPixels() const override;
    // Nothing is ever drawn: always empty.
    PixelBuffer ReadTarget(TextureId) const override { return {}; }

    // What the last finished frame was asked to draw, for tests that check what would be on screen.
    const std::vector<CameraPass>& LastCameras() const { return m_LastCameras; }
    const std::vector<UiDrawList>& LastUi() const { return m_LastUi; }

private:
    // The clear colour of the last finished frame, which is what ReadPixels shows.
    Color m_FrameColor = Color::Black();
    // This frame's copies. Slots are assigned over, not made anew, and swap with the last frame's at the end,
    // so a steady frame reuses the buffers of the frame before last and allocates nothing.
    std::vector<CameraPass> m_Cameras;
    std::vector<UiDrawList> m_Ui;
    std::size_t m_CameraCount = 0;
    std::size_t m_UiCount = 0;
    std::vector<CameraPass> m_LastCameras;
    std::vector<UiDrawList> m_LastUi;
};

} // namespace engine
