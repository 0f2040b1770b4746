#pragma once

#include "engine/core/Component.h"
#include "engine/render/UiDrawList.h"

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

protected:
    UiBehaviour() = default;

    friend class RectTransform;
    // The object's rectangle changed size or shape (not merely position).
    virtual void OnRectTransformDimensionsChange() {}
};

} // namespace engine
