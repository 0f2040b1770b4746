#pragma once

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

class Runtime;
template <class T> class TypeBuilder;

// Turns the frame's pointer events from Input into UI events, in the input phase. A scene needs one (the
// first one enabled is the current one; others wait).
//
// Routing: a press goes to the topmost raycast hit and from there up to the first object with a
// pointer-down handler; that object (or, when none handles the press, the first with a click handler)
// takes the press. The release goes to the object that took the press; a click follows when the release's
// own click handler is that same object. Drags go to the first object with a drag handler above the
// pressed hit, chosen at the press, once the pointer has moved past the drag threshold from where it was
// pressed; when the drag starts on another object than the press, the press ends there (pointer-up, no
// click). A drop goes up from the object under the release. Enter and exit follow the pointer over
// objects; a finger leaves at its release. The scroll wheel goes up from the object under the mouse.
class EventSystem final : public Component
{
public:
    static constexpr int kBaseDragThreshold = 10;

    static void Reflect(TypeBuilder<EventSystem>& builder);

    // The current event system, or nullptr.
    static EventSystem* Current();

    // The drag threshold in pixels: the base threshold at 160 dpi, scaled by the screen's density.
    float PixelDragThreshold() const;
    // The base threshold before the density is applied.
    int BaseDragThreshold() const { return m_DragThreshold; }
    void SetBaseDragThreshold(int pixels) { m_DragThreshold = pixels; }

    // Every hit under the pointer's position from every raycaster, topmost first.
    std::vector<RaycastResult> RaycastAll(const PointerEventData& eventData) const;
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the pointer (0: the mouse and the first finger) is over a UI object now.
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The pointer's data while it is held or hovering; nullptr for a pointer not seen.
    const PointerEventData* PointerData(int pointerId, PointerButton button = PointerButton::Left) const;

    // Handles one event from Input, as the input phase does for each event of the frame.
    void HandlePointerEvent(const PointerEvent& event);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer
    {
        PointerEventData Data;
        bool Pressed = false;
        // The object of the last press, for counting clicks in a row.
        Ref<GameObject> LastPress;
    };

    void ProcessFrame();
    void ProcessEvents(const std::vector<InputEvent>& events);
    void Dispatch(const PointerEvent& event);
    Pointer& PointerFor(int pointerId, int button);
    // Updates the position and the raycast under it; returns the object hit.
    GameObject* Locate(Pointer& pointer, glm::vec2 position);
    void Press(Pointer& pointer, glm::vec2 position);
    void Move(Pointer& pointer, glm::vec2 position);
    void Release(Pointer& pointer, glm::vec2 position, bool leaves);
    void Scroll(Pointer& pointer, glm::vec2 position, glm::vec2 delta);
    void ProcessDrag(Pointer& pointer);
    void HandleEnterExit(PointerEventData& data, GameObject* entered);

    int m_DragThreshold = kBaseDragThreshold;
    Runtime* m_HookRuntime = nullptr;
    int m_InputHook = 0;
    std::map<int, std::unique_ptr<Pointer>> m_Pointers;
    // Events being handled now; turned off meanwhile, the pointers are dropped once they are done.
    int m_Handling = 0;
    bool m_PointersStale = false;
    mutable std::vector<RaycastResult> m_Hits;
    // The frame's events while they are handled, kept so that a frame allocates nothing once it has grown.
    std::vector<InputEvent> m_FrameEvents;
    bool m_ProcessingFrame = false;
};

} // namespace engine
