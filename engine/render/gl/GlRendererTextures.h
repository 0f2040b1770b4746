#pragma once

#include "engine/render/Texture.h"
#include "engine/render/gl/GlContext.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// The GL copies of the TextureStore's pictures. A picture is uploaded the first time it is drawn and again
// whenever its version has moved; rows are turned bottom-up (v up, as GL and render targets have them) and
// colours premultiplied by alpha, so filtering and blending never darken edges. Alpha8 pictures become
// one-channel textures read as premultiplied white. The rows go up in bands through a small buffer, and the
// store may drop its CPU copy once the upload is done. Texture 0, and any id that has no picture, is a 1x1
// white texture. Needs the GL context current for its whole life.
class GlRendererTextures
{
public:
    GlRendererTextures();
    ~GlRendererTextures();
    GlRendererTextures(const GlRendererTextures&) = delete;
    GlRendererTextures& operator=(const GlRendererTextures&) = delete;

    GlName White() const { return m_White; }
    // The GL texture showing a picture of the store; White() for kNoTexture, render targets and unknown ids.
    GlName Find(TextureId id);
    // Frees the copies of pictures the store no longer has.
    void Sweep();

    // Uploads since the renderer was made, for tests and benchmarks.
    std::int64_t Uploads() const { return m_Uploads; }

private:
    struct Entry
    {
        GlName Texture = 0;
        std::uint64_t Version = 0;
        int Width = 0;
        int Height = 0;
        PixelFormat Format = PixelFormat::Rgba8;
    };

    // False when the store has no pixels to upload.
    bool Upload(TextureId id, Entry& entry);

    GlName m_White = 0;
    std::unordered_map<TextureId, Entry> m_Entries;
    // One band of rows in GL's layout; bounded, so no texture is held a second time on the CPU.
    std::vector<std::uint8_t> m_Band;
    std::int64_t m_Uploads = 0;
};

} // namespace engine
