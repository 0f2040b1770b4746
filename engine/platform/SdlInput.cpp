#include "engine/platform/SdlInput.h"

#include <SDL2/SDL_touch.h>
#include <algorithm>

namespace engine {

namespace {

std::optional<int> MouseButton(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

} // namespace

void SdlInput::SetWindowSize(glm::ivec2 pixels, glm::ivec2 points)
{
    m_Pixels = glm::vec2(std::max(1, pixels.x), std::max(1, pixels.y));
    m_PixelsPerPoint = m_Pixels / glm::vec2(std::max(1, points.x), std::max(1, points.y));
}

KeyCode SdlInput::KeyFromSdl(SDL_Keycode key)
{
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        return static_cast<KeyCode>(key);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KeyCode::LeftShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KeyCode::LeftControl;
    default:
        return KeyCode::None;
    }
}

bool SdlInput::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const KeyCode key = KeyFromSdl(event.key.keysym.sym);
        if (key != KeyCode::None && event.key.repeat == 0) {
            Input::Queue(KeyEvent{event.type == SDL_KEYDOWN ? KeyAction::Down : KeyAction::Up, key});
        }
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = MouseButton(event.button.button);
        if (event.button.which != SDL_TOUCH_MOUSEID && button) {
            m_Mouse = FromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            Pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, 0, *button,
                    m_Mouse);
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            m_Mouse = FromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            Pointer(PointerAction::Move, 0, 0, m_Mouse);
        }
        return true;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            PointerEvent scroll{PointerAction::Scroll, 0, 0, m_Mouse};
            scroll.ScrollDelta = glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip;
            Input::Queue(scroll);
        }
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            return true;
        }
        const glm::vec2 at = FromFraction(event.tfinger.x, event.tfinger.y);
        const auto found = m_Fingers.find(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            if (found == m_Fingers.end()) {
                const int pointer = PointerForNewFinger();
                m_Fingers.emplace(event.tfinger.fingerId, pointer);
                Pointer(PointerAction::Down, pointer, 0, at);
            }
        } else if (found != m_Fingers.end()) {
            Pointer(event.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move, found->second, 0,
                    at);
            if (event.type == SDL_FINGERUP) {
                m_Fingers.erase(found);
            }
        }
        return true;
    }
    default:
        return false;
    }
}

void SdlInput::Pointer(PointerAction action, int pointer, int button, glm::vec2 windowPixels)
{
    PointerEvent event;
    event.Action = action;
    event.PointerId = pointer;
    event.Button = button;
    event.WindowPosition = windowPixels;
    Input::Queue(event);
}

glm::vec2 SdlInput::FromPoints(float x, float y) const
{
    return glm::vec2(x, y) * m_PixelsPerPoint;
}

glm::vec2 SdlInput::FromFraction(float x, float y) const
{
    return glm::vec2(x, y) * m_Pixels;
}

int SdlInput::PointerForNewFinger() const
{
    for (int pointer = 0;; ++pointer) {
        const bool taken = std::any_of(m_Fingers.begin(), m_Fingers.end(),
                                       [pointer](const auto& finger) { return finger.second == pointer; });
        if (!taken) {
            return pointer;
        }
    }
}

} // namespace engine
