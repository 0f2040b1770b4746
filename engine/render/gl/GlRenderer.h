#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gl/Gl2D.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlRendererTextures.h"

#include <memory>
#include <unordered_set>

namespace engine {

class Gl3DPass;

// The renderer of the desktop (and, recompiled, the phone): OpenGL 3.3 core using only what OpenGL ES 3.0
// also has. A frame is drawn into a framebuffer of the window's size and copied to the window's framebuffer
// at EndFrame, so ReadPixels can read the last frame at any time after. Cameras go to the 3D pass, which
// draws their meshes, sky and effects into the frame or into render targets; 2D lists go to the batcher.
// Quads can show render targets: a target's id is a texture like any other.
//
// Make it, use it and destroy it only while its GL context is current. The platform swaps the window's
// buffers after EndFrame.
class GlRenderer final : public Renderer
{
public:
    // `windowFramebuffer` is the framebuffer the window shows (0 for SDL). Throws GlError when the context is
    // too old or the shaders do not build.
    explicit GlRenderer(GlName windowFramebuffer = 0);
    ~GlRenderer() override;

    std::string_view Name() const override { return "opengl"; }

    void BeginFrame(int width, int height) override;
    void EndFrame() override;

    void DrawCamera(const CameraPass& pass) override;
    void DrawUi(const UiDrawList& list) override;

    PixelBuffer ReadPixels() const override;
    PixelBuffer ReadTarget(TextureId target) const override;

    // Texture uploads and 2D draw calls so far, for tests and benchmarks.
    std::int64_t TextureUploads() const { return m_Textures.Uploads(); }
    std::int64_t UiDrawCalls() const { return m_UiDrawCalls; }

private:
    GlName FindTexture(TextureId id);
    void ReleaseGoneTargets();

    GlName m_WindowFramebuffer = 0;
    GlRendererTextures m_Textures;
    Gl2D m_2D;
    GlFramebuffer m_Frame;
    std::unique_ptr<Gl3DPass> m_3D;
    std::unordered_set<TextureId> m_TargetsDrawn;
    // Cameras aimed at textures that are not render targets, each told about once.
    std::unordered_set<TextureId> m_WarnedTargets;

    std::int64_t m_UiDrawCalls = 0;
};

} // namespace engine
