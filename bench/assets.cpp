// The cost of prefabs: reading prefab JSON, instantiating a window-sized prefab, copying a live subtree, and
// a cached Resources load. Windows are opened on taps and list items are copied while scrolling, so an
// instance of a 100-object window should stay well below a millisecond.
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/ComponentRegistry.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// A widget as a window layout has many: text, a colour, a size and a reference to a sibling.
class Label : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<Label>& b)
    {
        b.Field("m_Text", &Label::m_Text)
            .Field("m_Color", &Label::m_Color)
            .Field("m_Size", &Label::m_Size)
            .Field("m_Next", &Label::m_Next);
    }

    std::string m_Text;
    engine::Color m_Color;
    glm::vec2 m_Size{0.0f};
    engine::Ref<engine::GameObject> m_Next;
};

// A root with `rows` rows of two labels each, every label pointing at its row's other label.
std::string WindowJson(int rows)
{
    std::string children;
    for (int i = 0; i < rows; ++i) {
        std::string row = "Row" + std::to_string(i);
        auto label = [&](const char* name, const char* other) {
            return std::string(R"({"name": ")") + name + R"(", "transform": {"position": [0, )" +
                   std::to_string(i * 40) + R"(, 0]}, "components": [{"type": "Label", "m_Text": "Item )" +
                   std::to_string(i) +
                   R"(", "m_Color": "#04E9F5", "m_Size": [200, 40], "m_Next": {"ref": ")" + row + "/" +
                   other + R"("}}]})";
        };
        children += (i ? ", " : "") + std::string(R"({"name": ")") + row + R"(", "children": [)" +
                    label("Name", "Value") + ", " + label("Value", "Name") + "]}";
    }
    return R"({"name": "Window", "children": [)" + children + "]}";
}

std::unique_ptr<engine::Runtime> MakeRuntime()
{
    auto runtime = std::make_unique<engine::Runtime>();
    runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
    engine::RegisterEngineComponents();
    engine::ComponentRegistry::Register<Label>("Label");
    return runtime;
}

// Objects per window: the root, and three per row.
int ObjectsOf(int rows)
{
    return 1 + 3 * rows;
}

void BM_ParsePrefab(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    int rows = static_cast<int>(state.range(0));
    std::string json = WindowJson(rows);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefab::Parse(json, "Window.json"));
    }
    state.SetItemsProcessed(state.iterations() * ObjectsOf(rows));
}
BENCHMARK(BM_ParsePrefab)->Arg(11)->Arg(33);

void BM_InstantiatePrefab(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    int rows = static_cast<int>(state.range(0));
    auto prefab = engine::Prefab::Parse(WindowJson(rows), "Window.json");
    for (auto _ : state) {
        engine::Ref<engine::GameObject> window = engine::Instantiate(prefab);
        engine::Object::DestroyImmediate(*window);
    }
    state.SetItemsProcessed(state.iterations() * ObjectsOf(rows));
}
BENCHMARK(BM_InstantiatePrefab)->Arg(11)->Arg(33);

void BM_CopyLiveObject(benchmark::State& state)
{
    auto runtime = MakeRuntime();
    int rows = static_cast<int>(state.range(0));
    engine::Ref<engine::GameObject> original =
        engine::Instantiate(engine::Prefab::Parse(WindowJson(rows), "Window.json"));
    for (auto _ : state) {
        engine::Ref<engine::GameObject> copy = engine::Instantiate(original);
        engine::Object::DestroyImmediate(*copy);
    }
    state.SetItemsProcessed(state.iterations() * ObjectsOf(rows));
}
BENCHMARK(BM_CopyLiveObject)->Arg(11)->Arg(33);

void BM_CachedLoad(benchmark::State& state)
{
    engine::Resources::Reset();
    engine::Resources::AddMemoryFile("Resources/UI/Window.json", R"({"name": "Window"})");
    engine::Resources::LoadRequired<engine::TextAsset>("UI/Window");
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Resources::LoadRequired<engine::TextAsset>("UI/Window"));
    }
    engine::Resources::Reset();
}
BENCHMARK(BM_CachedLoad);

} // namespace
