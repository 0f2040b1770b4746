// The CPU cost of a UI frame: the layout phase and building the canvas's draw list for a window of 300
// widgets (panels, icons, bars and labels under rows, as the game's windows are built). Target: at most
// 0.3 ms per frame. The Kept ones draw through the render layers as a frame does, where the canvas keeps its
// list and redraws only the widgets that changed.
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

using namespace engine;

std::shared_ptr<const Sprite> PanelSprite()
{
    Sprite sprite("panel", {256, 256}, SpriteRect{0, 0, 64, 64}, {16, 16, 16, 16});
    sprite.SetTexture(1);
    return std::make_shared<const Sprite>(sprite);
}

RectTransform& MakeRect(const std::string& name, Transform& parent, glm::vec2 position, glm::vec2 size)
{
    auto& rect = dynamic_cast<RectTransform&>(GameObject::Create<RectTransform>(name, parent).transform());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// A canvas with 60 rows of five widgets: a sliced panel, a simple icon, a radial bar, a horizontal bar and
// (with `labels`) a text, else another icon.
struct Window
{
    std::unique_ptr<Runtime> runtime;
    Canvas* canvas = nullptr;

    explicit Window(bool labels)
    {
        runtime = std::make_unique<Runtime>();
        runtime->SetRealClock(std::make_unique<ManualRealClock>());
        Screen::SetSize(1080, 1920);
        GameObject& root = GameObject::Create<RectTransform>("Canvas");
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        const auto sprite = PanelSprite();
        for (int row = 0; row < 60; ++row) {
            RectTransform& panel = MakeRect("Row", root.transform(), {0, 900.0f - row * 30.0f}, {1000, 28});
            Image& background = panel.gameObject().AddComponent<Image>();
            background.SetSprite(sprite);
            background.SetType(ImageType::Sliced);
            MakeRect("Icon", panel, {-450, 0}, {24, 24}).gameObject().AddComponent<Image>().SetSprite(sprite);
            Image& radial = MakeRect("Timer", panel, {-400, 0}, {24, 24}).gameObject().AddComponent<Image>();
            radial.SetType(ImageType::Filled);
            radial.SetFillAmount(0.3f + 0.01f * static_cast<float>(row));
            Image& bar = MakeRect("Bar", panel, {0, 0}, {300, 20}).gameObject().AddComponent<Image>();
            bar.SetType(ImageType::Filled);
            bar.SetFillMethod(FillMethod::Horizontal);
            bar.SetFillAmount(0.5f);
            GameObject& last = MakeRect("Label", panel, {350, 0}, {200, 28}).gameObject();
            if (labels) {
                last.AddComponent<Text>().SetText("LV." + std::to_string(row + 1));
            } else {
                last.AddComponent<Image>().SetSprite(sprite);
            }
        }
        runtime->Frame(1.0 / 60.0);
    }
};

void RunFrames(benchmark::State& state, bool labels, bool resize)
{
    Window window(labels);
    UiDrawList list;
    int frame = 0;
    for (auto _ : state) {
        if (resize) {
            Screen::SetSize(1080, (++frame & 1) ? 2340 : 1920);
        }
        window.canvas->ApplyScreen();
        window.canvas->BuildDrawList(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
}

void BM_UiFrame300Widgets(benchmark::State& state)
{
    RunFrames(state, false, false);
}
BENCHMARK(BM_UiFrame300Widgets)->Unit(benchmark::kMicrosecond);

// Every frame a new screen height: the whole tree is laid out again.
void BM_UiFrame300WidgetsResized(benchmark::State& state)
{
    RunFrames(state, false, true);
}
BENCHMARK(BM_UiFrame300WidgetsResized)->Unit(benchmark::kMicrosecond);

// One widget in five a label: adds the text layout's time.
void BM_UiFrame300WidgetsWithLabels(benchmark::State& state)
{
    RunFrames(state, true, false);
}
BENCHMARK(BM_UiFrame300WidgetsWithLabels)->Unit(benchmark::kMicrosecond);

// Frames drawn as the runtime draws them, `change` run before each.
template <class Change> void DrawFrames(benchmark::State& state, bool labels, Change change)
{
    Window window(labels);
    NullRenderer renderer;
    int frame = 0;
    for (auto _ : state) {
        change(window, ++frame);
        renderer.BeginFrame(1080, 1920);
        RenderLayers::DrawAll(renderer);
        renderer.EndFrame();
    }
    state.counters["vertices"] = static_cast<double>(window.canvas->DrawList().Vertices().size());
}

Image& NthImage(Window& window, int index)
{
    return *window.canvas->transform().GetChild(index).GetComponentInChildren<Image>();
}

// Nothing changes: the kept list is drawn again.
void BM_UiFrame300WidgetsKept(benchmark::State& state)
{
    DrawFrames(state, true, [](Window&, int) {});
}
BENCHMARK(BM_UiFrame300WidgetsKept)->Unit(benchmark::kMicrosecond);

// One bar fills a little more every frame and one row slides: two places redrawn.
void BM_UiFrame300WidgetsTwoAnimated(benchmark::State& state)
{
    DrawFrames(state, true, [](Window& window, int frame) {
        Image& bar = *window.canvas->transform().GetChild(3).GetChild(2).gameObject().GetComponent<Image>();
        bar.SetFillAmount(static_cast<float>(frame % 100) / 100.0f);
        auto& row = dynamic_cast<RectTransform&>(window.canvas->transform().GetChild(10));
        row.SetAnchoredPosition({static_cast<float>(frame % 7), row.AnchoredPosition().y});
    });
}
BENCHMARK(BM_UiFrame300WidgetsTwoAnimated)->Unit(benchmark::kMicrosecond);

// A panel's colour changes every frame.
void BM_UiFrame300WidgetsOneRecoloured(benchmark::State& state)
{
    DrawFrames(state, true, [](Window& window, int frame) {
        NthImage(window, 5).SetColor(frame & 1 ? Color::White() : Color::Gray());
    });
}
BENCHMARK(BM_UiFrame300WidgetsOneRecoloured)->Unit(benchmark::kMicrosecond);

} // namespace
