#include "game/board/BoardComponents.h"

#include "engine/platform/StateReport.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/board/AddGoldAnimation.h"
#include "game/board/BlinkAnimation.h"
#include "game/board/CoinAni.h"
#include "game/board/IdleWeapon.h"
#include "game/board/IdleWeaponView.h"
#include "game/board/PermanentView.h"
#include "game/board/ReminderWindow.h"
#include "game/board/WindowsView.h"
#include "game/model/PlayerModel.h"
#include "game/session/GameManager.h"

#include <string>

namespace game {

void RegisterBoardComponents()
{
    engine::ComponentRegistry::Register<PermanentView>("PermanentView");
    engine::ComponentRegistry::Register<IdleWeaponView>("IdleWeaponView");
    engine::ComponentRegistry::Register<IdleWeapon>("IdleWeapon");
    engine::ComponentRegistry::Register<AddGoldAnimation>("AddGoldAnimation");
    engine::ComponentRegistry::Register<BlinkAnimation>("BlinkAnimation");
    engine::ComponentRegistry::Register<CoinAni>("CoinAni");
    engine::ComponentRegistry::Register<ReminderWindow>("ReminderWindow");
    engine::ComponentRegistry::Register<WindowsView>("WindowsView");
}

void RegisterBoardStateFields()
{
    using engine::StateReport;
    StateReport::SetField("earnings", [] {
        const GameManager* manager = GameManager::HasInstance() ? &GameManager::Instance() : nullptr;
        return StateReport::Quote(manager != nullptr ? manager->glod_second.ToString() : std::string("0"));
    });
    StateReport::SetField("boostSeconds",
                          [] { return std::to_string(PlayerModel::Instance().AcceleratedTime()); });
    StateReport::SetField("boostMultiplier",
                          [] { return std::to_string(PlayerModel::Instance().AcceleratedRewardNun()); });
    StateReport::SetField("giftBoxes", [] { return std::to_string(PlayerModel::Instance().GiftBoxNum()); });
    StateReport::SetField("tutorial", [] {
        const PlayerModel& player = PlayerModel::Instance();
        auto flag = [](bool value) {
            return std::string(value ? "true" : "false");
        };
        return "{\"guideHechengBtn\":" + flag(player.GuideHechengBtn()) +
               ",\"guideHecheng\":" + flag(player.GuideHecheng()) +
               ",\"guideHechengBtnSecond\":" + flag(player.GuideHechengBtn_Second()) +
               ",\"guideHechengSecond\":" + flag(player.GuideHecheng_Second()) +
               ",\"guideGetFreeBox\":" + flag(player.GuideGetFreeBox()) + "}";
    });
}

} // namespace game
