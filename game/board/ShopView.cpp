#include "game/board/ShopView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/ShopItem.h"
#include "game/board/WeaponPicture.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/model/PlayerModel.h"
#include "game/model/WeaponModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"
#include "game/ui/ScrollView.h"

#include <stdexcept>

namespace game {

void ShopView::Reflect(engine::TypeBuilder<ShopView>& builder)
{
    builder.Inherit<UIBase>()
        .Field("m_ScrollView", &ShopView::m_ScrollView)
        .Field("sprites", &ShopView::sprites)
        .Field("btnBuySprites", &ShopView::btnBuySprites)
        .Field("btnBack", &ShopView::btnBack);
}

void ShopView::OnAwake()
{
    for (std::size_t i = 0; i < m_PriceSprites.size() && i < sprites.size(); ++i) {
        m_PriceSprites[i] = sprites[i];
    }
    for (std::size_t i = 0; i < m_BuySprites.size() && i < btnBuySprites.size(); ++i) {
        m_BuySprites[i] = btnBuySprites[i];
    }
    if (ScrollView* list = m_ScrollView.TryGet()) {
        list->onItemRender().AddListener(
            [this](int32_t index, engine::RectTransform& item) { OnItemRender(index, item); });
    }
    if (btnBack) {
        RegBtnClick(*btnBack, [this](engine::Transform& button) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(button, [this] { Close(); });
        });
    }
}

void ShopView::OnStart()
{
    if (ScrollView* list = m_ScrollView.TryGet()) {
        list->SetNumItems(WeaponModel::Instance().WeaponCount());
    }
    RegisterPhoneClickBack();
}

void ShopView::OnPhoneClickBack()
{
    Close();
}

void ShopView::OnItemRender(int32_t index, engine::RectTransform& item)
{
    engine::Ref<ShopItem> line = item.gameObject().GetComponent<ShopItem>();
    if (!line) {
        throw std::runtime_error("ShopView: the list's item '" + item.gameObject().Name() +
                                 "' has no ShopItem; add one to the list's item template");
    }
    InitItem(*line, index + 1);
}

void ShopView::InitItem(ShopItem& item, int32_t id)
{
    const Weapon& weapon = WeaponModel::Instance().GetWeaponById(id);
    const bool hidden = weapon.WeaponShopType() == WeaponShopType::NoThing;
    item.Init(weapon,
              hidden ? HiddenWeaponPicture(id, weapon.WeaponType()) : WeaponPicture(id, weapon.WeaponType()),
              m_PriceSprites, m_BuySprites, [this](int32_t gun, ShopItem& line) { Buy(gun, line); });
}

bool ShopView::CanBuyWeapon()
{
    return GameManager::Instance().CanBuyWeapon();
}

void ShopView::Buy(int32_t id, ShopItem& item)
{
    if (!CanBuyWeapon()) {
        SDKMgr::ShowToast(kNoPositionToast);
        return;
    }
    switch (WeaponModel::Instance().GetWeaponById(id).WeaponShopType()) {
    case WeaponShopType::Diamond:
        BuyWithDiamonds(id);
        break;
    case WeaponShopType::Gold:
        BuyWithGold(id);
        break;
    case WeaponShopType::ShowInfo:
    case WeaponShopType::NoThing:
        break;
    }
    InitItem(item, id);
}

void ShopView::BuyWithDiamonds(int32_t id)
{
    Weapon& weapon = WeaponModel::Instance().GetWeaponById(id);
    const int32_t price = weapon.Buy_Diamond();
    if (!PlayerModel::Instance().GetDiamond(price)) {
        if (engine::Ref<UIBase> shop = OpenUI(kDiamondShop, false)) {
            shop->Show(UIArg(kDiamondShopEntry));
        }
        return;
    }
    DiamondLogArgs log;
    log.type = 2;
    log.sourceId = 4;
    log.diamondNum = price;
    Dispatcher::Instance().Notify(EventName::DiamondLog, log);
    Dispatcher::Param bought(id);
    Dispatcher::Instance().Notify(EventName::UI_ShopBuyWeapon, bought);
    weapon.UpdateBuyDiamond();
}

void ShopView::BuyWithGold(int32_t id)
{
    Weapon& weapon = WeaponModel::Instance().GetWeaponById(id);
    if (!PlayerModel::Instance().GetGold(weapon.Buy_Gold())) {
        SDKMgr::ShowToast(kNoCoinsToast);
        return;
    }
    weapon.UpdateBuyGold();
    Decimal next = Decimal::MaxValue();
    try {
        next = Decimal::Truncate(weapon.Buy_Gold() * WeaponModel::FloatPow(10.0f, weapon.Buy_Time_ByGold()));
    } catch (const DecimalOverflowError&) {
        // Past the money range the price stays at the largest amount instead of failing the purchase.
    }
    weapon.SetBuy_Gold(next);
    Dispatcher::Param bought(id);
    Dispatcher::Instance().Notify(EventName::UI_ShopBuyWeapon, bought);
}

} // namespace game
