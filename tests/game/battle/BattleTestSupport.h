#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/3d/Camera.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EnemyAIComponent.h"
#include "game/battle/EntityStateComponent.h"
#include "game/battle/HealthComponent.h"
#include "game/battle/PlayerControllerComponent.h"
#include "game/battle/ShootComponent.h"
#include "game/core/Dispatcher.h"
#include "game/main/SceneTestSupport.h"

#include <string>
#include <vector>

namespace battle_test {

// A small map for level 10001 (map "001"): a floor, one wall across the lane at z = 6 on the left half
// (x < 0), and the path points of `points` ("1_1 0 0 0; 2_1 2 0 12 ..." as name and position).
inline std::string SmallMap(const std::vector<std::pair<std::string, glm::vec3>>& points)
{
    std::string children;
    for (const auto& [name, p] : points) {
        children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + name +
                    R"(", "transform": {"position": [)" + std::to_string(p.x) + "," + std::to_string(p.y) +
                    "," + std::to_string(p.z) + "]}}";
    }
    return R"({"name": "Map001", "children": [
        {"name": "Floor", "transform": {"position": [0, -0.5, 0], "scale": [40, 1, 80]},
         "components": [{"type": "BoxCollider"}]},
        {"name": "Wall", "transform": {"position": [-3, 1.5, 6], "scale": [5, 3, 0.5]},
         "components": [{"type": "BoxCollider"}]},
        {"name": "Props", "children": [{"name": "MapPathPoint", "children": [)" +
           children + "]}]}]}";
}

// One script row: a level's turn (round, order), its actor and path.
struct Row
{
    int round;
    int order;
    std::string actor;
    int path;
};

// The rows as table text, numbered from `firstId`.
inline std::string Script(const std::vector<Row>& rows, const std::string& level = "10001", int firstId = 1)
{
    std::string text;
    int id = firstId - 1;
    for (const Row& row : rows) {
        ++id;
        text += "[" + std::to_string(id) + "]\nID=\"" + std::to_string(id) + "\"\nLevelID=\"" + level +
                "\"\nRound=" + std::to_string(row.round) + "\nOrder=" + std::to_string(row.order) +
                "\nActorID=\"" + row.actor + "\"\nPathID=" + std::to_string(row.path) + "\n\n";
    }
    return text;
}

// The real battle scene over a fresh store, with the map and the script of level 10001 replaced by small
// ones held in memory.
class BattleWorld
{
public:
    BattleWorld(const std::vector<std::pair<std::string, glm::vec3>>& points, const std::vector<Row>& rows)
    {
        engine::Resources::AddMemoryFile("Resources/Maps/Map001.json", SmallMap(points));
        engine::Resources::AddMemoryFile("Datas/QZLevelData.txt", Script(rows));
    }

    scene_test::SceneWorld& World() { return m_World; }
    testing_support::TestRuntime& Test() { return m_World.Test(); }

    // Loads the battle scene and runs until the timeline has started its first turn.
    void Load()
    {
        m_World.Load("BattleScene");
        m_World.Test().RunFor(0.3);
    }

    static engine::Ref<game::BattleManager> Battle() { return game::BattleManager::GetInstance(); }
    static engine::Ref<engine::GameObject> Player() { return Battle() ? Battle()->GetPlayer() : nullptr; }

    // The living enemies in the enemy layer, in spawn order.
    static std::vector<engine::Ref<engine::GameObject>> Enemies()
    {
        std::vector<engine::Ref<engine::GameObject>> found;
        engine::Ref<engine::GameObject> layer = engine::GameObject::Find("EnemyLayer");
        if (!layer) {
            return found;
        }
        for (int i = 0; i < layer->transform().ChildCount(); ++i) {
            engine::GameObject& enemy = layer->transform().GetChild(i).gameObject();
            auto health = enemy.GetComponent<game::HealthComponent>();
            if (health && !health->IsDead()) {
                found.emplace_back(enemy);
            }
        }
        return found;
    }

    static void Kill(const engine::Ref<engine::GameObject>& actor)
    {
        auto health = actor->GetComponent<game::HealthComponent>();
        health->Hurt(false, health->EntityState()->GetHp() + 5);
    }

private:
    // It resets Resources when it is made, so the memory files are added after it.
    scene_test::SceneWorld m_World;
};

// The player at the origin facing +z, one enemy standing still at `enemyAt`.
class Duel
{
public:
    explicit Duel(glm::vec3 enemyAt = {0, 0, 8})
        : battle({{"1_1", {0, 0, 0}}, {"2_1", enemyAt}}, {{1, 1, "player", 1}, {1, 1, "1001", 2}})
    {
        battle.Load();
        // The guns start cooled down as after a pull.
        battle.Test().RunFor(1.5);
        enemy = BattleWorld::Enemies().at(0);
        enemy->GetComponent<game::EnemyAIComponent>()->SetEnabled(false);
        player = BattleWorld::Player();
        gun = player->GetComponent<game::ShootComponent>();
        enemyGun = enemy->GetComponent<game::ShootComponent>();
    }

    game::EntityStateComponent& State(const engine::Ref<engine::GameObject>& actor)
    {
        return *actor->GetComponent<game::EntityStateComponent>();
    }

    void AimAt(float height)
    {
        engine::Ref<engine::Camera> camera =
            player->GetComponent<game::PlayerControllerComponent>()->GetCamera();
        camera->transform().LookAt(enemy->transform().Position() + glm::vec3(0, height, 0));
    }

    BattleWorld battle;
    engine::Ref<engine::GameObject> enemy;
    engine::Ref<engine::GameObject> player;
    engine::Ref<game::ShootComponent> gun;
    engine::Ref<game::ShootComponent> enemyGun;
};

} // namespace battle_test
