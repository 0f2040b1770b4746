#include "engine/platform/FrameHooks.h"

#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderLayers.h"
#include "engine/system/Screen.h"

#include <climits>
#include <utility>

namespace engine {

namespace {

// The platform's own hooks come before and after everything others register in the same phase.
constexpr int kFirst = INT_MIN;
constexpr int kLast = INT_MAX;

void BeginRender()
{
    Renderer& renderer = Graphics::Renderer();
    renderer.BeginFrame(Screen::Width(), Screen::Height());
    RenderLayers::DrawAll(renderer);
}

} // namespace

FrameHookIds AddFrameHooks(Runtime& runtime, const double& step, std::function<void()> present)
{
    FrameHookIds ids;
    ids.Input = runtime.PhaseHooks(FramePhase::Input).Add([] { Input::BeginFrame(); }, kFirst);
    ids.RenderBegin = runtime.PhaseHooks(FramePhase::Render).Add(BeginRender, kFirst);
    ids.RenderEnd = runtime.PhaseHooks(FramePhase::Render)
                        .Add(
                            [&step, present = std::move(present)] {
                                Graphics::Renderer().EndFrame();
                                if (present) {
                                    present();
                                }
                                Audio::Backend().Update(static_cast<float>(step));
                            },
                            kLast);
    return ids;
}

void RemoveFrameHooks(Runtime& runtime, const FrameHookIds& ids)
{
    runtime.PhaseHooks(FramePhase::Input).Remove(ids.Input);
    runtime.PhaseHooks(FramePhase::Render).Remove(ids.RenderBegin);
    runtime.PhaseHooks(FramePhase::Render).Remove(ids.RenderEnd);
}

} // namespace engine
