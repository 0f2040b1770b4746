#include "game/board/Window_Offline.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Dispatcher.h"
#include "game/core/EconomyArgs.h"
#include "game/model/ExtendTool.h"
#include "game/model/PlayerModel.h"

#include <any>

namespace game {

void Window_Offline::Reflect(engine::TypeBuilder<Window_Offline>& builder)
{
    builder.Inherit<UIBase>()
        .Field("btnClaim", &Window_Offline::btnClaim)
        .Field("btnClose", &Window_Offline::btnClose)
        .Field("txtGold", &Window_Offline::txtGold);
}

void Window_Offline::Show(const UIArg& arg)
{
    m_Gold = std::any_cast<Decimal>(arg.Value());
    if (txtGold) {
        txtGold->SetText(ExtendTool::GetFormatCoin(m_Gold, 1));
    }
}

void Window_Offline::OnStart()
{
    RegisterPhoneClickBack();
}

void Window_Offline::OnAwake()
{
    if (btnClaim) {
        RegBtnClick(*btnClaim,
                    [this](engine::Transform& button) { ClickScaleAni(button, [this] { Claim(); }); });
        btnClaim->OnClick().Add([this] { PlayBtnClickSound("ui_button"); });
    }
    if (btnClose) {
        RegBtnClick(*btnClose,
                    [this](engine::Transform& button) { ClickScaleAni(button, [this] { Claim(); }); });
    }
}

void Window_Offline::OnPhoneClickBack()
{
    Claim();
}

void Window_Offline::Claim()
{
    if (!m_Paid) {
        m_Paid = true;
        PlayerModel& player = PlayerModel::Instance();
        player.AddGold(m_Gold);
        Dispatcher::Param burst(2);
        Dispatcher::Instance().Notify("ShowCoinsAni", burst);
        GoldArgs gold;
        gold.GoldNum = player.Gold();
        Dispatcher::Instance().Notify("UpdateGold", gold);
    }
    Close();
}

void Window_Offline::BeforOnDestroy()
{
    std::function<void()> action = std::move(m_CloseAction);
    m_CloseAction = nullptr;
    if (action) {
        action();
    }
}

} // namespace game
