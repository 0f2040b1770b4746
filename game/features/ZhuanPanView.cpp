#include "game/features/ZhuanPanView.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/ZhuanPanConfig.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"
#include "game/core/EventName.h"
#include "game/features/DuBoJiItem.h"
#include "game/features/DuBoJiRotate.h"
#include "game/features/FeatureUi.h"
#include "game/model/ExtendTool.h"
#include "game/model/PlayerModel.h"
#include "game/model/TaskModel.h"
#include "game/model/UtilTools.h"
#include "game/pages/PageButtons.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"

#include <cmath>

namespace game {

namespace {

constexpr std::int32_t kVideoLogObj = 11;
constexpr const char* kPlacement = "reward_turntable";
constexpr std::int32_t kKindGold = 0;
constexpr std::int32_t kKindDiamond = 1;
constexpr std::int32_t kKindGiftBox = 2;
constexpr std::int32_t kKindStamina = 3;
constexpr std::int32_t kCoinsFromRoulette = 4;

void SendVideoLog(std::int32_t showType)
{
    VideoLogArgs log;
    log.showType = showType;
    log.obj = kVideoLogObj;
    Dispatcher::Instance().Notify(EventName::VideoLog, log);
}

void SendPermanentCantClick(std::int32_t value)
{
    Dispatcher::Param param(value);
    Dispatcher::Instance().Notify("PermanentCantClick", param);
}

} // namespace

void ZhuanPanView::Reflect(engine::TypeBuilder<ZhuanPanView>& b)
{
    b.Inherit<UIBase>()
        .Field("txtTime", &ZhuanPanView::txtTime)
        .Field("m_DuBoJiRotate", &ZhuanPanView::m_DuBoJiRotate)
        .Field("btnReward", &ZhuanPanView::btnReward)
        .Field("btnBack", &ZhuanPanView::btnBack);
}

std::int64_t ZhuanPanView::Remaining(double elapsed)
{
    return static_cast<std::int64_t>(std::trunc(static_cast<double>(kSpinGapSeconds) - elapsed));
}

std::string ZhuanPanView::SlotLabel(std::int32_t kind, std::int32_t amount)
{
    return "x" + std::to_string(amount) + (kind == kKindGold ? " min" : "");
}

void ZhuanPanView::OnAwake()
{
    canClose = true;
    FillSlots(ZhuanPanConfig());
    RegAnimatedClick(*this, RequireField(*this, btnReward, "btnReward"), [this] { OnClickSpin(); });
    RegAnimatedClick(*this, RequireField(*this, btnBack, "btnBack"), [this] {
        if (canClose) {
            Close();
        }
    });
}

void ZhuanPanView::FillSlots(const ZhuanPanConfig& table)
{
    std::int32_t total = 0;
    const auto& items = RequireField(*this, m_DuBoJiRotate, "m_DuBoJiRotate").Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        DuBoJiItem* item = items[i].TryGet();
        if (item == nullptr) {
            continue;
        }
        const TableKey row(static_cast<std::int32_t>(i));
        total += table.GetZhuanPanGaiLu(row);
        item->Id = static_cast<std::int32_t>(i);
        item->ZhaunPanRewardType = table.GetZhaunPanRewardType(row);
        item->ZhuanPanRewardNum = table.GetZhuanPanRewardNum(row);
        item->GaiLuRange = total;
        for (std::int32_t kind = 0; kind <= kKindStamina; ++kind) {
            if (engine::Ref<engine::Transform> icon = item->transform().Find(std::to_string(kind))) {
                icon->gameObject().SetActive(kind == item->ZhaunPanRewardType);
            }
        }
        if (engine::Ref<engine::Transform> label = item->transform().Find("Text")) {
            if (engine::Ref<engine::Text> text = label->gameObject().GetComponent<engine::Text>()) {
                text->SetText(SlotLabel(item->ZhaunPanRewardType, item->ZhuanPanRewardNum));
            }
        }
    }
}

void ZhuanPanView::OnStart()
{
    // The back key does nothing here; taking it keeps it from the board underneath.
    RegisterPhoneClickBack();
    SendVideoLog(1);
    if (PlayerModel::Instance().ZhuanPanAdNum() >= kSpinsPerDay) {
        SetState(2);
    } else {
        StartCountdown();
    }
}

void ZhuanPanView::BeforOnDestroy()
{
    SendPermanentCantClick(1);
}

void ZhuanPanView::SetState(std::int32_t state)
{
    m_State = state;
    for (std::int32_t s = 0; s < 3; ++s) {
        feature_ui::SetShown(feature_ui::ChildOf(btnReward, "State" + std::to_string(s)), s == state);
    }
    canShowAD = state == 0;
}

void ZhuanPanView::StartCountdown()
{
    if (m_Countdown.IsValid()) {
        StopCoroutine(m_Countdown);
    }
    const double elapsed = engine::DateTime::SecondsBetween(PlayerModel::Instance().LastZhuanPanVideoTime(),
                                                            engine::DateTime::Now());
    m_Countdown = StartCoroutine(CountdownRoutine(Remaining(elapsed)));
}

engine::Coroutine ZhuanPanView::CountdownRoutine(std::int64_t remaining)
{
    if (remaining <= 0) {
        SetState(0);
        co_return;
    }
    SetState(1);
    while (true) {
        feature_ui::SetText(txtTime, UtilTools::ToSecond(remaining));
        if (remaining <= 0) {
            SetState(0);
            co_return;
        }
        co_await engine::WaitForSeconds{1.0f};
        --remaining;
    }
}

void ZhuanPanView::OnClickSpin()
{
    if (!canClose || !canShowAD) {
        return;
    }
    SendVideoLog(2);
    const engine::Ref<ZhuanPanView> self(*this);
    SDKMgr::ShowRewardedVideo(kPlacement,
                              [self](const std::optional<std::string>&, std::int32_t type, bool rewarded) {
                                  if (ZhuanPanView* view = self.TryGet()) {
                                      view->OnVideo(type, rewarded);
                                  }
                              });
}

void ZhuanPanView::OnVideo(std::int32_t callbackType, bool rewarded)
{
    if (callbackType == 1) {
        SendVideoLog(4);
        return;
    }
    if (callbackType != 3 || !rewarded) {
        return;
    }
    DuBoJiRotate& ring = *m_DuBoJiRotate;
    if (ring.Items().empty()) {
        // A light with no slots would never stop, and the window would never close again.
        engine::Log::Error(
            "ZhuanPanView: the ring 'm_DuBoJiRotate' has no slots in its 'items' (UI/ZhuanPanView)");
        return;
    }
    canClose = false;
    SendVideoLog(3);
    // The ready button shows the spin is under way (the window closes after the prize).
    feature_ui::SetShown(feature_ui::ChildOf(btnReward, "State0/Button_yellow/Icon"), false);
    if (engine::Ref<engine::GameObject> caption =
            feature_ui::ChildOf(btnReward, "State0/Button_yellow/Text")) {
        if (engine::Ref<engine::Text> text = caption->GetComponent<engine::Text>()) {
            text->SetText("GOOD LUCK!");
            // The caption sat beside the video icon; without it, it takes the button's middle.
            if (engine::RectTransform* rect = text->rectTransform()) {
                rect->SetAnchoredPosition({0.0f, rect->AnchoredPosition().y});
            }
        }
    }
    std::vector<std::int32_t> ranges;
    for (const engine::Ref<DuBoJiItem>& item : ring.Items()) {
        ranges.push_back(item ? item->GaiLuRange : 0);
    }
    const std::int32_t target = DuBoJiRotate::DrawTarget(ranges, engine::Random::Range(0, 100));
    const engine::Ref<ZhuanPanView> self(*this);
    ring.StartRotate(target, [self](std::int32_t id, std::int32_t kind, std::int32_t amount) {
        if (ZhuanPanView* view = self.TryGet()) {
            view->SpinEnded(id, kind, amount);
        }
    });
    SendPermanentCantClick(0);
}

void ZhuanPanView::SpinEnded(std::int32_t /*id*/, std::int32_t kind, std::int32_t amount)
{
    TaskModel::Instance().ZhuanPanOnce();
    canClose = true;
    PlayerModel& player = PlayerModel::Instance();
    player.SetLastZhuanPanVideoTime(engine::DateTime::Now());
    player.SetZhuanPanAdNum(player.ZhuanPanAdNum() + 1);
    if (player.ZhuanPanAdNum() < kSpinsPerDay) {
        StartCountdown();
    } else {
        SetState(2);
    }
    Grant(kind, amount);
}

void ZhuanPanView::Grant(std::int32_t kind, std::int32_t amount)
{
    PlayerModel& player = PlayerModel::Instance();
    const engine::Ref<ZhuanPanView> self(*this);
    const auto closeRoulette = [self] {
        if (ZhuanPanView* view = self.TryGet()) {
            view->Close();
        }
    };
    AssetChangeArgs args;
    args.closeAction = closeRoulette;
    if (kind == kKindGold) {
        const Decimal gold = GameManager::Instance().glod_second * Decimal(amount) * Decimal(60);
        args.m_AssetTypes = AssetTypes::Gold;
        args.showNum = ExtendTool::GetFormatCoin(gold);
        player.AddGold(gold);
        args.closeAction = [closeRoulette] {
            Dispatcher::Param param(kCoinsFromRoulette);
            Dispatcher::Instance().Notify("ShowCoinsAni", param);
            closeRoulette();
        };
    } else if (kind == kKindDiamond) {
        player.AddDiamond(amount);
        args.m_AssetTypes = AssetTypes::Diamond;
        args.m_AssetAddOrReduce = AssetAddOrReduce::Add;
        args.m_ChangeNuml = amount;
        DiamondLogArgs log;
        log.type = 1;
        log.sourceId = 5;
        log.diamondNum = amount;
        Dispatcher::Instance().Notify(EventName::DiamondLog, log);
    } else if (kind == kKindGiftBox) {
        args.m_AssetTypes = AssetTypes::Box;
        args.closeAction = [closeRoulette] {
            PlayerModel::Instance().GetGiftBox(1);
            GetGetGiftBoxArgs box;
            box.m_ShowFreeGunAni = true;
            Dispatcher::Instance().Notify("GetGetGiftBox", box);
            closeRoulette();
        };
    } else if (kind == kKindStamina) {
        player.AddStamina(amount);
        args.m_AssetTypes = AssetTypes::Stamina;
        args.m_ChangeNuml = amount;
    }
    feature_ui::OpenAssetWindow(*this, std::move(args));
}

void ZhuanPanView::ViewOut()
{
    feature_ui::SetShown(feature_ui::ChildOf(btnReward, "State0/Button_yellow"), false);
}

void ZhuanPanView::ViewGoBack()
{
    feature_ui::SetShown(feature_ui::ChildOf(btnReward, "State0/Button_yellow"), true);
}

} // namespace game
