#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

// A whole texture (a render target, a picture made at run time) drawn in a rect, through the texture
// rectangle `uvRect` (0..1, v up).
class RawImage final : public Graphic
{
public:
    static void Reflect(TypeBuilder<RawImage>& builder);

    TextureId Texture() const { return m_Texture; }
    void SetTexture(TextureId texture) { SetDrawn(m_Texture, texture); }
    const Rect& UvRect() const { return m_UvRect; }
    void SetUvRect(const Rect& uvRect) { SetDrawn(m_UvRect, uvRect); }

    // The rect's size becomes the texture's size in pixels.
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(UiMesh& mesh) const override;
    TextureId MainTexture() const override { return m_Texture; }

private:
    TextureId m_Texture = kNoTexture;
    Rect m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
