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
    virtual bool InFrame() const = 0;

    // The window size given to the last BeginFrame; 0 x 0 before the first frame.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Frames finished by EndFrame since the renderer was made.
    virtual std::int64_t FrameCount() const = 0;

    // What each frame starts from; opaque black until set.
    virtual void SetClearColor(Color color) = 0;
    virtual Color ClearColor() const = 0;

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
};

} // namespace engine
