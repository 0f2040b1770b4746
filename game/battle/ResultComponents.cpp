#include "game/battle/ResultComponents.h"

#include "engine/platform/StateReport.h"
#include "engine/reflect/ComponentRegistry.h"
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

void AddPair(std::string& text, const char* key, const std::string& value)
{
    if (text.size() > 1) {
        text += ',';
    }
    text += engine::StateReport::Quote(key);
    text += ':';
    text += value;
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
        std::string text = "{";
        AddPair(text, "isWin", Flag(view->Result().isWin));
        AddPair(text, "bonus", StateReport::Quote(bonuses[static_cast<int>(view->OfferedBonus())]));
        AddPair(text, "tryOffered", Flag(view->TryOffered()));
        AddPair(text, "tryOffersToday", std::to_string(PlayerModel::Instance().ShowTryWeaponNum()));
        text += '}';
        return text;
    });
}

} // namespace game
