#pragma once

#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class RectTransform;
template <class T> class TypeBuilder;

// The base of everything a canvas draws from a rectangle: a colour, the raycast-target switch that lets
// pointer events hit it, and the tint that buttons and fades multiply in on top of the colour. Subclasses
// describe their triangles in the rect's local space (OnPopulateMesh); the canvas moves them to the screen.
// A graphic needs a RectTransform: on a plain Transform it neither draws nor is hit.
class Graphic : public UiBehaviour
{
public:
    static void Reflect(TypeBuilder<Graphic>& builder);

    Graphic* AsGraphic() override { return this; }

    Color color() const { return m_Color; }
    void SetColor(Color color) { SetDrawn(m_Color, color); }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    // Multiplies the colour when drawing (a button's state colour); white by default.
    Color Tint() const { return m_Tint; }
    void SetTint(Color tint) { SetDrawn(m_Tint, tint); }

    RectTransform* rectTransform() const { return RectTransformOrNull(); }
    // The nearest enabled canvas at or above this object, or nullptr.
    Canvas* canvas() const;

    // Whether a screen point hits this graphic (its rect; subclasses may narrow it).
    virtual bool Raycast(glm::vec2 screenPoint) const;
    // Sizes the rect to the natural size of what it shows, if it has one.
    virtual void SetNativeSize() {}

    // The colour the vertices get: colour times tint, with the canvas groups' alpha.
    Color DrawColor(float groupAlpha) const;

    void Draw(UiDrawContext& context) override;
    bool Draws() const override { return true; }

protected:
    Graphic() = default;

    // The triangles in the rect's local space; the mesh's colour is already set. The default is the rect
    // as one quad.
    virtual void OnPopulateMesh(UiMesh& mesh) const;
    virtual TextureId MainTexture() const { return kNoTexture; }

    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    Color m_Tint = Color::White();
};

} // namespace engine
