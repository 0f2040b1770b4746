/*
 * Turns each "HPChange" event about an enemy into what the player sees and hears. OnHPChange is
 * the single entry: it shows a damage number, then a health bar, and if the hit killed, it raises
 * the game manager's counts and may play a voice. Numbers and bars come from the pool that Start
 * fills. A map from enemy to bar lets later hits on the same enemy reuse its bar until the enemy
 * dies.
 */
#include "game/battle/BattleFeedback.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleManager.h"
#include "game/battle/HPChangeItem.h"
#include "game/battle/PoolManager.h"
#include "game/battle/ShowDamageAni.h"
#include "game/core/BattleArgs.h"
#include "game/core/Dispatcher.h"
#include "game/model/SoundManager.h"
#include "game/model/WeaponModel.h"
#include "game/session/GameManager.h"

namespace game {

void BattleFeedback::Reflect(engine::TypeBuilder<BattleFeedback>& builder)
{
    builder.Field("m_AimPoint", &BattleFeedback::m_AimPoint);
}

void BattleFeedback::Awake()
{
    // Read once per battle, so the numbers shown follow the weapon that was current at this
    // moment.
    showDamage = WeaponModel::Instance().CurrentWeapon().ShowDamage();
    const engine::Ref<BattleFeedback> self(*this);
    Dispatcher::Instance().AddObserver(ObserverOwner(this), "HPChange",
                                       [self](EventPayload* payload) { self->OnHPChange(payload); });
}

void BattleFeedback::Start()
{
    PoolManager& pools = PoolManager::Instance();
    pools.Prewarm("ShowDamage", kWarmNumbers, m_AimPoint ? m_AimPoint.Get() : &transform());
    pools.Prewarm("HPItem", kWarmBars, &transform());
}

void BattleFeedback::OnDestroy()
{
    // Takes the same owner and event name as in Awake, so the two calls must change together.
    Dispatcher::Instance().RemoveObserver(ObserverOwner(this), "HPChange");
}

void BattleFeedback::OnHPChange(EventPayload* payload)
{
    const auto& da = PayloadCast<DamageArgs>(payload);
    if (da.isPlayer) {
        return;
    }
    ShowDamageNumber(da.isHeadShot);
    ShowHealthBar(da);
    // Hit points above zero mean the enemy lives on; the rest is for kills.
    if (da.damageLaterHP > 0) {
        return;
    }
    GameManager& manager = GameManager::Instance();
    manager.killNum += 1;
    if (da.isHeadShot) {
        manager.headShot += 1;
    }
    if (const char* voice = CountKill(da.isHeadShot, engine::Time::GameTime()); voice[0] != '\0') {
        SoundManager::Instance().PlayAudio(voice);
    }
    // The killing hit has already updated the bar, so the entry can go, and the map does not grow
    // with each dead enemy.
    if (da.damageGo) {
        HPChangeItemDic.erase(da.damageGo->InstanceID());
    }
}

// Picks the voice by the count before this kill. With body shots at 10, 12, 14, 16 and 18 s, the
// first finds the last kill too long ago and sets the count to 0, the second plays nothing, and
// the next three play "vo_kill2", "vo_kill3" and "vo_kill4".
const char* BattleFeedback::CountKill(bool isHeadShot, float now)
{
    const char* voice = isHeadShot ? "vo_headshot" : "";
    if (now - m_LastKillTime <= kStreakSeconds) {
        const std::int32_t p = m_KillNum;
        m_KillNum += 1;
        static constexpr const char* kStreakVoices[] = {"", "vo_kill2", "vo_kill3", "vo_kill4"};
        // Keeps the index inside the table. Outside this range a head shot keeps its own voice;
        // inside it the streak voice replaces that.
        if (p >= 1 && p <= 3) {
            voice = kStreakVoices[p];
        }
    } else {
        m_KillNum = 0;
    }
    // Each kill restarts the time window, so a streak lasts as long as no gap exceeds
    // kStreakSeconds.
    m_LastKillTime = now;
    return voice;
}

void BattleFeedback::ShowDamageNumber(bool isHeadShot)
{
    const engine::Ref<engine::GameObject> number = PoolManager::Instance().GetObject("ShowDamage");
    if (!number) {
        return;
    }
    number->transform().SetParent(m_AimPoint ? m_AimPoint.Get() : &transform(), false);
    number->SetActive(true);
    if (const engine::Ref<ShowDamageAni> ani = number->GetComponent<ShowDamageAni>()) {
        // The number comes from the weapon, not from the event: a weapon that shows 30 gives a
        // white 30, or a red 60 for a head shot.
        ani->Show(isHeadShot ? showDamage * 2 : showDamage,
                  isHeadShot ? engine::Color::Red() : engine::Color::White());
    }
}

void BattleFeedback::ShowHealthBar(const DamageArgs& da)
{
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    const engine::Ref<engine::Camera> camera = battle ? battle->GetPlayerWeaponCamera() : nullptr;
    const engine::Ref<engine::Canvas> canvas = GetComponentInParent<engine::Canvas>();
    if (!da.damageGo) {
        return;
    }
    const int key = da.damageGo->InstanceID();
    const auto known = HPChangeItemDic.find(key);
    // An entry whose handle has become empty counts as unknown, and a new bar then replaces it
    // under the same key.
    if (known != HPChangeItemDic.end() && known->second) {
        known->second->gameObject().SetActive(true);
        known->second->SetView(camera, canvas);
        known->second->Show(da, true);
        return;
    }
    const engine::Ref<engine::GameObject> bar = PoolManager::Instance().GetObject("HPItem");
    if (!bar) {
        return;
    }
    bar->transform().SetParent(&transform(), false);
    bar->SetActive(true);
    const engine::Ref<HPChangeItem> item = bar->GetComponent<HPChangeItem>();
    if (item) {
        item->SetView(camera, canvas);
        item->Show(da, false);
        HPChangeItemDic[key] = item;
    }
}

} // namespace game
