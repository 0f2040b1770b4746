#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

// A picture read back from the renderer: RGBA8, four bytes a pixel, rows from the top down, as image files
// store them.
class PixelBuffer
{
public:
    PixelBuffer() = default;
    // A buffer of the given size filled with `fill`.
    PixelBuffer(int width, int height, Color fill = Color::Clear());

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Empty() const { return m_Width == 0 || m_Height == 0; }
    // Bytes of one row.
    int Stride() const { return m_Width * 4; }
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }
    std::vector<std::uint8_t>& Bytes() { return m_Bytes; }

    // The pixel at column x of row y, row 0 being the top.
    Color At(int x, int y) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Bytes;
};

} // namespace engine
