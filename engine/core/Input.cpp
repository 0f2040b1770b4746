#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr int kKeySlots = 512;
constexpr int kMouseButtons = 3;

struct NamedKey
{
    std::string_view name;
    KeyCode key;
};

constexpr NamedKey kSpecialKeys[] = {
    {"none", KeyCode::None},       {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
    {"return", KeyCode::Return},   {"enter", KeyCode::Return},        {"escape", KeyCode::Escape},
    {"space", KeyCode::Space},     {"delete", KeyCode::Delete},       {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},  {"right", KeyCode::RightArrow},    {"left", KeyCode::LeftArrow},
    {"shift", KeyCode::LeftShift}, {"ctrl", KeyCode::LeftControl},
};

// One key or button: held now, and whether it went down or up during this frame.
struct ButtonState
{
    bool held = false;
    bool down = false;
    bool up = false;

    bool ChangedThisFrame() const { return down || up; }
};

struct FingerState
{
    Touch touch;
    bool changed = false;
};

struct InputState
{
    // Events waiting, oldest first; a vector, so that a steady stream of events reuses its storage.
    std::vector<InputEvent> queue;
    std::vector<InputEvent> applied;
    std::array<ButtonState, kMouseButtons> mouse{};
    std::array<ButtonState, kKeySlots> keys{};
    std::vector<FingerState> fingers;
    glm::vec2 mouseWindow{0.0f};
    glm::vec2 scroll{0.0f};
    // The default screen's height until a platform sets its own.
    int screenHeight = 960;
};

InputState& State()
{
    static InputState state;
    return state;
}

ButtonState* KeySlot(KeyCode key)
{
    int index = static_cast<int>(key);
    if (index <= 0 || index >= kKeySlots) {
        return nullptr;
    }
    return &State().keys[static_cast<size_t>(index)];
}

ButtonState* MouseSlot(int button)
{
    if (button < 0 || button >= kMouseButtons) {
        return nullptr;
    }
    return &State().mouse[static_cast<size_t>(button)];
}

FingerState* FindFinger(int fingerId)
{
    auto& fingers = State().fingers;
    auto found = std::find_if(fingers.begin(), fingers.end(),
                              [fingerId](const FingerState& f) { return f.touch.FingerId == fingerId; });
    return found == fingers.end() ? nullptr : &*found;
}

// Whether applying `event` now would change a key, button or finger a second time this frame.
bool MustWait(const InputEvent& event)
{
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        const ButtonState* slot = KeySlot(key->Key);
        return slot && slot->ChangedThisFrame();
    }
    const auto& pointer = std::get<PointerEvent>(event);
    if (pointer.Action != PointerAction::Down && pointer.Action != PointerAction::Up) {
        return false;
    }
    if (pointer.PointerId == 0) {
        if (const ButtonState* slot = MouseSlot(pointer.Button); slot && slot->ChangedThisFrame()) {
            return true;
        }
    }
    const FingerState* finger = pointer.Button == 0 ? FindFinger(pointer.PointerId) : nullptr;
    return finger && finger->changed;
}

// Applies a press or release to a button; false when it changes nothing (a repeat).
bool Press(ButtonState* slot, bool down)
{
    if (!slot || slot->held == down) {
        return false;
    }
    slot->held = down;
    (down ? slot->down : slot->up) = true;
    return true;
}

bool MoveFinger(FingerState& finger, glm::vec2 windowPosition)
{
    glm::vec2 screen = Input::WindowToScreen(windowPosition);
    finger.touch.DeltaPosition += screen - finger.touch.Position;
    finger.touch.Position = screen;
    finger.touch.WindowPosition = windowPosition;
    if (finger.touch.Phase == TouchPhase::Stationary) {
        finger.touch.Phase = TouchPhase::Moved;
    }
    return true;
}

bool ApplyFinger(const PointerEvent& pointer)
{
    FingerState* finger = FindFinger(pointer.PointerId);
    switch (pointer.Action) {
    case PointerAction::Down:
        if (finger || pointer.Button != 0) {
            return false;
        }
        State().fingers.push_back(
            {Touch{pointer.PointerId, TouchPhase::Began, Input::WindowToScreen(pointer.WindowPosition),
                   pointer.WindowPosition, glm::vec2(0.0f)},
             true});
        return true;
    case PointerAction::Move:
        // A finger lifted this frame keeps the point it was lifted at.
        return finger && finger->touch.Phase != TouchPhase::Ended &&
               MoveFinger(*finger, pointer.WindowPosition);
    case PointerAction::Up:
        if (!finger || pointer.Button != 0 || finger->touch.Phase == TouchPhase::Ended) {
            return false;
        }
        MoveFinger(*finger, pointer.WindowPosition);
        finger->touch.Phase = TouchPhase::Ended;
        finger->changed = true;
        return true;
    case PointerAction::Scroll:
        return false;
    }
    return false;
}

// Applies a pointer event; false when it changed nothing that the UI needs to hear about.
bool ApplyPointer(const PointerEvent& pointer)
{
    InputState& state = State();
    bool changed = false;
    if (pointer.PointerId == 0) {
        changed = state.mouseWindow != pointer.WindowPosition;
        state.mouseWindow = pointer.WindowPosition;
        if (pointer.Action == PointerAction::Down || pointer.Action == PointerAction::Up) {
            changed = Press(MouseSlot(pointer.Button), pointer.Action == PointerAction::Down) || changed;
        }
    }
    if (pointer.Action == PointerAction::Scroll) {
        state.scroll += pointer.ScrollDelta;
        return true;
    }
    return ApplyFinger(pointer) || changed;
}

bool Apply(const InputEvent& event)
{
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        return Press(KeySlot(key->Key), key->Action == KeyAction::Down);
    }
    return ApplyPointer(std::get<PointerEvent>(event));
}

void StartFrameStates()
{
    InputState& state = State();
    for (ButtonState& slot : state.mouse) {
        slot.down = slot.up = false;
    }
    for (ButtonState& slot : state.keys) {
        slot.down = slot.up = false;
    }
    std::erase_if(state.fingers, [](const FingerState& f) { return f.touch.Phase == TouchPhase::Ended; });
    for (FingerState& finger : state.fingers) {
        finger.touch.Phase = TouchPhase::Stationary;
        finger.touch.DeltaPosition = glm::vec2(0.0f);
        finger.changed = false;
    }
    state.scroll = glm::vec2(0.0f);
    state.applied.clear();
}

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedKey& named : kSpecialKeys) {
        if (named.name == lower) {
            return named.key;
        }
    }
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) {
        return static_cast<KeyCode>(lower[0]);
    }
    for (int code = static_cast<int>(KeyCode::F1); code <= static_cast<int>(KeyCode::F12); ++code) {
        if (KeyCodeName(static_cast<KeyCode>(code)) == lower) {
            return static_cast<KeyCode>(code);
        }
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key)
{
    constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
    constexpr std::string_view digits = "0123456789";
    constexpr std::string_view functionKeys[] = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                                 "f7", "f8", "f9", "f10", "f11", "f12"};
    for (const NamedKey& named : kSpecialKeys) {
        if (named.key == key) {
            return named.name;
        }
    }
    int code = static_cast<int>(key);
    if (code >= 'a' && code <= 'z') {
        return letters.substr(static_cast<size_t>(code - 'a'), 1);
    }
    if (code >= '0' && code <= '9') {
        return digits.substr(static_cast<size_t>(code - '0'), 1);
    }
    if (key >= KeyCode::F1 && key <= KeyCode::F12) {
        return functionKeys[code - static_cast<int>(KeyCode::F1)];
    }
    return "unknown";
}

void Input::Queue(const InputEvent& event)
{
    State().queue.push_back(event);
}

void Input::BeginFrame()
{
    StartFrameStates();
    InputState& state = State();
    std::size_t taken = 0;
    while (taken < state.queue.size() && !MustWait(state.queue[taken])) {
        if (Apply(state.queue[taken])) {
            state.applied.push_back(state.queue[taken]);
        }
        ++taken;
    }
    state.queue.erase(state.queue.begin(), state.queue.begin() + static_cast<std::ptrdiff_t>(taken));
}

void Input::Reset()
{
    int height = State().screenHeight;
    State() = InputState{};
    State().screenHeight = height;
}

void Input::SetScreenHeight(int height)
{
    State().screenHeight = height;
}

glm::vec2 Input::WindowToScreen(glm::vec2 windowPosition)
{
    return {windowPosition.x, static_cast<float>(State().screenHeight) - windowPosition.y};
}

glm::vec2 Input::ScreenToWindow(glm::vec2 screenPosition)
{
    // The flip is its own inverse.
    return WindowToScreen(screenPosition);
}

bool Input::GetMouseButtonDown(int button)
{
    const ButtonState* slot = MouseSlot(button);
    return slot && slot->down;
}

bool Input::GetMouseButtonUp(int button)
{
    const ButtonState* slot = MouseSlot(button);
    return slot && slot->up;
}

bool Input::GetMouseButton(int button)
{
    const ButtonState* slot = MouseSlot(button);
    return slot && slot->held;
}

glm::vec2 Input::MousePosition()
{
    return WindowToScreen(State().mouseWindow);
}

glm::vec2 Input::MouseWindowPosition()
{
    return State().mouseWindow;
}

glm::vec2 Input::MouseScrollDelta()
{
    return State().scroll;
}

int Input::TouchCount()
{
    return static_cast<int>(State().fingers.size());
}

Touch Input::GetTouch(int index)
{
    const auto& fingers = State().fingers;
    if (index < 0 || static_cast<size_t>(index) >= fingers.size()) {
        throw std::out_of_range("Input::GetTouch(" + std::to_string(index) + "): there are " +
                                std::to_string(fingers.size()) + " touches; check TouchCount() first");
    }
    return fingers[static_cast<size_t>(index)].touch;
}

bool Input::GetKeyDown(KeyCode key)
{
    const ButtonState* slot = KeySlot(key);
    return slot && slot->down;
}

bool Input::GetKeyUp(KeyCode key)
{
    const ButtonState* slot = KeySlot(key);
    return slot && slot->up;
}

bool Input::GetKey(KeyCode key)
{
    const ButtonState* slot = KeySlot(key);
    return slot && slot->held;
}

bool Input::AnyKeyDown()
{
    const InputState& state = State();
    auto down = [](const ButtonState& slot) {
        return slot.down;
    };
    return std::any_of(state.keys.begin(), state.keys.end(), down) ||
           std::any_of(state.mouse.begin(), state.mouse.end(), down);
}

const std::vector<InputEvent>& Input::Events()
{
    return State().applied;
}

int Input::QueuedEventCount()
{
    return static_cast<int>(State().queue.size());
}

} // namespace engine
