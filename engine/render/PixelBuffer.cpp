#include "engine/render/PixelBuffer.h"

#include <algorithm>
#include <cassert>

namespace engine {

PixelBuffer::PixelBuffer(int width, int height, Color fill) : m_Width(width), m_Height(height)
{
    assert(width >= 0 && height >= 0);
    const auto rgba = fill.ToRgba8();
    const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    m_Bytes.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels * 4; i += 4) {
        std::copy(rgba.begin(), rgba.end(), m_Bytes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

PixelBuffer PixelBuffer::Alpha(int width, int height, std::uint8_t alpha)
{
    assert(width >= 0 && height >= 0);
    PixelBuffer pixels;
    pixels.m_Width = width;
    pixels.m_Height = height;
    pixels.m_Format = PixelFormat::Alpha8;
    pixels.m_Bytes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), alpha);
    return pixels;
}

Color PixelBuffer::At(int x, int y) const
{
    assert(x >= 0 && x < m_Width && y >= 0 && y < m_Height);
    const auto pixel =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x);
    if (m_Format == PixelFormat::Alpha8) {
        return Color::FromRgba8(255, 255, 255, m_Bytes[pixel]);
    }
    const auto at = pixel * 4;
    return Color::FromRgba8(m_Bytes[at], m_Bytes[at + 1], m_Bytes[at + 2], m_Bytes[at + 3]);
}

} // namespace engine
