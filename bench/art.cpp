// The cost of the code-drawn art and of sounds: drawing every sprite of the atlas (done once at start-up,
// so it adds straight to the time before the first frame), a name lookup (prefabs do one per sprite field),
// one large anti-aliased fill, and a frame of the audio clock with a pool of effects playing.
#include "engine/art/Canvas.h"
#include "engine/art/SpriteAtlas.h"
#include "engine/art/SpriteRecipe.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/art/GameArt.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace engine;

void DrawEverySprite(benchmark::State& state)
{
    // The engine's sprites and the game's, as the game's atlas holds them.
    std::vector<art::SpriteRecipe> recipes = art::EngineSpriteRecipes();
    for (art::SpriteRecipe& recipe : game::art::GameSpriteRecipes()) {
        recipes.push_back(std::move(recipe));
    }
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (const art::SpriteRecipe& recipe : recipes) {
            art::Canvas canvas(recipe.Width, recipe.Height);
            recipe.Draw(canvas);
            benchmark::DoNotOptimize(canvas.ToPixels());
            pixels += static_cast<std::int64_t>(recipe.Width) * recipe.Height;
        }
    }
    state.counters["sprites"] = static_cast<double>(recipes.size());
    state.SetItemsProcessed(pixels);
}
BENCHMARK(DrawEverySprite)->Unit(benchmark::kMillisecond);

void FindSpriteByName(benchmark::State& state)
{
    game::art::RegisterGameArt();
    SpriteAtlas::Build();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpriteAtlas::Find("button_green"));
    }
}
BENCHMARK(FindSpriteByName);

void FillSoftCircle(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const float half = static_cast<float>(size) * 0.5f;
    for (auto _ : state) {
        art::Canvas canvas(size, size);
        canvas.Fill(art::Circle({half, half}, half - 4.0f),
                    art::Paint::Radial({half, half}, half, Color::White(), Color::Clear()), 4.0f);
        benchmark::DoNotOptimize(canvas.At(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(FillSoftCircle)->Arg(128)->Arg(512);

void AudioFrameWithPlayingEffects(benchmark::State& state)
{
    NullAudioBackend audio;
    const auto clip = std::make_shared<const AudioClip>("ui_coin", 22050, 1, 1e6f);
    for (int i = 0; i < state.range(0); ++i) {
        audio.Play(clip);
    }
    for (auto _ : state) {
        audio.Update(1.0f / 60.0f);
    }
}
BENCHMARK(AudioFrameWithPlayingEffects)->Arg(8)->Arg(64);

} // namespace
