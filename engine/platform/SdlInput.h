#pragma once

#include "engine/core/Input.h"

#include <SDL2/SDL_events.h>
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>

namespace engine {

// Turns SDL's input events into the engine's, queued on Input: the mouse and the first finger are pointer 0
// (left button and finger share button 0), further fingers the next free pointers while they are down.
// Positions are window pixels from the top-left corner (Input flips them); SDL reports the mouse in window
// points and fingers as fractions of the window, so both are scaled to the drawable's pixels. Mouse events
// SDL makes up from touches, and touches it makes up from the mouse, are dropped, so nothing arrives twice.
// The phone's back button arrives as Escape.
class SdlInput
{
public:
    // The drawable's size in pixels and the window's size in points.
    void SetWindowSize(glm::ivec2 pixels, glm::ivec2 points);

    // Queues what `event` means for Input; false for events that are not input.
    bool Translate(const SDL_Event& event);

    // The engine's key for an SDL key, KeyCode::None for keys the engine does not name.
    static KeyCode KeyFromSdl(SDL_Keycode key);

private:
    void Pointer(PointerAction action, int pointer, int button, glm::vec2 windowPixels);
    glm::vec2 FromPoints(float x, float y) const;
    glm::vec2 FromFraction(float x, float y) const;
    // The pointer of a finger that goes down: the lowest id no finger down holds, so a lone finger is 0.
    int PointerForNewFinger() const;

    glm::vec2 m_Pixels{540.0f, 960.0f};
    glm::vec2 m_PixelsPerPoint{1.0f, 1.0f};
    glm::vec2 m_Mouse{0.0f};
    std::map<SDL_FingerID, int> m_Fingers;
};

} // namespace engine
