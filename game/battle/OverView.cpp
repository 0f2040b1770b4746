#include "game/battle/OverView.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/model/ExtendTool.h"
#include "game/model/SoundManager.h"
#include "game/model/UtilTools.h"

#include <cmath>
#include <string>

namespace game {

void OverView::Reflect(engine::TypeBuilder<OverView>& builder)
{
    builder.Inherit<UIBase>()
        .Field("go_Win", &OverView::go_Win)
        .Field("go_Lose", &OverView::go_Lose)
        .Field("btnWinBack_NoBox", &OverView::btnWinBack_NoBox)
        .Field("btnBack", &OverView::btnBack)
        .Field("txtWinRewardGold_Title", &OverView::txtWinRewardGold_Title)
        .Field("txtWinRewardGold_Des", &OverView::txtWinRewardGold_Des)
        .Field("txtKillNum_Titles", &OverView::txtKillNum_Titles)
        .Field("txtHeadNum_Titles", &OverView::txtHeadNum_Titles)
        .Field("txtTime_Title", &OverView::txtTime_Title)
        .Field("txtKillNum_Des", &OverView::txtKillNum_Des)
        .Field("txtHeadNum_Des", &OverView::txtHeadNum_Des)
        .Field("txtTime_Des", &OverView::txtTime_Des);
}

void OverView::OnAwake()
{
    for (const engine::Ref<engine::Button>& button : {btnWinBack_NoBox, btnBack}) {
        if (button) {
            RegBtnClick(*button, [this](engine::Transform& pressed) {
                PlayBtnClickSound("ui_button");
                ClickScaleAni(pressed, [this] { OnClickBack(); });
            });
        }
    }
}

void OverView::OnStart()
{
    RegisterPhoneClickBack();
}

void OverView::Show(const UIArg& arg)
{
    const auto* result = arg.PayloadAs<OverArgs>();
    if (!result) {
        throw UIArgError("OverView::Show needs the battle's OverArgs");
    }
    m_OverArgs = *result;
    SetShown(go_Win, false);
    SetShown(go_Lose, false);
    if (m_OverArgs.isWin) {
        ShowWin();
    } else {
        ShowLoss();
    }
}

void OverView::ShowWin()
{
    GameManager::Instance().m_ShowCoinAni = true;
    SetTexts(txtWinRewardGold_Title, "You got");
    SetTexts(txtWinRewardGold_Des, ExtendTool::GetFormatCoin(m_OverArgs.gold, 1));
    FitWidthToText(txtWinRewardGold_Des);
    SetShown(go_Win, true);
    SetTexts(txtKillNum_Titles, "Total Kills:");
    SetTexts(txtKillNum_Des, std::to_string(m_OverArgs.killNum));
    SetTexts(txtHeadNum_Titles, "Headshot%: ");
    SetTexts(txtHeadNum_Des, m_OverArgs.headShot);
    SetTexts(txtTime_Title, "Time:");
    SetTexts(txtTime_Des, UtilTools::ToSecond(m_OverArgs.timer));
    SoundManager::Instance().PlayAudio("ui_win");
}

void OverView::ShowLoss()
{
    SetTexts(txtKillNum_Titles, "Total Kills: ");
    SetTexts(txtKillNum_Des, std::to_string(m_OverArgs.killNum));
    SetTexts(txtHeadNum_Titles, "Headshot%: ");
    SetTexts(txtHeadNum_Des, m_OverArgs.headShot);
    SetTexts(txtTime_Title, "Enemiens Left:");
    SetTexts(txtTime_Des, std::to_string(m_OverArgs.shenyuNum));
    SetShown(go_Lose, true);
    SoundManager::Instance().PlayAudio("ui_lose");
}

void OverView::OnClickBack()
{
    if (m_Leaving) {
        return;
    }
    m_Leaving = true;
    GameManager::Instance().LoadMainScene();
}

void OverView::SetTexts(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& value)
{
    for (const engine::Ref<engine::Text>& text : texts) {
        if (text) {
            text->SetText(value);
        }
    }
}

void OverView::FitWidthToText(const std::vector<engine::Ref<engine::Text>>& texts)
{
    for (const engine::Ref<engine::Text>& text : texts) {
        if (!text) {
            continue;
        }
        if (engine::RectTransform* rect = text->rectTransform()) {
            rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, std::ceil(text->PreferredSize().x));
        }
    }
}

void OverView::SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace game
