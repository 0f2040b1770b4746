#pragma once

#include <epoxy/gl.h>

namespace engine {

// A framebuffer with an RGBA8 colour texture and a 24-bit depth buffer, for render targets and for the
// pictures the post pass reads.
class Gl3DFramebuffer
{
public:
    Gl3DFramebuffer() = default;
    ~Gl3DFramebuffer() { Free(); }
    Gl3DFramebuffer(const Gl3DFramebuffer&) = delete;
    Gl3DFramebuffer& operator=(const Gl3DFramebuffer&) = delete;

    // Makes (or remakes, when the size differs) the buffers; keeps them when the size is the same.
    void Resize(int width, int height);
    void Free();

    GLuint Framebuffer() const { return m_Framebuffer; }
    GLuint ColorTexture() const { return m_Color; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    GLuint m_Framebuffer = 0;
    GLuint m_Color = 0;
    GLuint m_Depth = 0;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace engine
