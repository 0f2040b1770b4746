#include "engine/platform/SdlInput.h"

#include "engine/core/Input.h"

#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// The pointer events Input takes from one poll.
std::vector<PointerEvent> Queued(SdlInput& input, const std::vector<SDL_Event>& events)
{
    Input::Reset();
    for (const SDL_Event& event : events) {
        input.Translate(event);
    }
    std::vector<PointerEvent> pointers;
    for (int frame = 0; frame < 4; ++frame) {
        Input::BeginFrame();
        for (const InputEvent& event : Input::Events()) {
            if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
                pointers.push_back(*pointer);
            }
        }
    }
    return pointers;
}

} // namespace

TEST(SdlInput, KeysMapToTheEngineNamesAndTheBackButtonIsEscape)
{
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F11, KeyCode::F11},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_RSHIFT, KeyCode::LeftShift},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [sdl, key] : cases) {
        EXPECT_EQ(SdlInput::KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
    }

    // Held keys repeat in SDL; the engine sees one press.
    Input::Reset();
    SdlInput input;
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_ESCAPE;
    input.Translate(down);
    down.key.repeat = 1;
    input.Translate(down);
    EXPECT_EQ(Input::QueuedEventCount(), 1);
}

TEST(SdlInput, MouseAndFingersBecomeWindowPixelsOfTheDrawable)
{
    // A high-density window: 270 x 480 points drawn at 540 x 960 pixels.
    SdlInput input;
    input.SetWindowSize({540, 960}, {270, 480});
    Input::SetScreenHeight(960);
    const auto events =
        Queued(input, {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 30), MouseButton(SDL_MOUSEBUTTONUP, 100, 30),
                       Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Action, PointerAction::Down);
    EXPECT_EQ(events[0].WindowPosition, glm::vec2(200.0f, 60.0f));
    EXPECT_EQ(events[2].WindowPosition, glm::vec2(270.0f, 240.0f));
    // Input measures screen positions from the bottom-left corner.
    EXPECT_EQ(Input::GetTouch(0).Position, glm::vec2(270.0f, 720.0f));
}

TEST(SdlInput, FingersTakeTheLowestFreePointerAndMadeUpEventsAreDropped)
{
    SdlInput input;
    input.SetWindowSize({100, 100}, {100, 100});
    const auto events =
        Queued(input, {Finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 22, 0.2f, 0.2f),
                       // The mouse SDL makes up from the first finger, and a finger made up from the mouse.
                       MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
                       Finger(SDL_FINGERDOWN, 33, 0.3f, 0.3f, SDL_MOUSE_TOUCHID),
                       Finger(SDL_FINGERUP, 11, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 22, 0.25f, 0.2f),
                       Finger(SDL_FINGERDOWN, 44, 0.4f, 0.4f), Finger(SDL_FINGERUP, 99, 0.5f, 0.5f)});
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].PointerId, 0);
    EXPECT_EQ(events[1].PointerId, 1);
    EXPECT_EQ(events[2].Action, PointerAction::Up);
    EXPECT_EQ(events[2].PointerId, 0);
    EXPECT_EQ(events[3].Action, PointerAction::Move);
    EXPECT_EQ(events[3].PointerId, 1);
    // The lifted first finger's pointer is free again, so the next finger is the primary one.
    EXPECT_EQ(events[4].Action, PointerAction::Down);
    EXPECT_EQ(events[4].PointerId, 0);
    EXPECT_EQ(events[4].WindowPosition, glm::vec2(40.0f, 40.0f));
}
