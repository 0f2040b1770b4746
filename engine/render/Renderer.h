#pragma once

#include "engine/core/Color.h"
#include "engine/render/CameraPass.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <string_view>

namespace engine {

// The picture-making device as the runtime sees it. Each frame the runtime calls BeginFrame with the window's
// size in pixels, lets the scene and the UI draw, then calls EndFrame. Everything is called from the main
// thread. BeginFrame while a frame is open, or EndFrame without one, is a caller's mistake: it is logged and
// the call is ignored.
class Renderer
{
public:
    virtual ~Renderer() = default;

    // For logs and state reports ("null", "opengl").
    virtual std::string_view Name() const = 0;

    virtual void BeginFrame(int width, int height) = 0;
    virtual void EndFrame() = 0;
    bool InFrame() const { return m_InFrame; }

    // The window size given to the last BeginFrame; 0 x 0 before the first frame.
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Frames finished by EndFrame since the renderer was made.
    std::int64_t FrameCount() const { return m_FrameCount; }

    // What each frame starts from; opaque black until set.
    void SetClearColor(Color color) { m_ClearColor = color; }
    Color ClearColor() const { return m_ClearColor; }

    // Drawing inside the open frame, in call order: a camera's 3D pass (into the window or its target
    // texture), then 2D layers over the whole window. Calls outside a frame are logged and ignored. A UI list
    // whose Version() was drawn before holds the same triangles, so what was uploaded for it can be kept.
    virtual void DrawCamera(const CameraPass& pass) = 0;
    virtual void DrawUi(const UiDrawList& list) = 0;

    // The last finished frame, Width() x Height(), for screenshots; empty before the first frame.
    virtual PixelBuffer ReadPixels() const = 0;
    // What a camera last drew into the render target `target` (rows top down, straight alpha), for pictures
    // that are kept on the CPU or on disk; empty when nothing has been drawn into it.
    virtual PixelBuffer ReadTarget(TextureId target) const = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The frame bookkeeping every back-end shares; a back-end does its own work only after a true answer.
    // OpenFrame keeps the size (at least `smallest` each way) and is false, logged, while a frame is open.
    bool OpenFrame(int width, int height, int smallest);
    // Counts the frame; false, logged, when no frame is open.
    bool CloseFrame();
    // Whether the drawing call `call` ("DrawUi") comes inside a frame; logged when not.
    bool FrameOpenFor(std::string_view call) const;

private:
    bool m_InFrame = false;
    int m_Width = 0;
    int m_Height = 0;
    std::int64_t m_FrameCount = 0;
    Color m_ClearColor = Color::Black();
};

} // namespace engine
