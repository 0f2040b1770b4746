#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqliteStore.h"
#include "game/config/Const.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventPayload.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/SetModel.h"
#include "game/model/TaskModel.h"
#include "game/model/UserModel.h"
#include "game/model/WeaponModel.h"
#include "game/model/WeaponModelTestSupport.h"
#include "support/TestRuntime.h"

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace player_testing {

// Forgets every model, so the next use of each builds it afresh from the current store.
inline void ResetModels()
{
    game::PlayerModel::ResetInstanceForTests();
    game::UserModel::ResetInstanceForTests();
    game::SetModel::ResetInstanceForTests();
    game::WeaponModel::ResetInstanceForTests();
    game::LevelModel::ResetInstanceForTests();
    game::TaskModel::ResetInstanceForTests();
}

// Levels 10001 upward; level n offers gun n + 1 for a try.
inline std::string LevelTableText(int count)
{
    std::string text;
    for (int n = 0; n < count; ++n) {
        const std::string id = std::to_string(10001 + n);
        text += "[" + id + "]\nLevelID=\"" + id + "\"\nMapID=\"Map" + std::to_string(n + 1) +
                "\"\nEnemyHP=100\nRecommend=1\nTryGun=" + std::to_string(n + 2) + "\nIsBoss=0\n";
    }
    return text;
}

// The daily tasks: on the first day kill 10 (task 0), win once (1), gain 10 diamonds (2); tasks 3 to 5 for
// the second day, and pools to draw from on later days.
inline std::string TaskTableText()
{
    std::string text;
    const int types[] = {0, 1, 6, 3, 5, 7, 7, 3, 2, 2, 2, 2};
    for (int id = 0; id < 12; ++id) {
        const std::string n = std::to_string(id);
        text += "[" + n + "]\nID=" + n + "\nTaskDes=\"task " + n + "\"\nTaskAdOrNo=" + (id >= 8 ? "1" : "0") +
                "\nTaskType=" + std::to_string(types[id]) + "\nCompletedNum=10\nRewardType=1\nRewardNum=5\n";
    }
    return text;
}

// The world of a model test: a test runtime whose local wall clock reads 2024-05-01 12:00:00, an empty
// in-memory store, the built-in defaults, small tables (40 guns, 20 levels, the tasks above) and no model
// built yet. A test that reopens a store file declares
// its temp folder before the world, so the file outlives the store.
class ModelWorld
{
public:
    ModelWorld() : m_Previous(engine::PlayerPrefs::Install(std::make_unique<engine::MemoryStore>()))
    {
        m_Test.WallClock().SetLocal(engine::DateTime(2024, 5, 1, 12, 0, 0));
        engine::Resources::Reset();
        engine::Resources::AddMemoryFile("Datas/WeaponData.txt", model_testing::WeaponTableText(40));
        engine::Resources::AddMemoryFile("Datas/LevelConfigData.txt", LevelTableText(20));
        engine::Resources::AddMemoryFile("Datas/TaskConfig.txt", TaskTableText());
        game::Const::ResetToBuiltIn();
        ResetModels();
        game::Dispatcher::ResetInstanceForTests();
    }
    ~ModelWorld()
    {
        ResetModels();
        game::Dispatcher::ResetInstanceForTests();
        engine::Resources::Reset();
        engine::PlayerPrefs::Install(std::move(m_Previous));
    }
    ModelWorld(const ModelWorld&) = delete;
    ModelWorld& operator=(const ModelWorld&) = delete;

    testing_support::TestRuntime& Test() { return m_Test; }
    engine::ManualWallClock& Clock() { return m_Test.WallClock(); }
    engine::DateTime Now() const { return engine::DateTime::Now(); }

    // Ends every model as a closed game would and builds them again on their next use (the bus and its
    // registrations stay).
    void Restart() { ResetModels(); }
    // The same, and the store file at `path` is closed (if it was open) and opened again.
    void RestartOnStoreFile(const std::filesystem::path& path)
    {
        ResetModels();
        engine::PlayerPrefs::Install(nullptr);
        engine::PlayerPrefs::Install(std::make_unique<engine::SqliteStore>(path));
    }

private:
    std::unique_ptr<engine::KeyValueStore> m_Previous;
    testing_support::TestRuntime m_Test;
};

// Records the bus events it watches, in order, with a copy of each payload of the class it was told.
class EventLog
{
public:
    EventLog() = default;
    ~EventLog()
    {
        for (const std::string& name : m_Watched) {
            game::Dispatcher::Instance().RemoveObserver(game::ObserverOwner(this), name);
        }
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Watches `name`; with a payload class, each event's payload must be one and is copied.
    template <class Payload = void> void Watch(std::string_view name)
    {
        m_Watched.emplace_back(name);
        game::Dispatcher::Instance().AddObserver(
            game::ObserverOwner(this), name, [this, event = std::string(name)](game::EventPayload* payload) {
                std::any copy;
                if constexpr (!std::is_void_v<Payload>) {
                    copy = game::PayloadCast<Payload>(payload);
                }
                m_Events.emplace_back(event, std::move(copy));
            });
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& event : m_Events) {
            names.push_back(event.first);
        }
        return names;
    }

    template <class Payload> std::vector<Payload> Payloads(std::string_view name) const
    {
        std::vector<Payload> payloads;
        for (const auto& [event, payload] : m_Events) {
            if (event == name) {
                payloads.push_back(std::any_cast<Payload>(payload));
            }
        }
        return payloads;
    }

    std::size_t Count(std::string_view name) const
    {
        std::size_t count = 0;
        for (const auto& event : m_Events) {
            count += event.first == name ? 1 : 0;
        }
        return count;
    }

    void Clear() { m_Events.clear(); }

private:
    std::vector<std::string> m_Watched;
    std::vector<std::pair<std::string, std::any>> m_Events;
};

} // namespace player_testing
