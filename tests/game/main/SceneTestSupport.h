#pragma once

#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/system/Reachability.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "game/battle/PoolManager.h"
#include "game/config/Const.h"
#include "game/core/Dispatcher.h"
#include "game/main/GameComponents.h"
#include "game/main/Loading.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/sdk/SDKMgr.h"
#include "support/Paths.h"
#include "support/TestRuntime.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace scene_test {

// The game's real scenes and prefabs over an empty in-memory store, with fresh models, bus, SDK state and
// loading-picture index, the local clock at 2024-05-01 12:00:00 and Input fed each frame. Scenes are loaded
// by name as the program does.
class SceneWorld
{
public:
    SceneWorld() : m_Previous(engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>()))
    {
        engine::Input::Reset();
        engine::Screen::SetSize(1080, 1920);
        engine::Reachability::SetOffline(false);
        engine::RegisterEngineComponents();
        game::RegisterGameComponents();
        engine::Resources::Reset();
        engine::Resources::SetRoot(testing_support::AssetsDir());
        game::Const::ResetToBuiltIn();
        player_testing::ResetModels();
        game::PoolManager::ResetInstanceForTests();
        game::Dispatcher::ResetInstanceForTests();
        game::SDKMgr::ResetForTests();
        game::Loading::SetIndex(0);
        m_Test = std::make_unique<testing_support::TestRuntime>();
        m_Test->WallClock().SetLocal(engine::DateTime(2024, 5, 1, 12, 0, 0));
        m_Test->Runtime()
            .PhaseHooks(engine::FramePhase::Input)
            .Add([] { engine::Input::BeginFrame(); }, INT_MIN);
        engine::SceneLoader::Install(m_Test->Runtime());
    }
    ~SceneWorld()
    {
        // The objects go first, while the store and the models they write to are still there.
        m_Test.reset();
        player_testing::ResetModels();
        game::PoolManager::ResetInstanceForTests();
        game::Dispatcher::ResetInstanceForTests();
        game::SDKMgr::ResetForTests();
        game::Const::ResetToBuiltIn();
        engine::Reachability::SetOffline(false);
        engine::Resources::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(540, 960);
        engine::PlayerPrefs::Install(std::move(m_Previous));
    }
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    testing_support::TestRuntime& Test() { return *m_Test; }

    // Loads the scene and runs the frame that builds it, the one that starts it and the one that starts the
    // windows it opened.
    void Load(const std::string& name)
    {
        engine::SceneManager::LoadScene(name);
        m_Test->RunFrames(3);
    }

    static std::string ActiveScene() { return engine::SceneManager::ActiveScene().Name(); }

    // Presses the button on the first active object of that name (or path), then lets a press animation end.
    void Press(const std::string& name)
    {
        engine::Ref<engine::GameObject> object = engine::GameObject::Find(name);
        ASSERT_TRUE(object) << "no object " << name;
        engine::Ref<engine::Button> button = object->GetComponent<engine::Button>();
        ASSERT_TRUE(button) << name << " has no Button";
        button->Press();
        m_Test->RunFor(0.25);
    }

private:
    std::unique_ptr<engine::KeyValueStore> m_Previous;
    std::unique_ptr<testing_support::TestRuntime> m_Test;
};

} // namespace scene_test
