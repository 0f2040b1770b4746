/*
 * Ties the battle to two services of the engine: the component registry, which gets each battle
 * component under its class name, and the state report, which gets a "battle" entry. The entry is
 * a function, so its figures are read when it runs, not when it is registered. It writes a JSON
 * object by hand from two sources: the figures that the battle manager keeps in a static, and the
 * kill counts of the game manager.
 */
#include "game/battle/BattleComponents.h"

#include "engine/physics/LayerMask.h"
#include "engine/platform/StateReport.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/battle/BattleFeedback.h"
#include "game/battle/BattleManager.h"
#include "game/battle/BattleTags.h"
#include "game/battle/BattleUILogic.h"
#include "game/battle/CmdComponent.h"
#include "game/battle/EnemyAIComponent.h"
#include "game/battle/EntityStateComponent.h"
#include "game/battle/HPChangeItem.h"
#include "game/battle/HealthComponent.h"
#include "game/battle/LocationComponent.h"
#include "game/battle/MoveComponentPlus.h"
#include "game/battle/PlayerControllerComponent.h"
#include "game/battle/ScreenTouch.h"
#include "game/battle/ShootComponent.h"
#include "game/battle/ShowDamageAni.h"
#include "game/battle/TimeLineManager.h"
#include "game/session/GameManager.h"

namespace game {

// The string is the key a component type is registered under, so renaming a class here means
// changing whatever refers to it by that name.
void RegisterBattleComponents()
{
    using engine::ComponentRegistry;
    engine::LayerMask::SetLayerName(kEnemyLayer, kEnemyLayerName);
    engine::LayerMask::SetLayerName(kPlayerLayer, kPlayerLayerName);
    ComponentRegistry::Register<BattleManager>("BattleManager");
    ComponentRegistry::Register<BattleUILogic>("BattleUILogic");
    ComponentRegistry::Register<TimeLineManager>("TimeLineManager");
    ComponentRegistry::Register<CmdComponent>("CmdComponent");
    ComponentRegistry::Register<MoveComponentPlus>("MoveComponentPlus");
    ComponentRegistry::Register<EnemyAIComponent>("EnemyAIComponent");
    ComponentRegistry::Register<LocationComponent>("LocationComponent");
    ComponentRegistry::Register<EntityStateComponent>("EntityStateComponent");
    ComponentRegistry::Register<HealthComponent>("HealthComponent");
    ComponentRegistry::Register<ShootComponent>("ShootComponent");
    ComponentRegistry::Register<PlayerControllerComponent>("PlayerControllerComponent");
    ComponentRegistry::Register<ScreenTouch>("ScreenTouch");
    ComponentRegistry::Register<BattleFeedback>("BattleFeedback");
    ComponentRegistry::Register<HPChangeItem>("HPChangeItem");
    ComponentRegistry::Register<ShowDamageAni>("ShowDamageAni");
}

void RegisterBattleStateFields()
{
    using engine::StateReport;
    StateReport::SetField("battle", [] {
        const std::optional<BattleFigures>& figures = BattleManager::LastFigures();
        // Before the first battle there are no figures, and the entry is a bare JSON null instead
        // of an object.
        if (!figures) {
            return std::string("null");
        }
        const GameManager& manager = GameManager::Instance();
        // Indexed by the numeric value of HardLevel, so the order and number of names must follow
        // that enum.
        const char* hardLevels[] = {"Simple", "Normal", "Hard"};
        std::string text = "{";
        // Adds one pair, with a comma before it unless the text is still just "{". The value goes
        // in as it is, so the caller quotes strings and leaves numbers and null bare.
        auto add = [&text](const std::string& key, const std::string& value) {
            text += (text.size() > 1 ? "," : "") + StateReport::Quote(key) + ":" + value;
        };
        add("level", std::to_string(figures->level));
        add("hardLevel", StateReport::Quote(hardLevels[static_cast<int>(figures->hardLevel)]));
        add("enemiesLeft", std::to_string(figures->enemiesLeft));
        add("enemyTotal", std::to_string(figures->enemyTotal));
        add("hp", std::to_string(figures->hp));
        add("kills", std::to_string(manager.killNum));
        add("headKills", std::to_string(manager.headShot));
        add("shots", std::to_string(figures->shots));
        add("hits", std::to_string(figures->hits));
        // Rounds to thousandths: 12.34567 becomes 12345.67, then 12346, then 12.346.
        add("elapsed", StateReport::Number(std::round(figures->elapsed * 1000.0) / 1000.0));
        add("outcome", figures->outcome ? StateReport::Quote(*figures->outcome) : "null");
        add("round", std::to_string(figures->round));
        add("order", std::to_string(figures->order));
        return text + "}";
    });
}

} // namespace game
