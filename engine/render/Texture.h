#pragma once

#include "engine/render/PixelBuffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// Names a picture the renderer can draw from. 0 is "no texture": it draws as plain white, so a quad with
// texture 0 shows its vertex colour.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

enum class TextureFilter
{
    Linear,
    Nearest
};

// The process's textures. Pictures made on the CPU (atlases, glyph pages, loaded images) are kept here with
// a version that grows on every change; a renderer uploads a texture when it first draws it and again when
// its version has moved. A picture that can be painted again (one made on demand, or given a way to repaint
// it) gives up its CPU pixels once a renderer has uploaded them (DropPixels), so a window does not hold every
// picture twice; asking for them later (a new renderer, a lost context, a picture test) paints them again.
// Render targets have no CPU pixels: cameras draw into them and quads draw from them. Main thread only.
class TextureStore
{
public:
    TextureStore() = delete;

    static TextureId Create(PixelBuffer pixels, TextureFilter filter = TextureFilter::Linear);
    // The same, for pixels that `repaint` can make again (read back from a file, drawn again), so they can
    // be dropped after upload. `repaint` must give a picture of the same size and format.
    static TextureId Create(PixelBuffer pixels, std::function<PixelBuffer()> repaint,
                            TextureFilter filter = TextureFilter::Linear);
    // A texture of that size whose pixels `paint` makes the first time anything asks for them (Pixels,
    // EditPixels): a picture no renderer uploads is never painted and takes no memory. `paint` is kept to
    // paint the picture again after DropPixels.
    static TextureId CreateOnDemand(int width, int height, std::function<PixelBuffer()> paint,
                                    TextureFilter filter = TextureFilter::Linear);
    // Replaces the pixels (the size may change). Unknown ids are ignored.
    static void Update(TextureId id, PixelBuffer pixels);
    // The pixels to change in place (same size), for pictures that grow piece by piece such as glyph pages;
    // the version moves on at this call, so change them before the next frame draws. The picture can no
    // longer be painted again, so its pixels stay. Null for render targets and unknown ids.
    static PixelBuffer* EditPixels(TextureId id);
    static TextureId CreateRenderTarget(int width, int height);
    static void Release(TextureId id);
    // Frees the CPU pixels of a picture that can be painted again; renderers call it once they hold their
    // own copy. Returns whether the pixels were dropped.
    static bool DropPixels(TextureId id);

    static bool Exists(TextureId id);
    static bool IsRenderTarget(TextureId id);
    // Null for render targets and unknown ids. Paints the picture if it has no pixels yet; the pointer holds
    // until the next call that changes or drops the picture.
    static const PixelBuffer* Pixels(TextureId id);
    // Whether the CPU pixels are in memory now (false before an on-demand picture is painted and after
    // DropPixels), for tests and memory reports.
    static bool HasPixels(TextureId id);
    // Bytes of CPU pixels the store holds now, for memory reports.
    static std::size_t PixelBytes();
    static std::uint64_t Version(TextureId id);
    static int Width(TextureId id);
    static int Height(TextureId id);
    static TextureFilter Filter(TextureId id);

    // Drops every texture (tests, and the end of the program).
    static void Clear();
};

} // namespace engine
