#include "game/battle/ResultComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/StateReport.h"
#include "game/battle/BezierDrawLine.h"
#include "game/battle/DieOfCamerAni.h"
#include "game/battle/GameView.h"
#include "game/battle/HideGameObject.h"
#include "game/battle/LocationIndicator.h"
#include "game/battle/OverView.h"
#include "game/battle/ReloadingAni.h"
#include "game/battle/Rotate.h"
#include "game/model/PlayerModel.h"

namespace game {

void RegisterResultComponents()
{
    engine::ComponentRegistry::Register<GameView>("GameView");
    engine::ComponentRegistry::Register<LocationIndicator>("LocationIndicator");
    engine::ComponentRegistry::Register<DieOfCamerAni>("DieOfCamerAni");
    engine::ComponentRegistry::Register<ReloadingAni>("ReloadingAni");
    engine::ComponentRegistry::Register<Rotate>("Rotate");
    engine::ComponentRegistry::Register<HideGameObject>("HideGameObject");
    engine::ComponentRegistry::Register<OverView>("OverView");
    engine::ComponentRegistry::Register<BezierDrawLine>("BezierDrawLine");
}

namespace {

std::string Flag(bool value)
{
    return value ? "true" : "false";
}

} // namespace

void RegisterResultStateFields()
{
    using engine::StateReport;
    StateReport::SetField("result", [] {
        const engine::Ref<OverView> view = engine::Object::FindObjectOfType<OverView>();
        if (!view) {
            return std::string("null");
        }
        const char* bonuses[] = {"none", "video", "social"};
        return "{" + StateReport::Quote("isWin") + ":" + Flag(view->Result().isWin) + "," +
               StateReport::Quote("bonus") + ":" + StateReport::Quote(bonuses[static_cast<int>(view->OfferedBonus())]) +
               "," + StateReport::Quote("tryOffered") + ":" + Flag(view->TryOffered()) + "," +
               StateReport::Quote("tryOffersToday") + ":" +
               std::to_string(PlayerModel::Instance().ShowTryWeaponNum()) + "}";
    });
    StateReport::SetField("safebox", [] {
        const Safebox& box = PlayerModel::Instance().Safebox();
        return "{" + StateReport::Quote("locked") + ":" + Flag(box.Locked()) + "," + StateReport::Quote("diamond") +
               ":" + std::to_string(box.Diamond()) + "," + StateReport::Quote("stage") + ":" +
               std::to_string(box.SafeBoxTYPE()) + "}";
    });
}

} // namespace game
