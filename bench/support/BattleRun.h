#pragma once

#include "engine/core/Runtime.h"
#include "engine/storage/KeyValueStore.h"

#include <memory>
#include <string>

// The battle scene of map 001 with twelve enemies in one turn, headless on a manual clock, run for its
// first second; the player outlasts any run of a benchmark.
namespace bench {

constexpr double kBattleStep = 1.0 / 60.0;
constexpr int kBattleEnemies = 12;

// The player at the start of map 001, twelve enemies in one turn on the paths of its first two waves.
std::string TwelveEnemyScript();

struct BattleRun
{
    BattleRun();
    ~BattleRun();
    BattleRun(const BattleRun&) = delete;
    BattleRun& operator=(const BattleRun&) = delete;

    std::unique_ptr<engine::KeyValueStore> previous;
    std::unique_ptr<engine::Runtime> runtime;
};

} // namespace bench
