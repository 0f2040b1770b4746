#include "engine/ui/EventSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/system/Screen.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InlineRefList.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// After the platform's own input hook, which fills Input for the frame.
constexpr int kInputOrder = 100;
// Presses on the same object closer together than this count as one multi-click.
constexpr float kMultiClickSeconds = 0.3f;
// The objects an enter or an exit path holds without a heap allocation; deeper paths spill to the heap.
constexpr std::size_t kInlinePath = 24;

std::vector<EventSystem*>& Systems()
{
    static std::vector<EventSystem*> systems;
    return systems;
}

int PointerKey(int pointerId, int button)
{
    return pointerId * 8 + button;
}

} // namespace

bool RaycastResult::TopmostFirst(const RaycastResult& a, const RaycastResult& b)
{
    if (a.SortingOrder != b.SortingOrder) {
        return a.SortingOrder > b.SortingOrder;
    }
    if (a.LayerSequence != b.LayerSequence) {
        return a.LayerSequence > b.LayerSequence;
    }
    if (a.Depth != b.Depth) {
        return a.Depth > b.Depth;
    }
    if (a.Distance != b.Distance) {
        return a.Distance < b.Distance;
    }
    return a.Index < b.Index;
}

void RaycastResult::SortTopmostFirst(std::vector<RaycastResult>& results, std::size_t first)
{
    for (std::size_t i = first; i < results.size(); ++i) {
        results[i].Index = static_cast<int>(i - first);
    }
    // The numbers make the order total, so the plain sort keeps ties in the order found.
    std::sort(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(), TopmostFirst);
}

void EventSystem::Reflect(TypeBuilder<EventSystem>& builder)
{
    builder.Field("m_DragThreshold", &EventSystem::m_DragThreshold);
}

EventSystem* EventSystem::Current()
{
    return Systems().empty() ? nullptr : Systems().front();
}

float EventSystem::PixelDragThreshold() const
{
    return static_cast<float>(m_DragThreshold) * Screen::Dpi() / 160.0f;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const
{
    std::vector<RaycastResult> results;
    RaycastAll(eventData, results);
    return results;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const
{
    results.clear();
    // By index, read afresh each time: a raycaster may not, but a broken one could, change the list.
    const std::vector<BaseRaycaster*>& raycasters = BaseRaycaster::All();
    for (size_t i = 0; i < raycasters.size(); ++i) {
        if (BaseRaycaster* raycaster = raycasters[i]; raycaster->IsActiveAndEnabled()) {
            raycaster->Raycast(eventData, results);
        }
    }
    RaycastResult::SortTopmostFirst(results);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const PointerEventData* data = PointerData(pointerId);
    return data && data->PointerEnter.IsValid();
}

const PointerEventData* EventSystem::PointerData(int pointerId, PointerButton button) const
{
    auto found = m_Pointers.find(PointerKey(pointerId, static_cast<int>(button)));
    return found == m_Pointers.end() ? nullptr : &found->second->Data;
}

void EventSystem::OnEnable()
{
    Systems().push_back(this);
    m_HookRuntime = &Runtime::Current();
    m_InputHook = m_HookRuntime->PhaseHooks(FramePhase::Input).Add([this] { ProcessFrame(); }, kInputOrder);
}

void EventSystem::OnDisable()
{
    std::erase(Systems(), this);
    if (m_HookRuntime) {
        m_HookRuntime->PhaseHooks(FramePhase::Input).Remove(m_InputHook);
        m_HookRuntime = nullptr;
    }
    if (m_Handling > 0) {
        m_PointersStale = true;
    } else {
        m_Pointers.clear();
    }
}

void EventSystem::ProcessFrame()
{
    if (Current() != this) {
        return;
    }
    // Handlers may queue more input; this frame handles what BeginFrame applied, copied into a buffer kept
    // from frame to frame. A frame run from inside a handler takes a copy of its own.
    if (m_ProcessingFrame) {
        ProcessEvents(std::vector<InputEvent>(Input::Events()));
        return;
    }
    m_FrameEvents.assign(Input::Events().begin(), Input::Events().end());
    m_ProcessingFrame = true;
    ProcessEvents(m_FrameEvents);
    m_ProcessingFrame = false;
}

void EventSystem::ProcessEvents(const std::vector<InputEvent>& events)
{
    for (size_t i = 0; i < events.size(); ++i) {
        const auto* pointer = std::get_if<PointerEvent>(&events[i]);
        if (!pointer) {
            continue;
        }
        // Several moves of one pointer in a frame make one move to where it ended.
        if (pointer->Action == PointerAction::Move && i + 1 < events.size()) {
            const auto* next = std::get_if<PointerEvent>(&events[i + 1]);
            if (next && next->Action == PointerAction::Move && next->PointerId == pointer->PointerId) {
                continue;
            }
        }
        HandlePointerEvent(*pointer);
        // A handler may have turned this system off.
        if (Current() != this) {
            return;
        }
    }
}

void EventSystem::HandlePointerEvent(const PointerEvent& event)
{
    ++m_Handling;
    Dispatch(event);
    // A handler that turned the system off left the pointers in place while they were in use.
    if (--m_Handling == 0 && m_PointersStale) {
        m_PointersStale = false;
        m_Pointers.clear();
    }
}

void EventSystem::Dispatch(const PointerEvent& event)
{
    const glm::vec2 position = Input::WindowToScreen(event.WindowPosition);
    switch (event.Action) {
    case PointerAction::Down:
        Press(PointerFor(event.PointerId, event.Button), position);
        break;
    case PointerAction::Up:
        Release(PointerFor(event.PointerId, event.Button), position, event.PointerId != 0);
        break;
    case PointerAction::Move:
        // The left button's pointer follows hovering too; the others only while held.
        PointerFor(event.PointerId, 0);
        for (auto& [key, pointer] : m_Pointers) {
            if (m_PointersStale) {
                break;
            }
            if (pointer->Data.PointerId == event.PointerId &&
                (pointer->Pressed || pointer->Data.Button == PointerButton::Left)) {
                Move(*pointer, position);
            }
        }
        break;
    case PointerAction::Scroll:
        Scroll(PointerFor(event.PointerId, 0), position, event.ScrollDelta);
        break;
    }
}

EventSystem::Pointer& EventSystem::PointerFor(int pointerId, int button)
{
    std::unique_ptr<Pointer>& slot = m_Pointers[PointerKey(pointerId, button)];
    if (!slot) {
        slot = std::make_unique<Pointer>();
        slot->Data.PointerId = pointerId;
        slot->Data.Button = static_cast<PointerButton>(std::clamp(button, 0, 2));
    }
    return *slot;
}

GameObject* EventSystem::Locate(Pointer& pointer, glm::vec2 position)
{
    PointerEventData& data = pointer.Data;
    data.Delta = position - data.Position;
    data.Position = position;
    RaycastAll(data, m_Hits);
    data.PointerCurrentRaycast = m_Hits.empty() ? RaycastResult{} : m_Hits.front();
    return data.PointerCurrentRaycast.Object.TryGet();
}

void EventSystem::Press(Pointer& pointer, glm::vec2 position)
{
    PointerEventData& data = pointer.Data;
    if (pointer.Pressed) {
        Release(pointer, data.Position, false);
    }
    GameObject* over = Locate(pointer, position);
    data.Delta = glm::vec2(0.0f);
    data.PressPosition = position;
    data.PointerPressRaycast = data.PointerCurrentRaycast;
    data.EligibleForClick = true;
    data.Dragging = false;
    data.UseDragThreshold = true;
    data.Used = false;
    pointer.Pressed = true;
    if (data.Button == PointerButton::Left) {
        HandleEnterExit(data, over);
    }

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    if (!pressed) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    const float now = Time::UnscaledTime();
    if (pressed && pointer.LastPress.TryGet() == pressed && now - data.ClickTime < kMultiClickSeconds) {
        ++data.ClickCount;
    } else {
        data.ClickCount = 1;
    }
    data.ClickTime = now;
    pointer.LastPress = Ref<GameObject>(pressed);
    data.PointerPress = Ref<GameObject>(pressed);
    data.RawPointerPress = Ref<GameObject>(over);
    data.PointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.PointerDrag.TryGet(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(Pointer& pointer, glm::vec2 position)
{
    GameObject* over = Locate(pointer, position);
    if (pointer.Data.Button == PointerButton::Left) {
        HandleEnterExit(pointer.Data, over);
    }
    if (pointer.Pressed) {
        ProcessDrag(pointer);
    }
}

void EventSystem::ProcessDrag(Pointer& pointer)
{
    PointerEventData& data = pointer.Data;
    GameObject* drag = data.PointerDrag.TryGet();
    if (!drag || !data.IsPointerMoving()) {
        return;
    }
    if (!data.Dragging) {
        const float threshold = PixelDragThreshold();
        const bool far = glm::distance(data.PressPosition, data.Position) >= threshold;
        if (!data.UseDragThreshold || far) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.Dragging = true;
        }
    }
    if (!data.Dragging) {
        return;
    }
    // A drag taken by another object than the press ends the press: no click will follow.
    if (data.PointerPress.TryGet() != data.PointerDrag.TryGet()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress.TryGet(), data,
                                                  &IPointerUpHandler::OnPointerUp);
        data.EligibleForClick = false;
        data.PointerPress = nullptr;
        data.RawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.PointerDrag.TryGet(), data, &IDragHandler::OnDrag);
}

void EventSystem::Release(Pointer& pointer, glm::vec2 position, bool leaves)
{
    PointerEventData& data = pointer.Data;
    if (!pointer.Pressed) {
        return;
    }
    GameObject* over = Locate(pointer, position);
    if (data.IsPointerMoving()) {
        ProcessDrag(pointer);
        over = data.PointerCurrentRaycast.Object.TryGet();
    }
    GameObject* pressed = data.PointerPress.TryGet();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (pressed && pressed == clickHandler && data.EligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, data, &IPointerClickHandler::OnPointerClick);
    } else if (data.Dragging && data.PointerDrag.IsValid()) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, &IDropHandler::OnDrop);
    }
    if (data.Dragging && data.PointerDrag.IsValid()) {
        ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag.TryGet(), data, &IEndDragHandler::OnEndDrag);
    }
    data.EligibleForClick = false;
    data.PointerPress = nullptr;
    data.RawPointerPress = nullptr;
    data.PointerDrag = nullptr;
    data.Dragging = false;
    pointer.Pressed = false;
    if (leaves && data.Button == PointerButton::Left) {
        HandleEnterExit(data, nullptr);
    }
}

void EventSystem::Scroll(Pointer& pointer, glm::vec2 position, glm::vec2 delta)
{
    PointerEventData& data = pointer.Data;
    GameObject* over = Locate(pointer, position);
    data.Delta = glm::vec2(0.0f);
    data.ScrollDelta = delta;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, data, &IScrollHandler::OnScroll);
    data.ScrollDelta = glm::vec2(0.0f);
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* entered)
{
    GameObject* previous = data.PointerEnter.TryGet();
    if (previous == entered) {
        return;
    }
    // The nearest object above both stays entered; exits go up from the old object to it, enters from the
    // new object up to it.
    Transform* common = nullptr;
    if (previous && entered) {
        for (Transform* at = &entered->transform(); at && !common; at = at->Parent().TryGet()) {
            if (previous->transform().IsChildOf(*at)) {
                common = at;
            }
        }
    }
    // Taken before any handler runs: one may move or remove objects on either path.
    InlineRefList<GameObject, kInlinePath> exits;
    for (Transform* at = previous ? &previous->transform() : nullptr; at && at != common;
         at = at->Parent().TryGet()) {
        exits.Add(Ref<GameObject>(at->gameObject()));
    }
    InlineRefList<GameObject, kInlinePath> enters;
    for (Transform* at = entered ? &entered->transform() : nullptr; at && at != common;
         at = at->Parent().TryGet()) {
        enters.Add(Ref<GameObject>(at->gameObject()));
    }
    data.PointerEnter = Ref<GameObject>(entered);
    for (std::size_t i = 0; i < exits.Size(); ++i) {
        ExecuteEvents::Execute<IPointerExitHandler>(exits[i].TryGet(), data,
                                                    &IPointerExitHandler::OnPointerExit);
    }
    for (std::size_t i = 0; i < enters.Size(); ++i) {
        ExecuteEvents::Execute<IPointerEnterHandler>(enters[i].TryGet(), data,
                                                     &IPointerEnterHandler::OnPointerEnter);
    }
}

} // namespace engine
