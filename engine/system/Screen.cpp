/*
 * Holds one program-wide record of screen size, density and sleep timeout, which the platform
 * writes and game code reads. SetSize also passes the height on to Input.
 */
#include "engine/system/Screen.h"

#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

namespace {

struct ScreenState
{
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
    int sleepTimeout = 0;
};

ScreenState& State()
{
    static ScreenState state;
    return state;
}

} // namespace

int Screen::Width()
{
    return State().width;
}

int Screen::Height()
{
    return State().height;
}

float Screen::Dpi()
{
    return State().dpi;
}

int Screen::SleepTimeout()
{
    return State().sleepTimeout;
}

void Screen::SetSleepTimeout(int seconds)
{
    State().sleepTimeout = seconds;
}

void Screen::SetSize(int width, int height)
{
    State().width = std::max(1, width);
    State().height = std::max(1, height);
    // Input gets the clamped height: SetSize(0, 0) stores 1 by 1 and passes on 1.
    Input::SetScreenHeight(State().height);
}

void Screen::SetDpi(float dpi)
{
    State().dpi = dpi > 0.0f ? dpi : 160.0f;
}

} // namespace engine
