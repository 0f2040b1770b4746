#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

// How a PixelBuffer stores a pixel. Alpha8 keeps one byte, the alpha of a white pixel: coverage masks such
// as glyph pages take a quarter of the memory, here and in the renderer's texture.
enum class PixelFormat
{
    Rgba8,
    Alpha8
};

// A picture: RGBA8 (four bytes a pixel) unless made with Alpha, rows from the top down, as image files
// store them.
class PixelBuffer
{
public:
    PixelBuffer() = default;
    // An RGBA8 buffer of the given size filled with `fill`.
    PixelBuffer(int width, int height, Color fill = Color::Clear());
    // An Alpha8 buffer of the given size, every pixel white with alpha `alpha`.
    static PixelBuffer Alpha(int width, int height, std::uint8_t alpha = 0);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Empty() const { return m_Width == 0 || m_Height == 0; }
    PixelFormat Format() const { return m_Format; }
    int BytesPerPixel() const { return m_Format == PixelFormat::Alpha8 ? 1 : 4; }
    // Bytes of one row.
    int Stride() const { return m_Width * BytesPerPixel(); }
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<std::uint8_t>& Bytes() { return m_Bytes; }

    // The pixel at column x of row y, row 0 being the top.
    Color At(int x, int y) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    PixelFormat m_Format = PixelFormat::Rgba8;
    std::vector<std::uint8_t> m_Bytes;
};

} // namespace engine
