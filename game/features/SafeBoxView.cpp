#include "game/features/SafeBoxView.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventArgs.h"
#include "game/features/FeatureUi.h"
#include "game/features/StorePurchase.h"
#include "game/features/Verification.h"
#include "game/model/PlayerModel.h"
#include "game/model/ProductModel.h"
#include "game/model/Safebox.h"
#include "game/pages/PageButtons.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr float kFillSeconds = 0.6f;
constexpr float kPrice = 2.99f;
constexpr float kPriceLowTier = 1.99f;

Safebox& Box()
{
    return PlayerModel::Instance().Safebox();
}

} // namespace

void SafeBoxView::Reflect(engine::TypeBuilder<SafeBoxView>& b)
{
    b.Inherit<UIBase>()
        .Field("m_FristShow", &SafeBoxView::m_FristShow)
        .Field("imgJindu_Frist", &SafeBoxView::imgJindu_Frist)
        .Field("txtDiamondJindu_Frist", &SafeBoxView::txtDiamondJindu_Frist)
        .Field("btnFristShowOK", &SafeBoxView::btnFristShowOK)
        .Field("m_DontShop", &SafeBoxView::m_DontShop)
        .Field("imgJindu_Dont", &SafeBoxView::imgJindu_Dont)
        .Field("txtDiamondJindu_Dont", &SafeBoxView::txtDiamondJindu_Dont)
        .Field("btnDontShopOK", &SafeBoxView::btnDontShopOK)
        .Field("m_CanShop", &SafeBoxView::m_CanShop)
        .Field("btnCanShopOpen", &SafeBoxView::btnCanShopOpen)
        .Field("m_Alled", &SafeBoxView::m_Alled)
        .Field("btnAlledOpen", &SafeBoxView::btnAlledOpen)
        .Field("txtTime", &SafeBoxView::txtTime)
        .Field("m_LastTime", &SafeBoxView::m_LastTime)
        .Field("btnLastTimeOpen", &SafeBoxView::btnLastTimeOpen)
        .Field("btnLoseDiamond", &SafeBoxView::btnLoseDiamond)
        .Field("btnClose", &SafeBoxView::btnClose)
        .Field("txtDiamond", &SafeBoxView::txtDiamond);
}

void SafeBoxView::Bind(const engine::Ref<engine::Button>& button, std::function<void()> action)
{
    if (button) {
        RegAnimatedClick(*this, *button, std::move(action));
    }
}

void SafeBoxView::OnAwake()
{
    Bind(btnFristShowOK, [this] { Close(); });
    Bind(btnDontShopOK, [this] { CloseAndMaybeReset(); });
    Bind(btnClose, [this] { CloseAndMaybeReset(); });
    Bind(btnCanShopOpen, [this] { StartPurchase(1); });
    Bind(btnAlledOpen, [this] { StartPurchase(2); });
    Bind(btnLastTimeOpen, [this] { StartPurchase(3); });
    Bind(btnLoseDiamond, [this] {
        Close();
        Box().ResetBox();
    });
}

void SafeBoxView::OnStart()
{
    // The window takes the back key so it does not reach the board, and does nothing with it.
    RegisterPhoneClickBack();
    Verification::Instance().CheckOpen();
}

void SafeBoxView::Show(const UIArg& arg)
{
    showTyep = arg.Int();
    const Safebox& box = Box();
    for (const engine::Ref<engine::Text>& text : txtDiamond) {
        feature_ui::SetText(text, std::to_string(box.Diamond()));
    }
    const std::string label(Safebox::PriceLabel(ProductModel::Instance().T()));
    for (const engine::Ref<engine::Button>& buy : {btnCanShopOpen, btnAlledOpen, btnLastTimeOpen}) {
        if (engine::Ref<engine::GameObject> text = feature_ui::ChildOf(buy, "Text")) {
            if (engine::Ref<engine::Text> caption = text->GetComponent<engine::Text>()) {
                caption->SetText(label);
            }
        }
    }
    const engine::Ref<engine::GameObject> panels[] = {m_FristShow, m_DontShop, m_CanShop, m_Alled,
                                                      m_LastTime};
    for (const engine::Ref<engine::GameObject>& panel : panels) {
        feature_ui::SetShown(panel, false);
    }
    if (showTyep >= 1 && showTyep <= 5) {
        feature_ui::SetShown(panels[showTyep - 1], true);
    }
    if (showTyep == 1) {
        ShowProgress(imgJindu_Frist, txtDiamondJindu_Frist);
    } else if (showTyep == 2) {
        ShowProgress(imgJindu_Dont, txtDiamondJindu_Dont);
    } else if (showTyep == 4) {
        StartCoroutine(CountdownRoutine());
    }
}

void SafeBoxView::ShowProgress(const engine::Ref<engine::Image>& bar, const engine::Ref<engine::Text>& text)
{
    const Safebox& box = Box();
    feature_ui::SetText(text, std::to_string(box.Diamond()) + "/" + std::to_string(box.LinquNum()));
    m_FillingBar = bar;
    m_FillTarget = static_cast<float>(box.Diamond()) / static_cast<float>(box.LinquNum());
    m_FillShown = 0.0f;
    if (engine::Image* image = bar.TryGet()) {
        image->SetFillAmount(0.0f);
    }
}

void SafeBoxView::Update()
{
    engine::Image* bar = m_FillingBar.TryGet();
    if (bar == nullptr || m_FillShown >= m_FillTarget) {
        return;
    }
    m_FillShown = std::min(m_FillTarget, m_FillShown + engine::Time::UnscaledDeltaTime() / kFillSeconds);
    bar->SetFillAmount(std::min(m_FillShown, 1.0f));
}

engine::Coroutine SafeBoxView::CountdownRoutine()
{
    feature_ui::SetShown(txtTime, true);
    while (true) {
        feature_ui::SetText(txtTime, Box().CountdownText());
        co_await engine::WaitForSeconds{60.0f};
    }
}

void SafeBoxView::StartPurchase(std::int32_t buyState)
{
    state = buyState;
    Box().PurchaseStarted(state);
    const std::string& tier = ProductModel::Instance().T();
    const engine::Ref<SafeBoxView> self(*this);
    StorePurchase::Start(btnClose, std::string(Safebox::ProductId(tier)),
                         tier == "1" ? kPrice : kPriceLowTier, [self, buyState](const std::string&) {
                             // A paid box is paid out even when its window has gone meanwhile.
                             const std::int32_t paid = Box().Purchased(buyState);
                             if (SafeBoxView* view = self.TryGet()) {
                                 view->ShowPaid(paid);
                             }
                         });
}

void SafeBoxView::ShowPaid(std::int32_t paid)
{
    feature_ui::OpenAssetWindow(*this, AssetChangeArgs::Added(AssetTypes::Diamond, AssetSource::IAP, paid,
                                                              PlayerModel::Instance().Diamond()));
    Close();
}

void SafeBoxView::CloseAndMaybeReset()
{
    Close();
    if (showTyep == 5) {
        Box().ResetBox();
    }
}

void SafeBoxView::BeforOnDestroy()
{
    if (closeAction) {
        closeAction();
    }
    if (showTyep == 5) {
        Box().EndLastChance();
    }
}

} // namespace game
