// The gun art's costs: one board tile drawn around a gun picture (forty of them make the sheet on a start
// without a cached one), reading the cached sheet back (every other start), and the board's turning gun
// building its pass each frame, through the render layers into the null renderer.
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GunModelView.h"
#include "game/board/GunPictures.h"
#include "game/main/GameComponents.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

// A gun-like picture as the models are rendered for a tile: a dark bar with a grip, on a clear ground.
engine::PixelBuffer StandInGun()
{
    engine::PixelBuffer gun(296, 296);
    for (int y = 0; y < gun.Height(); ++y) {
        for (int x = 0; x < gun.Width(); ++x) {
            const bool bar = y > 120 && y < 160 && x > 10 && x < 286;
            const bool grip = y >= 160 && y < 230 && x > 100 && x < 140;
            if (bar || grip) {
                const std::size_t at = static_cast<std::size_t>((y * gun.Width() + x) * 4);
                gun.Bytes()[at] = 40;
                gun.Bytes()[at + 1] = 42;
                gun.Bytes()[at + 2] = 48;
                gun.Bytes()[at + 3] = 255;
            }
        }
    }
    return gun;
}

void BM_GunTile(benchmark::State& state)
{
    const engine::PixelBuffer gun = StandInGun();
    int level = 1;
    for (auto _ : state) {
        const engine::PixelBuffer tile = game::GunPictures::DrawTile(level, gun);
        benchmark::DoNotOptimize(tile.Bytes().data());
        level = level % 40 + 1;
    }
}
BENCHMARK(BM_GunTile)->Unit(benchmark::kMillisecond);

void BM_ReadCachedSheet(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "mergefire-bench-sheet.png";
    engine::PixelBuffer sheet(8 * game::GunPictures::kTileSize, 5 * game::GunPictures::kTileSize);
    const engine::PixelBuffer tile = game::GunPictures::DrawTile(1, StandInGun());
    for (int row = 0; row < tile.Height(); ++row) {
        std::copy(tile.Bytes().begin() + row * tile.Stride(),
                  tile.Bytes().begin() + (row + 1) * tile.Stride(),
                  sheet.Bytes().begin() + row * sheet.Stride());
    }
    engine::WritePng(file, sheet);
    for (auto _ : state) {
        const engine::PixelBuffer read = engine::ReadPng(file);
        benchmark::DoNotOptimize(read.Bytes().data());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadCachedSheet)->Unit(benchmark::kMillisecond);

void BM_GunModelViewPass(benchmark::State& state)
{
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::Resources::SetRoot(MF_BENCH_ASSETS_DIR);
    engine::Graphics::Install(std::make_unique<engine::NullRenderer>());
    engine::GameObject& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& gunPos =
        engine::GameObject::Create<engine::RectTransform>("GunPos", canvas.transform());
    static_cast<engine::RectTransform&>(gunPos.transform()).SetSizeDelta({500, 300});
    auto& view = gunPos.AddComponent<game::GunModelView>();
    view.SetGun("Gun_20");
    runtime->Frame(1.0 / 60.0);
    engine::Renderer& renderer = engine::Graphics::Renderer();
    for (auto _ : state) {
        renderer.BeginFrame(540, 960);
        engine::RenderLayers::DrawAll(renderer);
        renderer.EndFrame();
    }
}
BENCHMARK(BM_GunModelViewPass)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {
void BM_GunTilePlain(benchmark::State& state)
{
    for (auto _ : state) {
        const engine::PixelBuffer tile = game::GunPictures::DrawTile(3, {});
        benchmark::DoNotOptimize(tile.Bytes().data());
    }
}
BENCHMARK(BM_GunTilePlain)->Unit(benchmark::kMillisecond);
} // namespace
