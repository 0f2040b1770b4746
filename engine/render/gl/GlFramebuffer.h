#pragma once

#include "engine/render/gl/GlContext.h"

namespace engine {

// A framebuffer with an RGBA8 colour texture and a 24-bit depth, 8-bit stencil buffer: the frame the renderer
// draws into, the 3D pass's render targets and the pictures its post pass reads. Needs the GL context current
// for its whole life.
class GlFramebuffer
{
public:
    GlFramebuffer() = default;
    ~GlFramebuffer() { Free(); }
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // Makes (or remakes, at another size) the buffers, leaving the framebuffer bound; the picture is then
    // undefined. Keeps them when the size is the same.
    void Resize(int width, int height);
    void Bind() const;
    void Free();

    GlName Framebuffer() const { return m_Framebuffer; }
    GlName ColorTexture() const { return m_Color; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    GlName m_Framebuffer = 0;
    GlName m_Color = 0;
    GlName m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace engine
