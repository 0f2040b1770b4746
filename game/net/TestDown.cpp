#include "game/net/TestDown.h"

#include "engine/core/SceneManager.h"

namespace game {

TestDown::TestDown() = default;
TestDown::~TestDown() = default;

void TestDown::Reflect(engine::TypeBuilder<TestDown>& /*builder*/) {}

void TestDown::Start()
{
    engine::SceneManager::LoadScene(kLoginScene);
}

} // namespace game
