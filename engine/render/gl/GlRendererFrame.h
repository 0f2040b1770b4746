#pragma once

#include "engine/render/gl/GlContext.h"

namespace engine {

// The framebuffer a frame is drawn into: an RGBA8 colour texture and a depth-stencil buffer of the window's
// size, kept after the frame so it can be read back. Needs the GL context current for its whole life.
class GlRendererFrame
{
public:
    GlRendererFrame() = default;
    ~GlRendererFrame();
    GlRendererFrame(const GlRendererFrame&) = delete;
    GlRendererFrame& operator=(const GlRendererFrame&) = delete;

    // Makes (or remakes, at another size) the buffers; the picture is then undefined.
    void Resize(int width, int height);
    void Bind() const;

    GlName Framebuffer() const { return m_Framebuffer; }
    GlName ColorTexture() const { return m_Color; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    void Free();

    GlName m_Framebuffer = 0;
    GlName m_Color = 0;
    GlName m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace engine
