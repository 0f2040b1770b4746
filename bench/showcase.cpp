// Whole frames of the engine's showcase scene (3D view, every widget kind, text) at 540 x 960 in a real
// window, drawn to the end (glFinish) so the GL driver's work counts. Needs a display: run it under
// `xvfb-run -a -s "-screen 0 1280x1024x24"`; with Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1) the
// figure is the worst case of a machine without a graphics card. Frames are not paced to 60 a second here.

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SdlPlatform.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <exception>
#include <memory>

namespace {

void BM_ShowcaseFrame(benchmark::State& state)
{
    auto runtime = std::make_unique<engine::Runtime>();
    std::unique_ptr<engine::SdlPlatform> platform;
    try {
        engine::RegisterEngineComponents();
        engine::Resources::SetRoot(MF_BENCH_ASSETS_DIR);
        engine::SceneLoader::Install(*runtime);
        engine::WindowConfig config;
        config.Title = "showcase benchmark";
        config.VSync = false;
        platform = std::make_unique<engine::SdlPlatform>(*runtime, config);
        engine::SceneManager::LoadScene("Showcase");
        for (int i = 0; i < 10; ++i) {
            runtime->Frame(1.0 / 60.0);
        }
        glFinish();
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (auto _ : state) {
        runtime->Frame(1.0 / 60.0);
        glFinish();
    }
    platform.reset();
    runtime.reset();
    engine::Resources::Reset();
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
