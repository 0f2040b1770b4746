#pragma once

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiBehaviour.h"

#include <memory>

namespace engine {

template <class T> class TypeBuilder;

// A picture placed by its transform rather than a rect: under a canvas it draws in the canvas's hierarchy
// order as a quad of the sprite's size in pixels (one pixel one canvas unit, before the transform's scale),
// placed by the sprite's pivot at the object's position. It is not a raycast target; pointer hits on it
// come from colliders.
class SpriteRenderer final : public UiBehaviour
{
public:
    static void Reflect(TypeBuilder<SpriteRenderer>& builder);

    const std::shared_ptr<const Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { SetDrawn(m_Sprite, std::move(sprite)); }
    Color color() const { return m_Color; }
    void SetColor(Color color) { SetDrawn(m_Color, color); }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { SetDrawn(m_FlipX, flip); }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { SetDrawn(m_FlipY, flip); }
    // Kept for renderers outside a canvas; under a canvas the hierarchy decides the order.
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { SetDrawn(m_SortingOrder, order); }

    void Draw(UiDrawContext& context) override;
    bool Draws() const override { return true; }

private:
    std::shared_ptr<const Sprite> m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
    int m_SortingOrder = 0;
};

} // namespace engine
