#pragma once

#include "engine/platform/FrameHooks.h"
#include "engine/platform/ScriptPlayer.h"

#include <functional>
#include <memory>

namespace engine {

class Runtime;

// What the headless and the window platform share: the runtime they drive, the step of the frame being run,
// the input script, the frames run, and the hooks around every frame (see AddFrameHooks), which go with the
// platform. A back-end keeps only what differs: its clocks, window, input and pacing. The platform must not
// outlive its runtime.
class Platform
{
public:
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    void SetScript(InputScript script);
    // The running script's player, or null without one.
    const ScriptPlayer* Script() const { return m_Script.get(); }
    int FramesRun() const { return m_FramesRun; }

protected:
    Platform(Runtime& runtime, double step) : m_Runtime(runtime), m_Step(step) {}
    ~Platform();

    // Adds the frame hooks once the back-end can run frames; `present` runs after each frame is drawn (a
    // window's swap; may be empty).
    void InstallHooks(std::function<void()> present);
    // The script's events for the frame of m_Step seconds about to run.
    void QueueScriptEvents();
    // The runtime's frame of m_Step seconds, counted.
    void RunFrame();

    Runtime& m_Runtime;
    // The step of the frame being run; the hooks read it.
    double m_Step;
    int m_FramesRun = 0;

private:
    std::unique_ptr<ScriptPlayer> m_Script;
    FrameHookIds m_Hooks;
};

} // namespace engine
