#pragma once

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "game/battle/ObjectPool.h"
#include "game/main/GameComponents.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <string>

namespace pool_test {

// A runtime and two small prefabs in memory ("Test/Coin", "Test/Label"); Resources is emptied before and
// after. The game's components are registered, as the shipped pooled prefabs hold some.
class PoolTest : public ::testing::Test
{
protected:
    PoolTest()
    {
        engine::Resources::Reset();
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::Resources::AddMemoryFile("Resources/Test/Coin.json",
                                         R"({"name": "Coin", "children": [{"name": "Text"}]})");
        engine::Resources::AddMemoryFile("Resources/Test/Label.json", R"({"name": "Label"})");
    }
    ~PoolTest() override { engine::Resources::Reset(); }

    static game::ObjectPool MakePool(const std::string& name, const std::string& prefab,
                                     int maxCount = game::ObjectPool::kDefaultMaxCount)
    {
        return game::ObjectPool(name, engine::Resources::LoadRequired<engine::Prefab>(prefab), maxCount);
    }

    testing_support::TestRuntime m_Test;
};

} // namespace pool_test
