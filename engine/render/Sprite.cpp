#include "engine/render/Sprite.h"

#include <cassert>

namespace engine {

Sprite::Sprite(std::string name, glm::ivec2 textureSize, SpriteRect rect, glm::vec4 border, glm::vec2 pivot)
    : m_Name(std::move(name)), m_TextureSize(textureSize), m_Rect(rect), m_Border(border), m_Pivot(pivot)
{
    assert(textureSize.x > 0 && textureSize.y > 0);
    assert(rect.X >= 0 && rect.Y >= 0 && rect.X + rect.Width <= textureSize.x &&
           rect.Y + rect.Height <= textureSize.y);
    assert(border.x + border.z <= rect.Width && border.y + border.w <= rect.Height);
}

glm::vec2 Sprite::UvMin() const
{
    if (m_TextureSize.x <= 0 || m_TextureSize.y <= 0) {
        return {0.0f, 0.0f};
    }
    return glm::vec2(m_Rect.X, m_Rect.Y) / glm::vec2(m_TextureSize);
}

glm::vec2 Sprite::UvMax() const
{
    if (m_TextureSize.x <= 0 || m_TextureSize.y <= 0) {
        return {0.0f, 0.0f};
    }
    return glm::vec2(m_Rect.X + m_Rect.Width, m_Rect.Y + m_Rect.Height) / glm::vec2(m_TextureSize);
}

} // namespace engine
