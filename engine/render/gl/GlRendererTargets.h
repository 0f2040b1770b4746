#pragma once

#include "engine/render/Texture.h"
#include "engine/render/gl/GlContext.h"

#include <unordered_map>

namespace engine {

// A framebuffer with an RGBA8 colour texture and a depth-stencil buffer of one size. Needs the GL context
// current for its whole life.
class GlFramebuffer
{
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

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

// Framebuffers for the TextureStore's render targets, made on first use at the store's size, for cameras the
// renderer draws itself. Needs the GL context current for its whole life.
class GlRendererTargets
{
public:
    GlRendererTargets() = default;
    GlRendererTargets(const GlRendererTargets&) = delete;
    GlRendererTargets& operator=(const GlRendererTargets&) = delete;

    // The framebuffer of a render target, sized as the store says; null for ids that are not targets.
    GlFramebuffer* Find(TextureId target);
    // Its colour texture, 0 before anything drew into it.
    GlName Texture(TextureId target) const;
    // Frees the framebuffers of targets the store no longer has.
    void Sweep();

private:
    std::unordered_map<TextureId, GlFramebuffer> m_Targets;
};

} // namespace engine
