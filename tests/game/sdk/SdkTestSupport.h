#pragma once

#include "engine/core/GameObject.h"
#include "engine/system/Settings.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventName.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/sdk/PlatformBridge.h"
#include "game/sdk/SDKBridge.h"
#include "game/sdk/SDKMgr.h"
#include "game/sdk/ScriptedBridge.h"
#include "support/RecordingSystemServices.h"
#include "support/TestSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace sdk_testing {

// The world of a facade test: the model world (test runtime, empty store, fresh models and bus), the settings
// given as JSON text, the facade's statics at their start-up values and, unless `Desktop` is asked for, a
// scripted phone as the platform. The browser launcher only records the commands it is handed.
class SdkWorld
{
public:
    enum class Platform
    {
        Phone,
        Desktop
    };

    explicit SdkWorld(Platform platform = Platform::Phone, const std::string& settingsJson = "{}")
    {
        testing_support::InstallSettings(settingsJson);
        game::SDKMgr::ResetForTests();
        if (platform == Platform::Phone) {
            auto bridge = std::make_unique<game::ScriptedBridge>();
            m_Bridge = bridge.get();
            m_Previous = game::SDKBridge::Install(std::move(bridge));
        } else {
            m_Previous = game::SDKBridge::Install(nullptr);
        }
        auto system = std::make_unique<testing_support::RecordingSystemServices>();
        m_System = system.get();
        m_PreviousSystem = engine::SystemServices::Install(std::move(system));
    }
    ~SdkWorld()
    {
        engine::SystemServices::Install(std::move(m_PreviousSystem));
        game::SDKBridge::Install(std::move(m_Previous));
        game::SDKMgr::ResetForTests();
        engine::Settings::Install(std::make_unique<engine::Settings>());
    }
    SdkWorld(const SdkWorld&) = delete;
    SdkWorld& operator=(const SdkWorld&) = delete;

    player_testing::ModelWorld& Models() { return m_Models; }
    testing_support::TestRuntime& Test() { return m_Models.Test(); }
    // The scripted phone (only for Platform::Phone).
    game::ScriptedBridge& Phone() { return *m_Bridge; }
    // The addresses handed to the browser, in order.
    const std::vector<std::string>& Opened() const { return m_System->Opened; }

    // The facade's component on a root object, as the login scene places it.
    game::SDKMgr& AddFacade() { return engine::GameObject::Create("SDKMgr").AddComponent<game::SDKMgr>(); }

private:
    player_testing::ModelWorld m_Models;
    game::ScriptedBridge* m_Bridge = nullptr;
    std::unique_ptr<game::PlatformBridge> m_Previous;
    testing_support::RecordingSystemServices* m_System = nullptr;
    std::unique_ptr<engine::SystemServices> m_PreviousSystem;
};

} // namespace sdk_testing
