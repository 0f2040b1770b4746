#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/IdleWeaponView.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/core/GameManager.h"
#include "game/model/PlayerModel.h"
#include "game/model/PlayerModelTestSupport.h"
#include "game/model/WeaponModel.h"
#include "game/pages/PagesTestSupport.h"

#include <string>
#include <vector>

namespace gun_windows_testing {

// The world of the gun windows: the pages' world (models on an empty store over a 40-gun table, the desktop
// SDK facade, the window manager's layers and the shipped window resources), guns 1..`unlocked` unlocked,
// a stand-in board that counts as loaded (its slots are the weapon model's), and the bus events the windows
// send recorded.
class GunWorld : public pages_testing::PagesWorld
{
public:
    explicit GunWorld(int unlocked = 10)
    {
        game::WeaponModel& weapons = game::WeaponModel::Instance();
        for (int id = 1; id <= unlocked; ++id) {
            weapons.UnlockedCar(id);
        }
        weapons.UpdateWeaponShopType();
        m_Events.Watch<game::Dispatcher::Param>(game::EventName::UI_ShopBuyWeapon);
        m_Events.Watch<game::DiamondLogArgs>(game::EventName::DiamondLog);
        m_Events.Watch<game::VideoLogArgs>(game::EventName::VideoLog);
        m_Events.Watch("UpdateCurretnWeapon");
    }

    // A board object, so the shop sees a loaded board.
    void LoadBoard()
    {
        engine::GameObject& board = engine::GameObject::Create<engine::RectTransform>("Board");
        game::GameManager::Instance().m_IdleWeaponView = board.AddComponent<game::IdleWeaponView>();
    }
    void FillBoard(int gun = 1)
    {
        for (int slot = 0; slot < game::WeaponModel::kBoardSlots; ++slot) {
            game::WeaponModel::Instance().SetIdleWeaponID(slot, gun);
        }
    }

    player_testing::EventLog& Events() { return m_Events; }
    std::vector<int> Bought() const
    {
        std::vector<int> ids;
        for (const auto& param : m_Events.Payloads<game::Dispatcher::Param>(game::EventName::UI_ShopBuyWeapon)) {
            ids.push_back(param.intValue);
        }
        return ids;
    }

    // Active, and not faded out by a canvas group of its own.
    static bool Shown(const engine::Component* component)
    {
        if (!component || !component->gameObject().ActiveInHierarchy()) {
            return false;
        }
        const auto group = component->gameObject().GetComponent<engine::CanvasGroup>();
        return !group || group->Alpha() > 0.0f;
    }

private:
    player_testing::EventLog m_Events;
};

} // namespace gun_windows_testing
