/*
 * Builds a battle that advances in fixed time steps from a generated level table. Preferences,
 * component classes and that table are put in place before the scene loads, because the battle
 * reads them while it is being set up. Teardown then hands back the preference store that was
 * displaced.
 */
#include "BattleRun.h"

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/RealClock.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EntityStateComponent.h"
#include "game/main/GameComponents.h"

namespace bench {

std::string TwelveEnemyScript()
{
    std::string text = "[1]\nID=\"1\"\nLevelID=\"10001\"\nRound=1\nOrder=1\nActorID=\"player\"\nPathID=1\n\n";
    const int paths[kBattleEnemies] = {11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26};
    for (int i = 0; i < kBattleEnemies; ++i) {
        // Section 1 is the player, so enemies start at 2: i = 0 gives section 2 with actor 1002 on
        // path 11, and i = 1 gives section 3 with actor 1001 on path 12.
        const std::string id = std::to_string(i + 2);
        text += "[" + id + "]\nID=\"" + id + "\"\nLevelID=\"10001\"\nRound=1\nOrder=1\nActorID=\"" +
                (i % 3 == 0 ? "1002" : "1001") + "\"\nPathID=" + std::to_string(paths[i]) + "\n\n";
    }
    return text;
}

// Install returns the store it replaces, which is held here until the destructor puts it back.
BattleRun::BattleRun() : previous(engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>()))
{
    engine::RegisterEngineComponents();
    game::RegisterGameComponents();
    engine::Resources::Reset();
    engine::Resources::SetRoot(MF_BENCH_ASSETS_DIR);
    engine::Resources::AddMemoryFile("Datas/QZLevelData.txt", TwelveEnemyScript());
    runtime = std::make_unique<engine::Runtime>();
    runtime->SetRealClock(std::make_unique<engine::ManualRealClock>());
    // The audio advances at the end of each frame as the platforms make it do, so sounds end and their
    // players are reused instead of piling up.
    runtime->PhaseHooks(engine::FramePhase::Render).Add([] { engine::Audio::Backend().Update(kBattleStep); });
    engine::SceneLoader::Install(*runtime);
    runtime->LoadScene("BattleScene");
    for (int i = 0; i < 60; ++i) {
        runtime->Frame(kBattleStep);
    }
    if (auto battle = game::BattleManager::GetInstance()) {
        battle->GetPlayer()->GetComponent<game::EntityStateComponent>()->InitData(1 << 30, 12);
    }
}

BattleRun::~BattleRun()
{
    // The runtime goes first, while the resources and the in-memory store its objects used are
    // still in place.
    runtime.reset();
    engine::Resources::Reset();
    engine::PlayerPrefs::Install(std::move(previous));
}

} // namespace bench
