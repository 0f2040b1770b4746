#pragma once

#include "engine/render/CameraPass.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// GL object names as the 3D pass hands them out (a GLuint, without pulling the GL headers in here).
using GlName = std::uint32_t;

class GlFramebuffer;

// Draws one camera's CameraPass with OpenGL 3.3 core (and nothing GLES 3.0 lacks): the sky or clear, the
// lit primitive meshes in one instanced draw per mesh, linear fog, camera-facing particles, the pass's post
// effects (saturation, snow) and its overlays. A pass with a Target draws into a framebuffer of its own for
// that render target (made on first use, sized from the TextureStore); other passes draw into the
// framebuffer that is bound when Draw is called. Make and use it only while a GL context is current.
//
// After Draw, the framebuffer binding and the viewport are as they were; depth test, face culling, scissor
// and blending are off, and the program, vertex array and texture bindings are unspecified.
class Gl3DPass
{
public:
    // The GL texture to sample for a TextureStore id, 0 when it has none yet (it then draws as white). The
    // renderer that uploads the store's pictures supplies it; render targets this pass made are found
    // without it.
    using TextureLookup = std::function<GlName(TextureId)>;
    // Draws a 2D list over the picture, in the pixels of the target being drawn (the overlays of a pass).
    using OverlayDrawer = std::function<void(const UiDrawList& list, int width, int height)>;

    Gl3DPass();
    ~Gl3DPass();
    Gl3DPass(const Gl3DPass&) = delete;
    Gl3DPass& operator=(const Gl3DPass&) = delete;

    void SetTextureLookup(TextureLookup lookup);
    void SetOverlayDrawer(OverlayDrawer drawer);

    // Draws `pass`. Without a Target, into the bound framebuffer whose size is `width` x `height` pixels;
    // with one, into that render target (`width` and `height` are then ignored).
    void Draw(const CameraPass& pass, int width, int height);

    // The colour texture of a render target this pass has drawn into, 0 if it has not; for quads that show
    // the target. The texture's rows run bottom-up, as GL keeps them.
    GlName TargetTexture(TextureId target) const;
    // The framebuffer of a render target this pass has drawn into, null if it has not.
    const GlFramebuffer* TargetFramebuffer(TextureId target) const;
    // Frees the framebuffer kept for a render target (after TextureStore::Release).
    void ReleaseTarget(TextureId target);

    // Draw calls and instances of the last Draw, for tests and benchmarks.
    int LastDrawCalls() const;
    int LastInstances() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

} // namespace engine
