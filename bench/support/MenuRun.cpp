/*
 * Brings the main menu to a settled state, then steps it one fixed frame at a time while counting
 * heap allocations. The constructor prepares the global services and game models before the scene
 * loads, so the menu starts from them. Measuring builds on single frames, each the difference of a
 * program-wide counter.
 */
#include "MenuRun.h"

#include "AllocationCounter.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Input.h"
#include "engine/core/RealClock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/system/Screen.h"
#include "game/main/GameComponents.h"
#include "game/model/PlayerModel.h"
#include "game/model/WeaponModel.h"

#include <climits>
#include <cstdlib>

namespace bench {
namespace {

constexpr double kStep = 1.0 / 60.0;

void LayOutBoard(const std::vector<std::int32_t>& board)
{
    game::WeaponModel& weapons = game::WeaponModel::Instance();
    // The position in the board is the slot and the value is the gun id, so {3, 5} puts gun 3 in
    // slot 0 and gun 5 in slot 1.
    for (std::size_t i = 0; i < board.size(); ++i) {
        weapons.SetIdleWeaponID(static_cast<std::int32_t>(i), board[i]);
    }
    for (std::int32_t id = 2; id <= 12; ++id) {
        weapons.UnlockedCar(id);
    }
}

} // namespace

MenuRun::MenuRun(const std::vector<std::int32_t>& board)
{
    // The store returned by Install is dropped, so the in-memory one stays installed after this
    // object is gone.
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
    // The audio advances at the end of each frame as the platforms make it do, so a merge's sound ends and
    // its player is reused instead of the sound manager adding one per merge.
    m_Runtime->PhaseHooks(engine::FramePhase::Render)
        .Add([] { engine::Audio::Backend().Update(static_cast<float>(kStep)); }, INT_MAX);
    engine::SceneLoader::Install(*m_Runtime);
    // The models write to the installed preferences, so this has to follow the store swap and
    // precede the scene load.
    game::PlayerModel& player = game::PlayerModel::Instance();
    player.SetGuideHechengBtn(true);
    player.SetGuideHecheng(true);
    player.SetGuideHechengBtn_Second(true);
    player.SetGuideHecheng_Second(true);
    if (!board.empty()) {
        LayOutBoard(board);
    }
    engine::SceneManager::LoadScene("MainMenu");
    Frames(600);
}

void MenuRun::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        m_Runtime->Frame(kStep);
    }
}

// Frees are not subtracted: a frame that allocates 12 blocks and releases them all still returns
// 12.
long long MenuRun::Frame()
{
    const long long before = AllocationCount();
    m_Runtime->Frame(kStep);
    return AllocationCount() - before;
}

void MenuRun::MeasureFrames(benchmark::State& state)
{
    TraceAllocations(TraceCountAsked());
    long long allocations = 0;
    for (auto _ : state) {
        allocations += Frame();
    }
    // Tracing stops before the counter is stored, so the report's own allocations print no stacks.
    TraceAllocations(0);
    // Dividing as doubles keeps rare allocations visible: 30 over 600 frames gives 0.05, not 0.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

} // namespace bench
