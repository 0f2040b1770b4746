#pragma once

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {

// A rectangle in texture pixels, measured from the texture's bottom-left corner.
struct SpriteRect
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    bool operator==(const SpriteRect&) const = default;
};

// A named picture: a rectangle of a texture atlas, with the insets that stay unscaled when it is drawn sliced
// (nine pieces) and the pivot it is placed by. The texture it is cut from is kNoTexture until one is set.
class Sprite
{
public:
    Sprite() = default;
    // `border` is left, bottom, right, top in pixels; `pivot` is 0..1 across the rectangle, (0, 0)
    // bottom-left.
    Sprite(std::string name, glm::ivec2 textureSize, SpriteRect rect, glm::vec4 border = {},
           glm::vec2 pivot = {0.5f, 0.5f});

    const std::string& Name() const { return m_Name; }
    glm::ivec2 TextureSize() const { return m_TextureSize; }
    const SpriteRect& Rect() const { return m_Rect; }
    glm::vec4 Border() const { return m_Border; }
    glm::vec2 Pivot() const { return m_Pivot; }
    TextureId Texture() const { return m_Texture; }
    void SetTexture(TextureId texture) { m_Texture = texture; }

    glm::vec2 Size() const { return {m_Rect.Width, m_Rect.Height}; }
    bool HasBorder() const { return m_Border != glm::vec4(0.0f); }
    // The rectangle in texture coordinates (0..1, v up): min at the bottom-left corner, max at the top-right.
    glm::vec2 UvMin() const;
    glm::vec2 UvMax() const;

private:
    std::string m_Name;
    glm::ivec2 m_TextureSize{0, 0};
    SpriteRect m_Rect;
    glm::vec4 m_Border{0.0f};
    glm::vec2 m_Pivot{0.5f, 0.5f};
    TextureId m_Texture = kNoTexture;
};

} // namespace engine
