#pragma once

#include "engine/ui/UiBehaviour.h"

#include <span>

namespace engine {

class GameObject;

// What a canvas walk does at each object it reaches.
class CanvasVisitor
{
public:
    virtual ~CanvasVisitor() = default;

    // An active object with its enabled UI components, in component order.
    virtual void Visit(GameObject& object, std::span<UiBehaviour* const> behaviours,
                       const UiWalkState& state) = 0;
    // A canvas below the start: whether to walk into it. `ownLayer` tells a canvas that draws in a layer of
    // its own (override sorting).
    virtual bool EnterCanvas(Canvas& nested, bool ownLayer) = 0;
    virtual void PushClip(const PixelRect& /*clip*/) {}
    virtual void PopClip() {}
};

// Walks a canvas's tree depth-first in hierarchy order (parents before children, earlier siblings first),
// which is the draw order: inactive objects and disabled components are left out, canvas groups and masks
// shape the state handed down.
class CanvasWalker
{
public:
    static void Walk(Canvas& canvas, CanvasVisitor& visitor);

private:
    static void WalkObject(GameObject& object, bool start, UiWalkState state, CanvasVisitor& visitor,
                           int& depth);
};

} // namespace engine
