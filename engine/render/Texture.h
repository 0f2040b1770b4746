#pragma once

#include "engine/render/PixelBuffer.h"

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
// its version has moved. Render targets have no CPU pixels: cameras draw into them and quads draw from them.
// Main thread only.
class TextureStore
{
public:
    TextureStore() = delete;

    static TextureId Create(PixelBuffer pixels, TextureFilter filter = TextureFilter::Linear);
    // A texture of that size whose pixels `paint` makes the first time anything asks for them (Pixels,
    // EditPixels): a picture no renderer uploads is never painted and takes no memory.
    static TextureId CreateOnDemand(int width, int height, std::function<PixelBuffer()> paint,
                                    TextureFilter filter = TextureFilter::Linear);
    // Replaces the pixels (the size may change). Unknown ids are ignored.
    static void Update(TextureId id, PixelBuffer pixels);
    // The pixels to change in place (same size), for pictures that grow piece by piece such as glyph pages;
    // the version moves on at this call, so change them before the next frame draws. Null for render
    // targets and unknown ids.
    static PixelBuffer* EditPixels(TextureId id);
    static TextureId CreateRenderTarget(int width, int height);
    static void Release(TextureId id);

    static bool Exists(TextureId id);
    static bool IsRenderTarget(TextureId id);
    // Null for render targets and unknown ids.
    static const PixelBuffer* Pixels(TextureId id);
    static std::uint64_t Version(TextureId id);
    static int Width(TextureId id);
    static int Height(TextureId id);
    static TextureFilter Filter(TextureId id);

    // Drops every texture (tests, and the end of the program).
    static void Clear();
};

} // namespace engine
