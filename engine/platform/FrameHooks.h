#pragma once

#include <functional>

namespace engine {

class Runtime;

// The ids of the hooks a platform puts around every frame, for RemoveFrameHooks.
struct FrameHookIds
{
    int Input = 0;
    int RenderBegin = 0;
    int RenderEnd = 0;
};

// Adds the hooks every platform runs around a frame, before and after all others of their phase: input
// begins its frame; the render phase begins a frame of the screen's size and draws the render layers, and at
// its end ends the frame, calls `present` (a window's swap; may be empty) and updates the audio by `step`
// seconds. `step` is read each frame and must outlive the hooks.
FrameHookIds AddFrameHooks(Runtime& runtime, const double& step, std::function<void()> present);

void RemoveFrameHooks(Runtime& runtime, const FrameHookIds& ids);

} // namespace engine
