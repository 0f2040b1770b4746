#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Keyboard keys. Printable keys have their ASCII code (lower-case letters), so `static_cast<int>(KeyCode::W)`
// is 119 as game code that forwards key codes expects.
enum class KeyCode
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 304,
    LeftControl = 306,
};

// The key of a lower-case name: "escape", "space", "return" (or "enter"), "backspace", "tab", "delete",
// "a".."z", "0".."9", "up", "down", "left", "right", "f1".."f12", "shift", "ctrl". Case is ignored.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The name KeyCodeFromName reads ("escape", "w", "f11" ...); "none" for KeyCode::None.
std::string_view KeyCodeName(KeyCode key);

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended
};

// One finger on the screen as this frame sees it. `Position` is in screen pixels from the bottom-left
// corner (what cameras and the UI use); `WindowPosition` is the same point in window pixels from the
// top-left corner, as the platform reported it.
struct Touch
{
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    glm::vec2 Position{0.0f};
    glm::vec2 WindowPosition{0.0f};
    // Screen-pixel movement since the last frame.
    glm::vec2 DeltaPosition{0.0f};
};

enum class PointerAction
{
    Down,
    Move,
    Up,
    Scroll
};

// A raw pointer event as a platform reports it. Pointer 0 is the mouse and the first finger: its button 0
// is both mouse button 0 and touch 0. Other pointers are further fingers (button 0). Positions are window
// pixels from the top-left corner.
struct PointerEvent
{
    PointerAction Action = PointerAction::Move;
    int PointerId = 0;
    // 0 left (or a finger), 1 right, 2 middle.
    int Button = 0;
    glm::vec2 WindowPosition{0.0f};
    // Wheel movement of a Scroll event, positive up and right.
    glm::vec2 ScrollDelta{0.0f};
};

enum class KeyAction
{
    Down,
    Up
};

struct KeyEvent
{
    KeyAction Action = KeyAction::Down;
    KeyCode Key = KeyCode::None;
};

using InputEvent = std::variant<PointerEvent, KeyEvent>;

// The pointer and key state of the current frame, for game code, and the raw events behind it for the UI's
// event system. Platforms queue events at any time with `Queue`; the input phase of each frame calls
// `BeginFrame`, which applies them in order, so the Down/Up states hold for exactly one frame.
//
// Each key, mouse button and finger changes at most once per frame: an event that would change one again
// (the release of a press queued in the same poll) waits, with every event after it, for the next frame.
// A tap therefore reads as down on one frame and up on the next, whatever the platform's polling did.
//
// Coordinates: the platform's window pixels have their origin at the top-left, y down. Screen coordinates,
// which `MousePosition` and `Touch::Position` give, have it at the bottom-left, y up, as cameras and the
// UI use. `WindowToScreen` converts with the height `SetScreenHeight` was given.
class Input
{
public:
    Input() = delete;

    // Platform side.
    static void Queue(const InputEvent& event);
    static void BeginFrame();
    // Forgets every state and queued event (a platform's start, tests).
    static void Reset();
    // The window height in pixels that screen coordinates are measured against.
    static void SetScreenHeight(int height);
    static glm::vec2 WindowToScreen(glm::vec2 windowPosition);
    static glm::vec2 ScreenToWindow(glm::vec2 screenPosition);

    // Mouse buttons: 0 left (and the first finger), 1 right, 2 middle; other numbers read false.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // Where pointer 0 last was: screen coordinates (bottom-left origin).
    static glm::vec2 MousePosition();
    // The same point in window pixels (top-left origin).
    static glm::vec2 MouseWindowPosition();
    // Wheel movement during this frame.
    static glm::vec2 MouseScrollDelta();

    // Fingers down this frame, and those lifted this frame (phase Ended), in the order they touched.
    static int TouchCount();
    // Throws std::out_of_range when `index` is not below TouchCount().
    static Touch GetTouch(int index);
    static bool TouchSupported() { return true; }

    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool AnyKeyDown();

    // The events BeginFrame applied this frame, in order.
    static const std::vector<InputEvent>& Events();
    static int QueuedEventCount();
};

} // namespace engine
