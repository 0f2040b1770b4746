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

Color PixelBuffer::At(int x, int y) const
{
    assert(x >= 0 && x < m_Width && y >= 0 && y < m_Height);
    const auto at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)) * 4;
    return Color::FromRgba8(m_Bytes[at], m_Bytes[at + 1], m_Bytes[at + 2], m_Bytes[at + 3]);
}

} // namespace engine
