// The cost of reading the shipped tables: every model and the battle set-up read theirs whole when they are
// created, on the main thread, so all nine together should stay within a few milliseconds (a frame's share of
// a scene load). Run from the source tree's assets.
#include "engine/assets/Resources.h"
#include "game/config/ActorData.h"
#include "game/config/BaseData.h"
#include "game/config/DefaultConfig.h"
#include "game/config/GunData.h"
#include "game/config/LevelConfigData.h"
#include "game/config/ProductData.h"
#include "game/config/QZLevelData.h"
#include "game/config/TaskConfig.h"
#include "game/config/WeaponData.h"
#include "game/config/ZhuanPanConfig.h"

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 9> kTables = {
    game::DefaultConfig::kFileName, game::WeaponData::kFileName,      game::GunData::kFileName,
    game::ActorData::kFileName,     game::LevelConfigData::kFileName, game::QZLevelData::kFileName,
    game::ProductData::kFileName,   game::TaskConfig::kFileName,      game::ZhuanPanConfig::kFileName,
};

void UseShippedAssets()
{
    engine::Resources::Reset();
    engine::Resources::SetRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "assets");
}

// Every table class built from its file, as the game builds them: read from disk and parsed.
void BM_LoadAllShippedTables(benchmark::State& state)
{
    UseShippedAssets();
    for (auto _ : state) {
        game::DefaultConfig defaults;
        game::WeaponData weapons;
        game::GunData guns;
        game::ActorData actors;
        game::LevelConfigData levels;
        game::QZLevelData script;
        game::ProductData products;
        game::TaskConfig tasks;
        game::ZhuanPanConfig slots;
        benchmark::DoNotOptimize(defaults.GetDataNum() + weapons.GetDataNum() + guns.GetDataNum() +
                                 actors.GetDataNum() + levels.GetDataNum() + script.GetDataNum() +
                                 products.GetDataNum() + tasks.GetDataNum() + slots.GetDataNum());
    }
    engine::Resources::Reset();
}
BENCHMARK(BM_LoadAllShippedTables)->Unit(benchmark::kMicrosecond);

// The parse alone, of texts already in memory.
void BM_ParseAllShippedTables(benchmark::State& state)
{
    UseShippedAssets();
    std::array<std::string, kTables.size()> texts;
    for (std::size_t i = 0; i < kTables.size(); ++i) {
        texts[i] = *engine::Resources::ReadAssetFile(game::BaseData::GetDataFilePath(kTables[i]));
    }
    game::BaseData table;
    for (auto _ : state) {
        for (std::size_t i = 0; i < kTables.size(); ++i) {
            table.InitDataFromText(kTables[i], texts[i]);
            benchmark::DoNotOptimize(table.GetDataNum());
        }
    }
    engine::Resources::Reset();
}
BENCHMARK(BM_ParseAllShippedTables)->Unit(benchmark::kMicrosecond);

// Reading every cell of the level script through its accessors, as the timeline does at a level's start.
void BM_ReadLevelScript(benchmark::State& state)
{
    UseShippedAssets();
    game::QZLevelData script;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 1; i <= script.GetDataNum(); ++i) {
            sum += script.GetRound(i) + script.GetOrder(i) + script.GetPathID(i);
            sum += static_cast<int>(script.GetLevelID(i).size() + script.GetActorID(i).size());
        }
        benchmark::DoNotOptimize(sum);
    }
    engine::Resources::Reset();
}
BENCHMARK(BM_ReadLevelScript)->Unit(benchmark::kMicrosecond);

} // namespace
