#include "engine/platform/HeadlessPlatform.h"

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/system/Screen.h"

#include <cmath>
#include <limits>

namespace engine {

HeadlessPlatform::HeadlessPlatform(Runtime& runtime, HeadlessConfig config)
    : Platform(runtime, 1.0 / (config.Fps > 0 ? config.Fps : 60)), m_Config(config)
{
    Graphics::Install(std::make_unique<NullRenderer>());
    Audio::Install(std::make_unique<NullAudioBackend>());
    Screen::SetSize(config.Width, config.Height);
    Input::Reset();

    auto realClock = std::make_unique<ManualRealClock>();
    m_RealClock = realClock.get();
    m_Runtime.SetRealClock(std::move(realClock));
    SystemWallClock system;
    auto wallClock = std::make_unique<ManualWallClock>(system.UtcMilliseconds(), system.UtcOffsetSeconds());
    m_WallClock = wallClock.get();
    m_Runtime.SetWallClock(std::move(wallClock));
    InstallHooks({});
}

std::optional<int> HeadlessPlatform::FrameBudget() const
{
    if (!m_Config.Seconds) {
        return std::nullopt;
    }
    // A hair of tolerance so that 2 s at 60 fps is 120 frames, not 121. A run longer than the frame counter
    // can count stops at its end rather than wrapping around to no frames at all.
    const double frames = std::ceil(*m_Config.Seconds / m_Step - 1e-6);
    constexpr int kMostFrames = std::numeric_limits<int>::max();
    return frames >= kMostFrames ? kMostFrames : static_cast<int>(frames);
}

int HeadlessPlatform::Run()
{
    std::optional<int> budget = FrameBudget();
    int start = m_FramesRun;
    while (!m_Runtime.HasQuit() && (!budget || m_FramesRun < *budget)) {
        StepFrame();
    }
    return m_FramesRun - start;
}

void HeadlessPlatform::StepFrame()
{
    QueueScriptEvents();
    m_RealClock->Advance(m_Step);
    m_WallClock->Advance(m_Step);
    RunFrame();
}

} // namespace engine
