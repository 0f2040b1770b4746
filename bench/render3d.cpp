// The CPU cost of a 3D frame of 2,000 primitives: building a camera's pass (culling included), the whole
// render-layer walk into the null renderer (the copy it keeps and the visibility notices), and the GL pass
// submitting the same pass to a driver. Target: 2 ms for building and submitting together.
//
// The GL benchmark needs an OpenGL 3.3 driver; it makes a context without a window through EGL (Mesa's
// surfaceless platform), so it also runs without a display. Without one it is skipped.
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/Light.h"
#include "engine/render/3d/MeshRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/gl/Gl3DBatches.h"
#include "engine/render/gl/Gl3DPass.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/system/Screen.h"
#include "render/EglContext.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <memory>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A runtime with a portrait camera at the origin, `count` primitives of four kinds in a block ahead of it and
// a quarter as many again behind it, which culling leaves out.
struct Scene
{
    std::unique_ptr<engine::Runtime> Runtime = std::make_unique<engine::Runtime>();
    engine::Camera* Camera = nullptr;
    std::vector<engine::Transform*> Movers;
    bool QuadsOnly = false;

    // `quadsOnly` makes every primitive a quad, for measuring draws whose vertex work is next to nothing.
    explicit Scene(int count, bool quadsOnly = false) : QuadsOnly(quadsOnly)
    {
        Runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
        engine::Screen::SetSize(kWidth, kHeight);
        Camera = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        engine::GameObject::Create("Sun").AddComponent<engine::Light>().transform().SetEulerAngles(
            {50, 30, 0});
        for (int i = 0; i < count + count / 4; ++i) {
            const float x = static_cast<float>(i % 10) - 4.5f;
            const float y = static_cast<float>((i / 10) % 20) - 9.5f;
            const float z = 20.0f + static_cast<float>(i / 200) * 3.0f;
            Add(i, {x * 0.9f, y * 0.9f, i < count ? z : -z});
        }
    }

    void Add(int i, glm::vec3 position)
    {
        constexpr engine::PrimitiveMesh kinds[] = {engine::PrimitiveMesh::Box, engine::PrimitiveMesh::Sphere,
                                                   engine::PrimitiveMesh::Cylinder,
                                                   engine::PrimitiveMesh::Capsule};
        engine::GameObject& object = engine::GameObject::Create("Thing");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(
            {static_cast<float>(i % 7) * 10.0f, static_cast<float>(i % 11) * 20.0f, 0});
        object.transform().SetLocalScale(glm::vec3(0.4f));
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(QuadsOnly ? engine::PrimitiveMesh::Quad : kinds[i % 4]);
        renderer.SetTint(engine::Color::FromRgba8(static_cast<std::uint8_t>(i * 37), 120, 200));
        Movers.push_back(&object.transform());
    }
};

void BM_BuildCameraPass(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    size_t drawn = 0;
    for (auto _ : state) {
        const engine::CameraPass pass = scene.Camera->BuildPass();
        drawn = pass.Meshes.size();
        benchmark::DoNotOptimize(pass.Meshes.data());
    }
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_BuildCameraPass)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Every object moves each frame, so each world matrix is computed again.
void BM_BuildCameraPassMoving(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    float offset = 0.0f;
    for (auto _ : state) {
        offset = offset > 0.5f ? 0.0f : offset + 0.01f;
        for (engine::Transform* mover : scene.Movers) {
            mover->Translate({offset, 0, 0}, engine::Space::World);
        }
        const engine::CameraPass pass = scene.Camera->BuildPass();
        benchmark::DoNotOptimize(pass.Meshes.data());
    }
}
BENCHMARK(BM_BuildCameraPassMoving)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The render layers as the platform calls them each frame, into the null renderer.
void BM_DrawAllLayersNull(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    engine::Graphics::Install(std::make_unique<engine::NullRenderer>());
    engine::Renderer& renderer = engine::Graphics::Renderer();
    for (auto _ : state) {
        renderer.BeginFrame(kWidth, kHeight);
        engine::RenderLayers::DrawAll(renderer);
        renderer.EndFrame();
    }
}
BENCHMARK(BM_DrawAllLayersNull)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The GL pass's own CPU work before it calls GL: sorting the meshes into batches and filling the instances.
void BM_BatchMeshesForGl(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    const engine::CameraPass pass = scene.Camera->BuildPass();
    engine::Gl3DBatches batches;
    for (auto _ : state) {
        batches.Build(pass);
        benchmark::DoNotOptimize(batches.Instances().data());
    }
    state.counters["batches"] = static_cast<double>(batches.Batches().size());
}
BENCHMARK(BM_BatchMeshesForGl)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Building the pass and handing it to the GL pass, which sorts, fills and uploads the instances and issues
// the draws; glFlush sends them on without waiting for the picture. A software driver (Mesa's llvmpipe)
// shades the vertices on this thread as it takes the draws, so the second run, all quads, shows the cost of
// our side with little of the driver's vertex work in it.
void BM_BuildAndSubmitGl(benchmark::State& state)
{
    render_test::EglContext gl(render_test::EglContext::Api::OpenGl33);
    if (!gl.Ready()) {
        state.SkipWithError("no OpenGL 3.3 context through EGL");
        return;
    }
    Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    engine::Gl3DPass pass;
    engine::GlFramebuffer frame;
    frame.Resize(kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.Framebuffer());
    for (auto _ : state) {
        pass.Draw(scene.Camera->BuildPass(), kWidth, kHeight);
        glFlush();
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draws"] = pass.LastDrawCalls();
    state.counters["instances"] = pass.LastInstances();
}
BENCHMARK(BM_BuildAndSubmitGl)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

} // namespace
