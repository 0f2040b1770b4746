#include "game/board/PermanentView.h"

#include "engine/assets/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/CoinAni.h"
#include "game/core/Dispatcher.h"
#include "game/model/ExtendTool.h"
#include "game/model/PlayerModel.h"
#include "game/model/SoundManager.h"
#include "game/sdk/SDKMgr.h"

#include <array>
#include <string>

namespace game {

namespace {

// The events the bar follows.
constexpr std::array<std::string_view, 7> kObserved = {
    "ShowCoinsAni", "HideTopUI",       "PermanentCantClick", "IAPViewOPEN",
    "IAPViewCLOSE", "StaminaViewOPEN", "StaminaViewCLOSE"};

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
        .Field("imgCoins", &PermanentView::imgCoins)
        .Field("POS", &PermanentView::POS)
        .Field("m_CoinAni", &PermanentView::m_CoinAni);
}

void PermanentView::OnAwake()
{
    // The bar's own back key does nothing; the board takes it after the bar.
    RegisterPhoneClickBack();
    Dispatcher& bus = Dispatcher::Instance();
    const ObserverOwner owner(&gameObject());
    const engine::Ref<PermanentView> self(*this);
    bus.AddObserver(owner, "ShowCoinsAni", [self](EventPayload* payload) { self->ShowCoinsAni(payload); });
    bus.AddObserver(owner, "HideTopUI", [self](EventPayload*) { self->gameObject().SetActive(false); });
    bus.AddObserver(owner, "PermanentCantClick", [self](EventPayload* payload) {
        self->cantClick = PayloadCast<Dispatcher::Param>(payload).intValue == 0;
    });
    bus.AddObserver(owner, "IAPViewOPEN", [self](EventPayload*) { self->m_IAPViewOPEN = false; });
    bus.AddObserver(owner, "IAPViewCLOSE", [self](EventPayload*) { self->m_IAPViewOPEN = true; });
    bus.AddObserver(owner, "StaminaViewOPEN", [self](EventPayload*) { self->m_StaminaViewOPEN = false; });
    bus.AddObserver(owner, "StaminaViewCLOSE", [self](EventPayload*) { self->m_StaminaViewOPEN = true; });
    if (btnDiamond) {
        RegBtnClick(*btnDiamond, [this](engine::Transform& button) {
            if (cantClick) {
                return;
            }
            ClickScaleAni(button, [this] {
                if (m_IAPViewOPEN) {
                    if (engine::Ref<UIBase> window = OpenUI("IAPView", false)) {
                        window->Show(UIArg(1));
                    }
                }
            });
        });
    }
    if (btnStamina) {
        RegBtnClick(*btnStamina, [this](engine::Transform& button) {
            if (cantClick) {
                return;
            }
            ClickScaleAni(button, [this] {
                if (m_StaminaViewOPEN) {
                    OpenUI("StaminaView", false);
                }
            });
        });
    }
}

void PermanentView::OnStart()
{
    if (engine::Ref<engine::Transform> top = transform().Find("Top")) {
        const glm::vec3 at = top->LocalPosition();
        top->SetLocalPosition({0.0f, at.y - static_cast<float>(SDKMgr::GetNotchHeight()), 0.0f});
    }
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
    ShowGold(PlayerModel::Instance().Gold());
    ShowDiamond();
    ShowStamina();
    if (txtAddGold && !PlayerModel::Instance().Out_Gold.empty()) {
        txtAddGold->SetText(PlayerModel::Instance().Out_Gold);
    }
}

void PermanentView::ShowCoinsAni(EventPayload* payload)
{
    const auto& param = PayloadCast<Dispatcher::Param>(payload);
    if (!m_CoinAni) {
        return;
    }
    const glm::vec3 origin = param.intValue == 1 && POS ? POS->LocalPosition() : glm::vec3(0.0f);
    engine::Ref<engine::GameObject> burst = engine::Instantiate(m_CoinAni, transform());
    if (!burst) {
        return;
    }
    burst->transform().SetLocalPosition(origin);
    if (engine::Ref<CoinAni> coins = burst->GetComponent<CoinAni>()) {
        coins->target = imgCoins ? engine::Ref<engine::Transform>(imgCoins->transform())
                                 : engine::Ref<engine::Transform>();
    }
    SoundManager::Instance().PlayAudio("ui_coin");
}

void PermanentView::ShowGold(const Decimal& gold)
{
    if (txtGold) {
        txtGold->SetText(ExtendTool::GetFormatCoin(gold, 1));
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

} // namespace game
