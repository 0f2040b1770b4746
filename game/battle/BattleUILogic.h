#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Button;
class Prefab;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

// The battle UI's reload button: a press asks the player's gun to reload ("PlayerReloadGun"). The button
// leaves when the battle ends, so it does not show through the result screen.
class BattleUILogic final : public engine::Component
{
public:
    static constexpr const char* kReloadButton = "RoloadButton";

    BattleUILogic() = default;

    static void Reflect(engine::TypeBuilder<BattleUILogic>& builder);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const engine::Prefab> m_enemyWarningPrefab;
    engine::Ref<engine::Button> m_btnReload;
};

} // namespace game
