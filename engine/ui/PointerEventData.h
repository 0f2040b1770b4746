#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class BaseRaycaster;
class GameObject;

enum class PointerButton
{
    Left,
    Right,
    Middle
};

// One thing a raycast hit under a screen point, with what orders it among the others: the sorting order of
// its canvas's layer, then its depth in the draw order (higher is drawn later, so it is on top).
struct RaycastResult
{
    Ref<GameObject> Object;
    // The raycaster that found it.
    BaseRaycaster* Module = nullptr;
    float Distance = 0.0f;
    int SortingOrder = 0;
    int LayerSequence = 0;
    int Depth = 0;
    // Its place, in the order found, in the list last sorted with SortTopmostFirst.
    int Index = 0;
    glm::vec2 ScreenPosition{0.0f};
    glm::vec3 WorldPosition{0.0f};

    bool IsValid() const { return Object.IsValid(); }

    // The order of hits from the topmost down: higher sorting order, then the later drawn layer, then the
    // greater depth, then the nearer, then the order found.
    static bool TopmostFirst(const RaycastResult& a, const RaycastResult& b);
    // Numbers the hits from `first` on in the order found, then sorts them topmost first in place; hits that
    // tie keep that order. Needs no scratch memory, unlike a stable sort, so a raycast of every frame
    // allocates nothing once its list has grown.
    static void SortTopmostFirst(std::vector<RaycastResult>& results, std::size_t first = 0);
};

// What the event system knows about one pointer (a mouse button or a finger) while it is used, and what it
// hands to the event handlers. Positions are screen pixels from the bottom-left corner.
struct PointerEventData
{
    int PointerId = 0;
    PointerButton Button = PointerButton::Left;
    glm::vec2 Position{0.0f};
    // Movement since the last event of this pointer.
    glm::vec2 Delta{0.0f};
    glm::vec2 PressPosition{0.0f};
    glm::vec2 ScrollDelta{0.0f};
    // Seconds of unscaled time of the last press, and the presses in a row on the same object.
    float ClickTime = 0.0f;
    int ClickCount = 0;

    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    // The object under the pointer that entered handlers heard about.
    Ref<GameObject> PointerEnter;
    // The object that took the press (its pointer-down handler, or failing that its click handler).
    Ref<GameObject> PointerPress;
    // What the raycast hit at the press, handler or not.
    Ref<GameObject> RawPointerPress;
    // The drag handler chosen at the press.
    Ref<GameObject> PointerDrag;

    bool EligibleForClick = false;
    bool Dragging = false;
    bool UseDragThreshold = true;
    // A handler may set it to tell the others it took the event.
    bool Used = false;

    bool IsPointerMoving() const { return Delta.x != 0.0f || Delta.y != 0.0f; }
    bool IsScrolling() const { return ScrollDelta.x != 0.0f || ScrollDelta.y != 0.0f; }
    void Use() { Used = true; }
};

} // namespace engine
