#include "game/board/PermanentView.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Dispatcher.h"
#include "game/core/EconomyArgs.h"
#include "game/core/EventName.h"
#include "game/model/ExtendTool.h"
#include "game/model/PlayerModel.h"
#include "game/model/UtilTools.h"

#include <array>
#include <string>

namespace game {

namespace {

constexpr std::string_view kUpdateGold = "UpdateGold";

// The events the bar follows.
constexpr std::array<std::string_view, 4> kObserved = {
    kUpdateGold, EventName::UI_UpdateDiamond, EventName::UI_UpdateStamina, EventName::UI_RecoverStamina};

void SetActive(const engine::Ref<engine::Text>& text, bool active)
{
    if (text && text->gameObject().ActiveSelf() != active) {
        text->gameObject().SetActive(active);
    }
}

} // namespace

void PermanentView::Reflect(engine::TypeBuilder<PermanentView>& builder)
{
    builder.Inherit<UIBase>()
        .Field("btnDiamond", &PermanentView::btnDiamond)
        .Field("btnStamina", &PermanentView::btnStamina)
        .Field("txtGold", &PermanentView::txtGold)
        .Field("txtAddGold", &PermanentView::txtAddGold)
        .Field("txtDiamond", &PermanentView::txtDiamond)
        .Field("txtStamina", &PermanentView::txtStamina)
        .Field("txtStaminaTime", &PermanentView::txtStaminaTime)
        .Field("imgCoins", &PermanentView::imgCoins);
}

void PermanentView::OnAwake()
{
    Dispatcher& bus = Dispatcher::Instance();
    const ObserverOwner owner(&gameObject());
    const engine::Ref<PermanentView> self(*this);
    bus.AddObserver(owner, kUpdateGold, [self](EventPayload* payload) { self->ShowGold(payload); });
    bus.AddObserver(owner, EventName::UI_UpdateDiamond, [self](EventPayload*) { self->ShowDiamond(); });
    bus.AddObserver(owner, EventName::UI_UpdateStamina, [self](EventPayload*) { self->ShowStamina(); });
    bus.AddObserver(owner, EventName::UI_RecoverStamina,
                    [self](EventPayload* payload) { self->ShowRecoverStamina(payload); });
}

void PermanentView::OnStart()
{
    Refresh();
}

void PermanentView::BeforOnDestroy()
{
    for (std::string_view name : kObserved) {
        Dispatcher::Instance().RemoveObserver(ObserverOwner(&gameObject()), name);
    }
}

void PermanentView::Refresh()
{
    GoldArgs gold;
    gold.GoldNum = PlayerModel::Instance().Gold();
    ShowGold(&gold);
    ShowDiamond();
    ShowStamina();
    if (txtAddGold && !PlayerModel::Instance().Out_Gold.empty()) {
        txtAddGold->SetText(PlayerModel::Instance().Out_Gold);
    }
}

void PermanentView::ShowGold(EventPayload* payload)
{
    if (txtGold) {
        txtGold->SetText(ExtendTool::GetFormatCoin(PayloadCast<GoldArgs>(payload).GoldNum, 1));
    }
}

void PermanentView::ShowDiamond()
{
    if (txtDiamond) {
        txtDiamond->SetText(std::to_string(PlayerModel::Instance().Diamond()));
    }
}

void PermanentView::ShowStamina()
{
    const std::int32_t stamina = PlayerModel::Instance().Stamina();
    if (txtStamina) {
        txtStamina->SetText(std::to_string(stamina));
    }
    // The countdown and the count share the pill: only one of them shows.
    SetActive(txtStamina, stamina != 0);
    SetActive(txtStaminaTime, stamina == 0);
}

void PermanentView::ShowRecoverStamina(EventPayload* payload)
{
    const auto& seconds = PayloadCast<Dispatcher::Param>(payload);
    const std::int32_t stamina = PlayerModel::Instance().Stamina();
    if (txtStamina) {
        txtStamina->SetText(std::to_string(stamina));
    }
    SetActive(txtStamina, stamina != 0);
    SetActive(txtStaminaTime, stamina == 0);
    if (stamina == 0 && txtStaminaTime) {
        txtStaminaTime->SetText(UtilTools::ToSecond(seconds.intValue));
    }
}

} // namespace game
