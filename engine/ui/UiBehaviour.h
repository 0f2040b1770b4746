#pragma once

#include "engine/core/Component.h"
#include "engine/render/UiDrawList.h"

#include <cstdint>
#include <utility>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class UiMesh;

// How a canvas walk sees the part of the tree it is in: the product of the canvas groups' alphas, whether
// raycasts may hit it, and the clip rectangle of the masks above it.
struct UiWalkState
{
    float Alpha = 1.0f;
    bool BlocksRaycasts = true;
    bool Clipped = false;
    PixelRect Clip;
    // The nearest canvas at or above the object, and the object's place in the walk's draw order.
    Canvas* NearestCanvas = nullptr;
    int Depth = 0;
};

// What a graphic draws into: the canvas's draw list, a scratch mesh and the walk's state.
struct UiDrawContext
{
    UiDrawList& List;
    UiMesh& Mesh;
    const UiWalkState& State;
};

// The base of the UI's components. A canvas walks its tree through these: groups change the walk's state,
// masks clip the children, graphics and sprite renderers draw. It also hears about changes of its object's
// rectangle.
class UiBehaviour : public Component
{
public:
    // The object's RectTransform, or nullptr when it has a plain Transform.
    RectTransform* RectTransformOrNull() const;

    virtual Graphic* AsGraphic() { return nullptr; }
    virtual Canvas* AsCanvas() { return nullptr; }

    // The canvas walk's calls. Canvas groups: change the state this object and its subtree are walked with.
    virtual void ApplyToWalk(UiWalkState& /*state*/) const {}
    // Masks: the screen rectangle that clips this object's children; false for none.
    virtual bool ChildClip(PixelRect& /*clip*/) const { return false; }
    // Graphics and sprite renderers: add this component's triangles.
    virtual void Draw(UiDrawContext& /*context*/) {}
    // Whether Draw adds anything at all (the canvas keeps track of what each drawing component added).
    virtual bool Draws() const { return false; }
    // Changes whenever a value that shapes this component's own triangles changes (its transform and rect
    // aside, which the canvas compares itself).
    std::uint32_t DrawSerial() const { return m_DrawSerial; }

protected:
    UiBehaviour() = default;

    // Switching a component on or off changes what its canvas draws.
    void OnEnable() override { MarkCanvasChanged(); }
    void OnDisable() override { MarkCanvasChanged(); }

    // This component's own triangles changed: its canvas draws it again, in place where it can.
    void MarkDrawChanged() { ++m_DrawSerial; }
    // What this component hands down or adds to others changed (a group's alpha, a mask, a text's effect):
    // the canvases above build their lists again.
    void MarkCanvasChanged() const;
    // Sets a field that shapes this component's own triangles, marking only a real change.
    template <class T, class V> void SetDrawn(T& field, V&& value)
    {
        if (!(field == value)) {
            field = std::forward<V>(value);
            MarkDrawChanged();
        }
    }
    // Sets a field that shapes what the canvas walk hands down, marking only a real change.
    template <class T, class V> void SetWalked(T& field, V&& value)
    {
        if (!(field == value)) {
            field = std::forward<V>(value);
            MarkCanvasChanged();
        }
    }

    friend class RectTransform;
    // The object's rectangle changed size or shape (not merely position).
    virtual void OnRectTransformDimensionsChange() {}

private:
    std::uint32_t m_DrawSerial = 0;
};

} // namespace engine
