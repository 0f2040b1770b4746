// Text layout and its draw list: a screen of 100 labels whose texts change every frame (counters, timers,
// coin amounts). Target: the layout and quads of all 100 take at most 0.5 ms a frame.
#include "engine/render/UiDrawList.h"
#include "engine/render/text/TextLayout.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kLabels = 100;

// The label texts of one frame: a counter per label, so each frame lays out new strings.
std::array<std::string, kLabels> Texts(int frame, bool rich)
{
    std::array<std::string, kLabels> texts;
    for (int i = 0; i < kLabels; ++i) {
        const std::string number = std::to_string((frame * 7919 + i * 104729) % 1000000);
        texts[static_cast<std::size_t>(i)] = rich ? "<color=#04E9F5>" + number + "</color> <b>coins</b>"
                                                  : "Coins " + number + " / level " + std::to_string(i);
    }
    return texts;
}

engine::PixelRect Rect(int label)
{
    const float x = static_cast<float>((label % 4) * 135);
    const float y = static_cast<float>((label / 4) * 38);
    return {{x, y}, {x + 135.0f, y + 38.0f}};
}

void RunLabels(benchmark::State& state, const engine::TextStyle& style, bool rich)
{
    engine::UiDrawList list;
    // Every digit and letter is in the atlas before timing starts, as after the first frames of a game.
    for (int frame = 0; frame < 10; ++frame) {
        for (const std::string& text : Texts(frame, rich)) {
            engine::DrawText(text, style, Rect(0), list);
        }
    }
    std::array<std::array<std::string, kLabels>, 16> frames;
    for (int frame = 0; frame < 16; ++frame) {
        frames[static_cast<std::size_t>(frame)] = Texts(frame, rich);
    }
    std::size_t frame = 0;
    for (auto _ : state) {
        list.Clear();
        const auto& texts = frames[frame++ % frames.size()];
        for (int i = 0; i < kLabels; ++i) {
            engine::DrawText(texts[static_cast<std::size_t>(i)], style, Rect(i), list);
        }
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["quads"] = static_cast<double>(list.Vertices().size() / 4);
}

engine::TextStyle LabelStyle()
{
    engine::TextStyle style;
    style.Size = 20.0f;
    style.Scale = 1.0f;
    style.Alignment = engine::TextAnchor::MiddleCenter;
    return style;
}

void BM_HundredChangingLabels(benchmark::State& state)
{
    RunLabels(state, LabelStyle(), false);
}
BENCHMARK(BM_HundredChangingLabels)->Unit(benchmark::kMicrosecond);

void BM_HundredChangingRichLabels(benchmark::State& state)
{
    RunLabels(state, LabelStyle(), true);
}
BENCHMARK(BM_HundredChangingRichLabels)->Unit(benchmark::kMicrosecond);

// Outlined labels draw every glyph nine times.
void BM_HundredChangingOutlinedLabels(benchmark::State& state)
{
    engine::TextStyle style = LabelStyle();
    style.OutlineColor = engine::Color::Black();
    RunLabels(state, style, false);
}
BENCHMARK(BM_HundredChangingOutlinedLabels)->Unit(benchmark::kMicrosecond);

// Best fit lays a label out several times to find its size.
void BM_HundredChangingBestFitLabels(benchmark::State& state)
{
    engine::TextStyle style = LabelStyle();
    style.Size = 40.0f;
    style.BestFit = true;
    RunLabels(state, style, false);
}
BENCHMARK(BM_HundredChangingBestFitLabels)->Unit(benchmark::kMicrosecond);

} // namespace
