#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/gl/Gl3DPass.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace engine {

namespace {

void ClearTo(const Color& color, GLbitfield buffers)
{
    // Depth clears to GL's default of 1 (glClearDepthf is not in OpenGL 3.3, glClearDepth not in ES).
    glClearColor(color.R * color.A, color.G * color.A, color.B * color.A, color.A);
    glClear(buffers);
}

// Rows top-down and straight alpha, as PixelBuffer keeps them, from GL's bottom-up premultiplied rows.
void ToPixelBufferLayout(const std::vector<std::uint8_t>& gl, PixelBuffer& out)
{
    const auto stride = static_cast<std::size_t>(out.Stride());
    const auto height = static_cast<std::size_t>(out.Height());
    auto& bytes = out.Bytes();
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* from = gl.data() + (height - 1 - row) * stride;
        std::uint8_t* to = bytes.data() + row * stride;
        for (std::size_t i = 0; i < stride; i += 4) {
            const unsigned alpha = from[i + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                to[i + c] =
                    alpha == 0 || alpha == 255
                        ? from[i + c]
                        : static_cast<std::uint8_t>(std::min(255u, (from[i + c] * 255u + alpha / 2) / alpha));
            }
            to[i + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

} // namespace

GlRenderer::GlRenderer(GlName windowFramebuffer) : m_WindowFramebuffer(windowFramebuffer)
{
    RequireGlVersion();
    m_3D = std::make_unique<Gl3DPass>();
    m_3D->SetTextureLookup([this](TextureId id) { return FindTexture(id); });
    m_3D->SetOverlayDrawer([this](const UiDrawList& list, int width, int height) {
        m_2D.Draw(list, width, height, [this](TextureId id) { return FindTexture(id); });
    });
    Log::Info("renderer: " + GlDescription());
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::BeginFrame(int width, int height)
{
    if (!OpenFrame(width, height, 1)) {
        return;
    }
    m_2D.BeginFrame();
    m_Frame.Resize(Width(), Height());
    m_Frame.Bind();
    glViewport(0, 0, Width(), Height());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ClearTo(ClearColor().WithAlpha(1.0f), GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    GlCheckErrors("BeginFrame");
}

void GlRenderer::EndFrame()
{
    if (!CloseFrame()) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Frame.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_WindowFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_WindowFramebuffer);
    m_Textures.Sweep();
    ReleaseGoneTargets();
    GlCheckErrors("EndFrame");
}

void GlRenderer::DrawCamera(const CameraPass& pass)
{
    if (!FrameOpenFor("DrawCamera")) {
        return;
    }
    if (pass.Target != kNoTexture) {
        if (!TextureStore::IsRenderTarget(pass.Target)) {
            if (m_WarnedTargets.insert(pass.Target).second) {
                Log::Warning("Renderer::DrawCamera: texture " + std::to_string(pass.Target) +
                             " is not a render target (make it with TextureStore::CreateRenderTarget); the "
                             "camera is not drawn");
            }
            return;
        }
        m_TargetsDrawn.insert(pass.Target);
    }
    m_3D->Draw(pass, Width(), Height());
    m_Frame.Bind();
    glViewport(0, 0, Width(), Height());
    GlCheckErrors("DrawCamera");
}

void GlRenderer::DrawUi(const UiDrawList& list)
{
    if (!FrameOpenFor("DrawUi")) {
        return;
    }
    m_2D.Draw(list, Width(), Height(), [this](TextureId id) { return FindTexture(id); });
    m_UiDrawCalls += m_2D.LastDrawCalls();
}

GlName GlRenderer::FindTexture(TextureId id)
{
    if (TextureStore::IsRenderTarget(id)) {
        const GlName texture = m_3D->TargetTexture(id);
        return texture != 0 ? texture : m_Textures.White();
    }
    return m_Textures.Find(id);
}

void GlRenderer::ReleaseGoneTargets()
{
    std::erase_if(m_TargetsDrawn, [this](TextureId target) {
        if (TextureStore::IsRenderTarget(target)) {
            return false;
        }
        m_3D->ReleaseTarget(target);
        return true;
    });
}

PixelBuffer GlRenderer::ReadPixels() const
{
    if (FrameCount() == 0) {
        return {};
    }
    PixelBuffer pixels(Width(), Height());
    std::vector<std::uint8_t> gl(pixels.Bytes().size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Frame.Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, InFrame() ? m_Frame.Framebuffer() : m_WindowFramebuffer);
    GlCheckErrors("ReadPixels");
    ToPixelBufferLayout(gl, pixels);
    return pixels;
}

PixelBuffer GlRenderer::ReadTarget(TextureId target) const
{
    const GlFramebuffer* framebuffer = m_3D->TargetFramebuffer(target);
    if (framebuffer == nullptr || framebuffer->Width() <= 0 || framebuffer->Height() <= 0) {
        return {};
    }
    PixelBuffer pixels(framebuffer->Width(), framebuffer->Height());
    std::vector<std::uint8_t> gl(pixels.Bytes().size());
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer->Framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, framebuffer->Width(), framebuffer->Height(), GL_RGBA, GL_UNSIGNED_BYTE, gl.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    GlCheckErrors("ReadTarget");
    ToPixelBufferLayout(gl, pixels);
    return pixels;
}

} // namespace engine
