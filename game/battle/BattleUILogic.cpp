#include "game/battle/BattleUILogic.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/core/Dispatcher.h"

namespace game {

void BattleUILogic::Reflect(engine::TypeBuilder<BattleUILogic>& builder)
{
    builder.Field("m_enemyWarningPrefab", &BattleUILogic::m_enemyWarningPrefab);
}

void BattleUILogic::Start()
{
    if (const engine::Ref<engine::Transform> child = transform().Find(kReloadButton)) {
        m_btnReload = child->gameObject().GetComponentInChildren<engine::Button>();
    }
    if (m_btnReload) {
        m_btnReload->OnClick().Add([] { Dispatcher::Instance().Notify("PlayerReloadGun"); });
    }
    Dispatcher::Instance().AddObserver(ObserverOwner(this), "EnemyBorn", [](EventPayload*) {});
    Dispatcher::Instance().AddObserver(ObserverOwner(this), "GameOverShowView",
                                       [self = engine::Ref<BattleUILogic>(*this)](EventPayload*) {
                                           if (self && self->m_btnReload) {
                                               self->m_btnReload->gameObject().SetActive(false);
                                           }
                                       });
}

void BattleUILogic::OnDestroy()
{
    if (m_btnReload) {
        m_btnReload->OnClick().Clear();
    }
    Dispatcher::Instance().RemoveObserver(ObserverOwner(this), "EnemyBorn");
    Dispatcher::Instance().RemoveObserver(ObserverOwner(this), "GameOverShowView");
}

} // namespace game
