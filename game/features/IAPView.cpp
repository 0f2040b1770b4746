#include "game/features/IAPView.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/DateTime.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/system/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/features/FeatureUi.h"
#include "game/features/IAPItem.h"
#include "game/features/StorePurchase.h"
#include "game/features/Verification.h"
#include "game/model/PlayerModel.h"
#include "game/model/ProductModel.h"
#include "game/model/UserModel.h"
#include "game/model/UtilTools.h"
#include "game/pages/PageButtons.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"

#include <cmath>

namespace game {

namespace {

constexpr std::int32_t kVideoLogObj = 10;
constexpr const char* kPlacement = "reward_diamandshop";

void SendVideoLog(std::int32_t showType)
{
    VideoLogArgs log;
    log.showType = showType;
    log.obj = kVideoLogObj;
    Dispatcher::Instance().Notify(EventName::VideoLog, log);
}

void SendBuyLog(std::int32_t type, std::int32_t sceneId, std::int32_t shopId)
{
    BuyLogArgs log;
    log.type = type;
    log.sceneId = sceneId;
    log.shopId = shopId;
    Dispatcher::Instance().Notify(EventName::BuyLog, log);
}

void SendDiamondLog(std::int32_t sourceId, std::int32_t diamonds)
{
    DiamondLogArgs log;
    log.type = 1;
    log.sourceId = sourceId;
    log.diamondNum = diamonds;
    Dispatcher::Instance().Notify(EventName::DiamondLog, log);
}

std::string FreeText(std::int32_t used)
{
    return "Free(" + std::to_string(used) + "/" + std::to_string(IAPView::kFreeVideosPerDay) + ")";
}

} // namespace

void IAPView::Reflect(engine::TypeBuilder<IAPView>& b)
{
    b.Inherit<UIBase>()
        .Field("Gift", &IAPView::Gift)
        .Field("GGameObject", &IAPView::GGameObject)
        .Field("btnClose", &IAPView::btnClose)
        .Field("btnADClick", &IAPView::btnADClick)
        .Field("txtNum", &IAPView::txtNum)
        .Field("txtTime", &IAPView::txtTime)
        .Field("m_Item", &IAPView::m_Item)
        .Field("btnShop", &IAPView::btnShop)
        .Field("imgShoped", &IAPView::imgShoped)
        .Field("txtPrice", &IAPView::txtPrice)
        .Field("txtDiamond", &IAPView::txtDiamond)
        .Field("txtStamina", &IAPView::txtStamina)
        .Field("m_Icons", &IAPView::m_Icons);
}

void IAPView::OnAwake()
{
    RegAnimatedClick(*this, RequireField(*this, btnShop, "btnShop"), [this] {
        if (m_Shop != nullptr) {
            Buy(*m_Shop, m_Shop->ProductName(), m_Shop->Amount());
        }
    });
    RegAnimatedClick(*this, RequireField(*this, btnClose, "btnClose"), [this] { Close(); });
    Dispatcher::Instance().Notify("IAPViewOPEN");
    GameManager::Instance().idleShowRewardRed = false;
}

void IAPView::OnStart()
{
    if (GameManager::Instance().IOSClearSomeIAP) {
        if (engine::GameObject* gift = Gift.TryGet()) {
            const glm::vec3 at = gift->transform().LocalPosition();
            gift->transform().SetLocalPosition({at.x, 10000.0f, at.z});
        }
        if (engine::GameObject* replacement = GGameObject.TryGet()) {
            replacement->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        }
    }
    RegisterPhoneClickBack();
    RegAnimatedClick(*this, RequireField(*this, btnADClick, "btnADClick"), [this] { OnClickFreeDiamonds(); });
    m_Shop = ProductModel::Instance().FindProduct(ProductModel::kGiftProductID);
    if (m_Shop != nullptr) {
        feature_ui::SetText(txtPrice, "$ " + StorePurchase::AmountText(m_Shop->Amount()));
        feature_ui::SetText(txtDiamond, "X " + std::to_string(m_Shop->Diamond_ReceiveNum()));
        feature_ui::SetText(txtStamina, "X " + std::to_string(m_Shop->Stamina_ReceiveNum()));
    }
    if (SDKMgr::IsWindows()) {
        ListPacks();
    }
    feature_ui::SetShown(m_Item, false);
    SendBuyLog(1, sceneId, 0);
    RefreshGift();
    StartCountdown();
    SendVideoLog(1);
    Verification::Instance().CheckOpen();
}

void IAPView::Show(const UIArg& arg)
{
    sceneId = arg.IsInt() ? arg.Int() : 0;
}

void IAPView::ListPacks()
{
    engine::GameObject& item = RequireField(*this, m_Item, "m_Item");
    engine::Ref<engine::Transform> parent = item.transform().Parent();
    const engine::Ref<IAPView> self(*this);
    for (Product* product : ProductModel::Instance().Products(ProductModel::kDiamondPackType)) {
        engine::Ref<engine::GameObject> copy =
            engine::Instantiate(engine::Ref<engine::GameObject>(item), parent.TryGet());
        copy->SetName("IAPItem" + std::to_string(product->ID()));
        copy->SetActive(true);
        engine::Ref<engine::GameObject> icon;
        for (const engine::Ref<engine::GameObject>& candidate : m_Icons) {
            if (candidate && candidate->Name() == product->IconName()) {
                icon = candidate;
            }
        }
        if (engine::Ref<IAPItem> pack = copy->GetComponent<IAPItem>()) {
            pack->Init(*product, icon, [self](Product& bought, const std::string& name, float amount) {
                if (IAPView* view = self.TryGet()) {
                    view->PlayBtnClickSound("ui_button");
                    view->Buy(bought, name, amount);
                }
            });
        }
        m_Packs.push_back(copy);
    }
}

void IAPView::Buy(Product& product, const std::string& productName, float amount)
{
    if (engine::Reachability::InternetReachability() == engine::NetworkReachability::NotReachable) {
        Dispatcher::Instance().Notify(EventName::UI_NotNet);
        return;
    }
    m_Product = &product;
    // Reported before the store is asked, so the start stands before a store that answers at once.
    SendBuyLog(2, sceneId, product.ID());
    const std::int32_t scene = sceneId;
    const engine::Ref<IAPView> self(*this);
    Product* bought = &product;
    StorePurchase::Start(btnClose, productName, amount,
                         [bought, scene, self](const std::string&) { Paid(*bought, scene, self); });
}

void IAPView::Paid(Product& product, std::int32_t scene, engine::Ref<IAPView> window)
{
    product.SetIsShoped(true);
    SendBuyLog(3, scene, product.ID());
    StoreArgs shopLog;
    shopLog.shopId = product.ID();
    shopLog.amount = product.Amount();
    Dispatcher::Instance().Notify(EventName::ShopLog, shopLog);
    PlayerModel& player = PlayerModel::Instance();
    IAPView* view = window.TryGet();
    AssetChangeArgs args;
    args.m_AssetAddOrReduce = AssetAddOrReduce::Add;
    const bool granted =
        product.ReceiveType() == ReceiveType::Synthesize || product.ReceiveType() == ReceiveType::Diamond;
    if (product.ReceiveType() == ReceiveType::Synthesize) {
        UserModel::Instance().SetRemoveAds(true);
        if (product.ID() == ProductModel::kGiftProductID) {
            ProductModel::Instance().SetGiftShoped(true);
        }
        player.AddDiamond(product.Diamond_ReceiveNum());
        player.AddStamina(product.Stamina_ReceiveNum());
        player.AddGold(Decimal(product.Gold_ReceiveNum()));
        args.m_AssetTypes = AssetTypes::Gift;
        args.stamina = product.Stamina_ReceiveNum();
        args.diamond = product.Diamond_ReceiveNum();
    } else if (product.ReceiveType() == ReceiveType::Diamond) {
        player.AddDiamond(product.Diamond_ReceiveNum());
        args.m_AssetTypes = AssetTypes::Diamond;
        args.m_ChangeNuml = product.Diamond_ReceiveNum();
    }
    if (granted) {
        if (view != nullptr) {
            feature_ui::OpenAssetWindow(*view, std::move(args));
        }
        SendDiamondLog(2, product.Diamond_ReceiveNum());
    }
    if (view != nullptr) {
        view->RefreshGift();
    }
    GameManager::Instance().Report();
}

void IAPView::RefreshGift()
{
    const Product* gift = ProductModel::Instance().FindProduct(ProductModel::kGiftProductID);
    const bool bought = gift != nullptr && gift->IsShoped();
    feature_ui::SetShown(btnShop, !bought);
    feature_ui::SetShown(imgShoped, bought);
}

void IAPView::OnClickFreeDiamonds()
{
    if (PlayerModel::Instance().FreeVideoNum() >= kFreeVideosPerDay) {
        return;
    }
    SendVideoLog(2);
    const engine::Ref<IAPView> self(*this);
    SDKMgr::ShowRewardedVideo(kPlacement,
                              [self](const std::optional<std::string>&, std::int32_t type, bool rewarded) {
                                  if (IAPView* view = self.TryGet()) {
                                      view->OnVideo(type, rewarded);
                                  }
                              });
}

void IAPView::OnVideo(std::int32_t callbackType, bool rewarded)
{
    if (callbackType == 1) {
        SendVideoLog(4);
        return;
    }
    if (callbackType != 3 || !rewarded) {
        return;
    }
    SendVideoLog(3);
    PlayerModel& player = PlayerModel::Instance();
    player.AddDiamond(kFreeDiamonds);
    AssetChangeArgs args;
    args.m_AssetTypes = AssetTypes::Diamond;
    args.m_AssetAddOrReduce = AssetAddOrReduce::Add;
    args.m_ChangeNuml = kFreeDiamonds;
    feature_ui::OpenAssetWindow(*this, std::move(args));
    SendDiamondLog(4, kFreeDiamonds);
    player.SetLastVideoTime(engine::DateTime::Now());
    player.SetFreeVideoNum(player.FreeVideoNum() + 1);
    feature_ui::SetText(txtNum, FreeText(player.FreeVideoNum()));
    StartCountdown();
}

void IAPView::StartCountdown()
{
    if (m_Countdown.IsValid()) {
        StopCoroutine(m_Countdown);
    }
    m_Countdown = StartCoroutine(CountdownRoutine());
}

engine::Coroutine IAPView::CountdownRoutine()
{
    feature_ui::SetText(txtNum, FreeText(PlayerModel::Instance().FreeVideoNum()));
    while (true) {
        const double elapsed = engine::DateTime::SecondsBetween(PlayerModel::Instance().LastVideoTime(),
                                                                engine::DateTime::Now());
        if (kFreeVideoGapSeconds - elapsed <= 0.0) {
            break;
        }
        SetFreeReady(false);
        feature_ui::SetShown(txtTime, true);
        feature_ui::SetText(txtTime,
                            UtilTools::ToSecond(kFreeVideoGapSeconds - static_cast<std::int64_t>(elapsed)));
        co_await engine::WaitForSeconds{1.0f};
    }
    feature_ui::SetShown(txtTime, false);
    SetFreeReady(PlayerModel::Instance().FreeVideoNum() < kFreeVideosPerDay);
}

void IAPView::SetFreeReady(bool ready)
{
    if (!btnADClick) {
        return;
    }
    btnADClick->SetInteractable(ready);
    // The button's own picture is the grey one; its yellow face shows only while a video can be watched.
    if (engine::Ref<engine::GameObject> face = feature_ui::ChildOf(btnADClick, "Button_yellow")) {
        if (engine::Ref<engine::Image> picture = face->GetComponent<engine::Image>()) {
            picture->SetEnabled(ready);
        }
    }
}

void IAPView::ViewOut()
{
    feature_ui::SetShown(feature_ui::ChildOf(btnADClick, "Button_yellow"), false);
}

void IAPView::ViewGoBack()
{
    feature_ui::SetShown(feature_ui::ChildOf(btnADClick, "Button_yellow"), true);
}

void IAPView::BeforOnDestroy()
{
    Dispatcher::Instance().Notify("IAPViewCLOSE");
}

} // namespace game
