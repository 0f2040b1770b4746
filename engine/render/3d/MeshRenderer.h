#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/CameraPass.h"

#include <cstdint>

namespace engine {

template <class T> class TypeBuilder;

// Draws one of the built-in meshes (see PrimitiveGeometry) with the object's world matrix in a flat colour,
// for every camera whose culling mask has the object's layer and whose view it reaches. A renderer whose
// mesh is None draws nothing but still has the unit box's bounds, so an object can get visibility notices
// (IVisibilityHandler) without a visible body.
class MeshRenderer : public Component
{
public:
    MeshRenderer() = default;

    static void Reflect(TypeBuilder<MeshRenderer>& b);

    PrimitiveMesh Mesh() const { return m_Mesh; }
    void SetMesh(PrimitiveMesh mesh) { m_Mesh = mesh; }
    Color Tint() const { return m_Color; }
    void SetTint(Color color) { m_Color = color; }
    Color Emission() const { return m_Emission; }
    void SetEmission(Color emission) { m_Emission = emission; }
    bool Unlit() const { return m_Unlit; }
    void SetUnlit(bool unlit) { m_Unlit = unlit; }
    // Drawn after the opaque meshes, farthest first, blended by the colour's alpha.
    bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool transparent) { m_Transparent = transparent; }
    TextureId Texture() const { return m_Texture; }
    void SetTexture(TextureId texture) { m_Texture = texture; }

    // Whether some camera saw it in the last frame that was drawn.
    bool IsVisible() const { return m_Visible; }

    // This renderer as one mesh to draw, with its object's current world matrix.
    MeshDraw ToDraw() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    friend class PassBuilder;

    PrimitiveMesh m_Mesh = PrimitiveMesh::Box;
    Color m_Color = Color::White();
    Color m_Emission = Color::Clear();
    bool m_Unlit = false;
    bool m_Transparent = false;
    TextureId m_Texture = kNoTexture;

    bool m_Visible = false;
    std::uint64_t m_SeenEpoch = 0;
};

} // namespace engine
