// The merge board in the main menu, headless. Targets: one frame with a full board (twelve guns ticking and
// popping coins, the income routine, the counters animating) takes at most 25 us of logic; a merge, from
// the finger's press to the merge-done callback, allocates nothing in the frames between the press and the
// release and in the frames of the animation. The empty menu's frame is the baseline: what the engine's
// frame allocates on its own (its frame hooks copy their lists) is in every figure.
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RealClock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Screen.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiLocator.h"
#include "game/board/IdleWeapon.h"
#include "game/board/IdleWeaponView.h"
#include "game/core/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/model/PlayerModel.h"
#include "game/model/WeaponModel.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

std::atomic<long long> s_Allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

constexpr double kStep = 1.0 / 60.0;

// The main menu with every lesson done and the board laid out as `ids`.
class Menu
{
public:
    explicit Menu(const std::vector<std::int32_t>& ids)
    {
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>());
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::Resources::Reset();
        engine::Resources::SetRoot(MF_BENCH_ASSETS_DIR);
        m_Runtime = std::make_unique<engine::Runtime>();
        m_Runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
        m_Runtime->SetWallClock(std::make_unique<engine::ManualWallClock>());
        m_Runtime->PhaseHooks(engine::FramePhase::Input).Add([] { engine::Input::BeginFrame(); }, INT_MIN);
        engine::SceneLoader::Install(*m_Runtime);
        game::PlayerModel& player = game::PlayerModel::Instance();
        player.SetGuideHechengBtn(true);
        player.SetGuideHecheng(true);
        player.SetGuideHechengBtn_Second(true);
        player.SetGuideHecheng_Second(true);
        game::WeaponModel& weapons = game::WeaponModel::Instance();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            weapons.SetIdleWeaponID(static_cast<std::int32_t>(i), ids[i]);
        }
        for (std::int32_t id = 2; id <= 12; ++id) {
            weapons.UnlockedCar(id);
        }
        engine::SceneManager::LoadScene("MainMenu");
        Frames(120);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_Runtime->Frame(kStep);
        }
    }

    long long Frame()
    {
        const long long before = s_Allocations.load();
        m_Runtime->Frame(kStep);
        return s_Allocations.load() - before;
    }

    long long Pointer(engine::PointerAction action, glm::vec2 window)
    {
        engine::PointerEvent event;
        event.Action = action;
        event.WindowPosition = window;
        engine::Input::Queue(event);
        return Frame();
    }

    static glm::vec2 WindowPoint(const char* name)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find(name);
        return engine::Input::ScreenToWindow(engine::UiLocator::Locate(*object).value_or(glm::vec2(0.0f)));
    }

private:
    std::unique_ptr<engine::Runtime> m_Runtime;
};

void BM_FullBoardMenuFrame(benchmark::State& state)
{
    Menu menu({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    long long allocations = 0;
    for (auto _ : state) {
        allocations += menu.Frame();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FullBoardMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyBoardMenuFrame(benchmark::State& state)
{
    Menu menu({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    long long allocations = 0;
    for (auto _ : state) {
        allocations += menu.Frame();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EmptyBoardMenuFrame)->Unit(benchmark::kMicrosecond);

// One merge of two guns of level 3, then the board is laid out again for the next round. The counters are the
// allocations of the frames of each stage.
void BM_MergeFromPressToDone(benchmark::State& state)
{
    Menu menu({3, 3, 1, 2, 4, 5, 6, 7});
    const glm::vec2 a = Menu::WindowPoint("IdleWeapon0");
    const glm::vec2 b = Menu::WindowPoint("IdleWeapon1");
    long long press = 0;
    long long drag = 0;
    long long release = 0;
    long long animation = 0;
    long long rounds = 0;
    for (auto _ : state) {
        press += menu.Pointer(engine::PointerAction::Down, a);
        // The first move of the press takes the drag start; count the moves after it.
        menu.Pointer(engine::PointerAction::Move, a + (b - a) * 0.1f);
        for (int i = 2; i <= 10; ++i) {
            drag += menu.Pointer(engine::PointerAction::Move, a + (b - a) * (static_cast<float>(i) / 10.0f));
        }
        release += menu.Pointer(engine::PointerAction::Up, b);
        // The frame that starts the flight's tweens, then the flight itself (0.3 s).
        menu.Frame();
        for (int i = 0; i < 16; ++i) {
            animation += menu.Frame();
        }
        menu.Frames(4);
        state.PauseTiming();
        game::IdleWeaponView& board = *game::GameManager::Instance().m_IdleWeaponView;
        board.Slot(0).WeaponComeIn(3);
        board.Slot(1).WeaponComeIn(3);
        menu.Frames(2);
        state.ResumeTiming();
        ++rounds;
    }
    const double n = static_cast<double>(rounds);
    state.counters["press"] = benchmark::Counter(static_cast<double>(press) / n);
    state.counters["drag/frame"] = benchmark::Counter(static_cast<double>(drag) / n / 9.0);
    state.counters["release"] = benchmark::Counter(static_cast<double>(release) / n);
    state.counters["anim/frame"] = benchmark::Counter(static_cast<double>(animation) / n / 16.0);
}
BENCHMARK(BM_MergeFromPressToDone)->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace
