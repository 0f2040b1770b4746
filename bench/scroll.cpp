// The gun shop's recycling list under the worst scrolling it meets: the content moved by a whole view height
// every frame, so every line is bound to a new gun each frame (and back to the top when the end is reached),
// for 600 frames, with the shop window opened from its shipped resource over the 40 guns of the shipped
// table. Reported: heap allocations per frame after the first frame (target: none more than the same window
// standing still, whose canvas hook list the engine copies once a frame) and the logic time of a frame,
// everything the headless frame runs (target under 20 us in the release build). A bare list of 1,000 entries
// is measured the same way.
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/system/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/ShopView.h"
#include "game/main/GameComponents.h"
#include "game/model/WeaponModel.h"
#include "game/ui/ScrollView.h"
#include "game/ui/UIMgr.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr double kStep = 1.0 / 60.0;

constexpr int kFrames = 600;

engine::Transform& Layer(engine::GameObject& canvas, const char* name)
{
    auto& rect = dynamic_cast<engine::RectTransform&>(
        engine::GameObject::Create<engine::RectTransform>(name, canvas.transform()).transform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

struct ShopScene
{
    std::unique_ptr<engine::KeyValueStore> previousStore;
    std::unique_ptr<engine::Runtime> runtime;
    game::ScrollView* list = nullptr;

    ShopScene()
    {
        previousStore = engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>());
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::Resources::SetRoot(MF_BENCH_ASSETS_DIR);
        game::WeaponModel::ResetInstanceForTests();
        game::WeaponModel& weapons = game::WeaponModel::Instance();
        // A player well into the game: coin, diamond, shown-only and unknown lines all appear.
        for (int id = 1; id <= 20; ++id) {
            weapons.UnlockedCar(id);
        }
        weapons.UpdateWeaponShopType();
        engine::GameObject& root = engine::GameObject::Create<engine::RectTransform>("Canvas");
        auto& canvas = root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        root.AddComponent<engine::GraphicRaycaster>();
        engine::Transform& active = Layer(root, "UIActive");
        game::UIMgr::Instance().SetCanvas(&canvas, &Layer(root, "UIHide"), &active, &Layer(root, "UIFirst"));
        auto shop = game::UIMgr::Instance().LoadUIByName("ShopView", &active, false).As<game::ShopView>();
        runtime->Frame(kStep);
        runtime->Frame(kStep);
        list = shop->List();
    }
    ~ShopScene()
    {
        runtime.reset();
        game::WeaponModel::ResetInstanceForTests();
        engine::PlayerPrefs::Install(std::move(previousStore));
    }

    // One view height further, back to the top past the end.
    void ScrollOneScreen() const
    {
        engine::RectTransform* viewport = list->viewport();
        engine::RectTransform* contentRect = list->content();
        if (!viewport || !contentRect) {
            return;
        }
        engine::RectTransform& content = *contentRect;
        const float view = viewport->rect().Height;
        const float end = content.rect().Height - view;
        glm::vec2 position = content.AnchoredPosition();
        position.y = position.y + view > end ? 0.0f : position.y + view;
        content.SetAnchoredPosition(position);
    }
};

// `scroll` false measures the same window standing still: what every UI frame costs without the list.
void RunShopFrames(benchmark::State& state, bool scroll)
{
    ShopScene scene;
    long long allocations = 0;
    double seconds = 0.0;
    long frames = 0;
    long rebound = 0;
    scene.list->onItemRender().AddListener([&rebound](int32_t, engine::RectTransform&) { ++rebound; });
    // The first frame may still size scratch buffers; it is not counted.
    scene.ScrollOneScreen();
    scene.runtime->Frame(kStep);
    rebound = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            if (scroll) {
                scene.ScrollOneScreen();
            }
            const long long before = bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            scene.runtime->Frame(kStep);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            allocations += bench::AllocationCount() - before;
            ++frames;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["lines_rebound_per_frame"] = static_cast<double>(rebound) / static_cast<double>(frames);
}

void BM_ScrollShopListOneScreenPerFrame(benchmark::State& state)
{
    RunShopFrames(state, true);
}
BENCHMARK(BM_ScrollShopListOneScreenPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShopStandingStill(benchmark::State& state)
{
    RunShopFrames(state, false);
}
BENCHMARK(BM_ShopStandingStill)->Iterations(1)->Unit(benchmark::kMillisecond);

// A bare list of 1,000 labelled lines in a 1,200-unit view, scrolled by a view per frame over its whole
// length and back: the recycling alone, with a label re-written for each line bound.
void BM_ThousandEntryListOneScreenPerFrame(benchmark::State& state)
{
    auto previousStore = engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>());
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
    engine::Screen::SetSize(1080, 1920);
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::GameObject& root = engine::GameObject::Create<engine::RectTransform>("Canvas");
    root.AddComponent<engine::Canvas>();
    auto& view = dynamic_cast<engine::RectTransform&>(
        engine::GameObject::Create<engine::RectTransform>("List", root.transform()).transform());
    view.SetSizeDelta({900, 1200});
    auto& content = dynamic_cast<engine::RectTransform&>(
        engine::GameObject::Create<engine::RectTransform>("Content", view).transform());
    auto& item = dynamic_cast<engine::RectTransform&>(
        engine::GameObject::Create<engine::RectTransform>("Item", content).transform());
    item.SetSizeDelta({900, 100});
    item.gameObject().AddComponent<engine::Text>().SetText("Line 0000");
    auto& list = view.gameObject().AddComponent<game::ScrollView>();
    list.SetContent(&content);
    list.SetViewport(&view);
    list.SetPrefab(&item);
    list.SetNumItems(1000);
    list.onItemRender().AddListener([](int32_t index, engine::RectTransform& line) {
        char label[16];
        std::snprintf(label, sizeof label, "Line %04d", static_cast<int>(index));
        engine::Text& text = *line.gameObject().GetComponent<engine::Text>();
        if (text.text() != label) {
            text.SetText(label);
        }
    });
    runtime->Frame(kStep);
    runtime->Frame(kStep);
    long long allocations = 0;
    double seconds = 0.0;
    long frames = 0;
    float direction = 1.0f;
    for (auto _ : state) {
        for (int frame = 0; frame < 2 * kFrames; ++frame) {
            glm::vec2 position = content.AnchoredPosition();
            const float end = content.rect().Height - 1200.0f;
            if (position.y + 1200.0f * direction > end || position.y + 1200.0f * direction < 0.0f) {
                direction = -direction;
            }
            position.y += 1200.0f * direction;
            content.SetAnchoredPosition(position);
            const long long before = bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            runtime->Frame(kStep);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            allocations += bench::AllocationCount() - before;
            ++frames;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["items"] = static_cast<double>(list.VirtualItems().size());
    runtime.reset();
    engine::PlayerPrefs::Install(std::move(previousStore));
}
BENCHMARK(BM_ThousandEntryListOneScreenPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
