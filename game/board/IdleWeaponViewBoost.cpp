// The board's speed boost, background catch-up, offline earnings and opening sequence.
#include "engine/assets/Instantiate.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/board/BoardRules.h"
#include "game/board/IdleWeaponView.h"
#include "game/board/Reward_Offline_Windows.h"
#include "game/config/Const.h"
#include "game/features/SafeBoxView.h"
#include "game/model/ExtendTool.h"
#include "game/model/LevelModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/StoredValues.h"
#include "game/model/UtilTools.h"
#include "game/model/WeaponModel.h"
#include "game/session/GameManager.h"
#include "game/ui/UIMgr.h"

#include <string>

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

void SetShown(const engine::Ref<engine::Text>& text, bool shown)
{
    if (text && text->gameObject().ActiveSelf() != shown) {
        text->gameObject().SetActive(shown);
    }
}

std::string SpeedText(std::int32_t seconds)
{
    return IdleWeaponView::kSpeedPrefix + UtilTools::ToSecond(seconds);
}

} // namespace

void IdleWeaponView::StartAccelerated()
{
    PlayerModel& player = PlayerModel::Instance();
    player.SetAcceleratedRewardNun(Const::Default_AcceleratedRewardNun);
    player.SetAcceleratedTime(player.AcceleratedTime() + Const::Default_AcceleratedTime);
    RefreshIncomeLabel();
    SetShown(m_AddSpeedAni, true);
    SetShown(m_AddSpeedNoAni, false);
    SetShown(txtAcceleratedTime, true);
    if (txtAcceleratedTime) {
        txtAcceleratedTime->SetText(SpeedText(player.AcceleratedTime()));
    }
}

void IdleWeaponView::ShowAcceleratedTime()
{
    if (m_AddTime && m_TextParent) {
        if (engine::Ref<engine::GameObject> effect = engine::Instantiate(m_AddTime, m_TextParent.TryGet())) {
            effect->transform().SetLocalPosition({0.0f, 0.0f, -210.0f});
            engine::Object::Destroy(*effect, 2.0f);
        }
    }
    if (!m_Effect_Dianliu && m_Dianliu) {
        m_Effect_Dianliu = engine::Instantiate(m_Dianliu, transform());
    }
    SetShown(m_AddSpeedAni, false);
    SetShown(m_AddSpeedNoAni, true);
}

void IdleWeaponView::RefreshBoostDisplay()
{
    const PlayerModel& player = PlayerModel::Instance();
    if (player.AcceleratedTime() < 1) {
        SetShown(txtAcceleratedTime, false);
        SetShown(m_AddSpeedAni, true);
        SetShown(m_AddSpeedNoAni, false);
        return;
    }
    SetShown(m_AddSpeedAni, false);
    SetShown(m_AddSpeedNoAni, true);
    SetShown(txtAcceleratedTime, true);
    if (txtAcceleratedTime) {
        txtAcceleratedTime->SetText(SpeedText(player.AcceleratedTime()));
    }
    if (!m_Effect_Dianliu && m_Dianliu) {
        m_Effect_Dianliu = engine::Instantiate(m_Dianliu, transform());
    }
}

void IdleWeaponView::Update()
{
    BoostCountdown();
}

void IdleWeaponView::BoostCountdown()
{
    speed_time += engine::Time::DeltaTime();
    if (speed_time < 1.0f) {
        return;
    }
    speed_time -= 1.0f;
    PlayerModel& player = PlayerModel::Instance();
    if (player.AcceleratedTime() <= 0) {
        return;
    }
    player.SetAcceleratedTime(player.AcceleratedTime() - 1);
    if (player.AcceleratedTime() > 0) {
        if (txtAcceleratedTime) {
            txtAcceleratedTime->SetText(SpeedText(player.AcceleratedTime()));
        }
        return;
    }
    EndBoost();
}

void IdleWeaponView::EndBoost()
{
    PlayerModel::Instance().SetAcceleratedRewardNun(1);
    RefreshIncomeLabel();
    SetShown(txtAcceleratedTime, false);
    SetShown(m_AddSpeedAni, true);
    SetShown(m_AddSpeedNoAni, false);
    if (m_Effect_Dianliu) {
        engine::Object::Destroy(*m_Effect_Dianliu);
        m_Effect_Dianliu = {};
    }
}

void IdleWeaponView::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus) {
        StoredValues::SetDateTime(kFocusKey, engine::DateTime::Now());
        m_FocusLostAt = engine::Time::UnscaledTime();
        return;
    }
    CatchUpBackground();
}

void IdleWeaponView::CatchUpBackground()
{
    const engine::DateTime now = engine::DateTime::Now();
    const engine::DateTime since = StoredValues::GetDateTime(kFocusKey, now);
    // A focus loss pays once: the stamp is spent, so a later gain (or the next start) finds nothing to pay.
    StoredValues::SetDateTime(kFocusKey, now);
    // A desktop window keeps running its frames while another window has the focus, and those frames paid
    // their income already: only the time without frames is caught up.
    double ran = 0.0;
    if (m_FocusLostAt >= 0.0f) {
        ran = static_cast<double>(engine::Time::UnscaledTime() - m_FocusLostAt);
        m_FocusLostAt = -1.0f;
    }
    const std::int64_t elapsed = BoardRules::BoundedSeconds(
        engine::DateTime::SecondsBetween(since, now) - ran, BoardRules::kMaxBackgroundSeconds);
    PlayerModel& player = PlayerModel::Instance();
    const std::int32_t boost = player.AcceleratedTime();
    const BoardRules::CatchUp pay =
        BoardRules::BackgroundCatchUp(elapsed, m_Earnings, player.AcceleratedRewardNun(), boost);
    if (elapsed < boost) {
        player.SetAcceleratedTime(pay.boostLeft);
    } else {
        player.SetAcceleratedTime(0);
        if (pay.boostEnded) {
            EndBoost();
        }
    }
    player.AddGold(pay.gold);
    if (txtGold) {
        txtGold->SetText(ExtendTool::GetFormatCoin(player.Gold(), 1));
    }
}

void IdleWeaponView::OpeningSequence()
{
    GuideSetActive(false);
    GameManager& manager = GameManager::Instance();
    if (manager.showOfflineWindow) {
        PayOffline(true);
        return;
    }
    SafeBoxStep();
}

void IdleWeaponView::PayOffline(bool thenOpening)
{
    GameManager::Instance().showOfflineWindow = false;
    const engine::DateTime now = engine::DateTime::Now();
    const double seconds =
        engine::DateTime::SecondsBetween(StoredValues::GetDateTime(GameManager::kOffLineTimeKey, now), now);
    const std::int32_t offline = BoardRules::OfflineSeconds(seconds);
    engine::Log::Info("离线总时长： " + std::to_string(seconds));
    engine::Log::Info("离线计算收益时长： " + std::to_string(seconds));
    const Decimal gold = BoardRules::OfflineGold(m_Earnings, offline);
    if (offline < Const::Default_OfflineTime) {
        PlayerModel::Instance().AddGold(gold);
        UpdateGold(PlayerModel::Instance().Gold());
        if (thenOpening) {
            SafeBoxStep();
        }
        return;
    }
    engine::Ref<RewardWindows> window =
        OpenUI(Reward_Offline_Windows::kWindowName, false).As<RewardWindows>();
    if (!window) {
        if (thenOpening) {
            SafeBoxStep();
        }
        return;
    }
    const engine::Ref<IdleWeaponView> self(*this);
    window->m_CloseAction = [self, thenOpening] {
        if (self && thenOpening) {
            self->SafeBoxStep();
        }
    };
    window->Show(UIArg::Any(gold));
}

void IdleWeaponView::SafeBoxStep()
{
    Safebox& safebox = PlayerModel::Instance().Safebox();
    const double ahead = engine::DateTime::SecondsBetween(engine::DateTime::Now(), safebox.VanishTime());
    if (static_cast<std::int64_t>(ahead / 60.0) > 0 || safebox.SafeBoxTYPE() != 4) {
        HairGiftBox();
        ReminderStep();
        return;
    }
    safebox.SetSafeBoxTYPE(5);
    engine::Ref<UIBase> window = OpenUI("SafeBoxView", false);
    if (!window) {
        HairGiftBox();
        ReminderStep();
        return;
    }
    window->Show(UIArg(5));
    // The supply box and the reminder wait until the last-chance window is closed.
    if (auto* safeBox = dynamic_cast<SafeBoxView*>(&*window)) {
        safeBox->closeAction = [self = engine::Ref<IdleWeaponView>(*this)] {
            // Not while the menu itself is being torn down.
            if (self && self->IsActiveAndEnabled()) {
                self->HairGiftBox();
                self->ReminderStep();
            }
        };
        return;
    }
    HairGiftBox();
    ReminderStep();
}

void IdleWeaponView::ReminderStep()
{
    if (LevelModel::Instance().loseNum < 2) {
        return;
    }
    GameManager& manager = GameManager::Instance();
    if (manager.showReminderTime != 0.0f && engine::Time::GameTime() - manager.showReminderTime < 180.0f) {
        return;
    }
    const std::int32_t maxWeapon = WeaponModel::Instance().GetUnlockedMaxWeapon();
    if (PlayerModel::Instance().AcceleratedNum() >= 5) {
        manager.showSpeedOrBox = 1;
        if (maxWeapon < 5) {
            return;
        }
    } else if (maxWeapon <= 4) {
        manager.showSpeedOrBox = 0;
    }
    StartCoroutine(ReminderLoop());
}

engine::Coroutine IdleWeaponView::ReminderLoop()
{
    co_await engine::NextFrame{};
    GameManager& manager = GameManager::Instance();
    if (engine::Ref<UIBase> window = OpenUI("ReminderWindow", false)) {
        window->Show(UIArg(manager.showSpeedOrBox));
    }
    manager.showSpeedOrBox += 1;
    if (manager.showSpeedOrBox > 1) {
        manager.showSpeedOrBox = 0;
    }
}

} // namespace game
