#pragma once

#include "engine/render/UiDrawList.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlShader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Draws UiDrawLists with OpenGL: the n-th list of a frame goes into the n-th pair of vertex and index buffers
// (so no list overwrites storage an earlier draw of the same frame still reads), one draw call per batch,
// the batch's clip as a scissor rectangle, and premultiplied-alpha blending (textures hold premultiplied
// colours; the shader premultiplies the straight vertex colour). Make and use it only while a GL context is
// current.
//
// After Draw, blending, the scissor test, depth test and face culling are off; the program, vertex array,
// buffers and texture unit 0 binding are left as Draw set them.
class Gl2D
{
public:
    using TextureLookup = std::function<GlName(TextureId)>;

    // Throws GlError when the shaders do not build.
    Gl2D();
    ~Gl2D();
    Gl2D(const Gl2D&) = delete;
    Gl2D& operator=(const Gl2D&) = delete;

    // Draws `list` into the bound framebuffer, whose size is `width` x `height` pixels; `lookup` gives the GL
    // texture of each batch.
    void Draw(const UiDrawList& list, int width, int height, const TextureLookup& lookup);
    // Starts a frame: its lists take the buffer pairs from the first again.
    void BeginFrame() { m_NextSlot = 0; }

    // Draw calls of the last Draw, for tests and benchmarks.
    int LastDrawCalls() const { return m_LastDrawCalls; }

private:
    void Prepare(const UiDrawList& list, int width, int height);
    // False when the clip leaves nothing to draw.
    static bool ApplyClip(const UiBatch& batch);

    GlShader m_Shader;
    int m_ViewSizeUniform = -1;
    // One list's buffers and the vertex array that reads them. Their storage is kept and written into; only
    // a larger list makes the driver allocate (twice the size, so a growing UI soon stops asking).
    struct Slot
    {
        GlName VertexArray = 0;
        GlName VertexBuffer = 0;
        GlName IndexBuffer = 0;
        std::size_t VertexCapacity = 0;
        std::size_t IndexCapacity = 0;
        // The version of the list the buffers hold: an unchanged list is not written again, so the driver
        // need not wait for the draws that still read the buffers.
        std::uint64_t Version = 0;
    };
    Slot& NextSlot();

    std::vector<Slot> m_Slots;
    std::size_t m_NextSlot = 0;
    int m_LastDrawCalls = 0;
};

} // namespace engine
