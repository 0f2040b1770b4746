#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <map>

namespace engine {
class GameObject;
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class DamageArgs;
class EventPayload;
class HPChangeItem;

// The battle's answer to each hit on an enemy ("HPChange"): a floating damage number at the crosshair, a
// health bar over the enemy, and for a kill the kill and head-shot counts of the game manager and the
// kill-streak voices. Pooled objects are parented to this object, which ends with the battle. It stands on
// the battle scene's UI; a battle HUD that answers "HPChange" with the same feedback takes its place (both
// together would count every kill twice).
class BattleFeedback final : public engine::Component
{
public:
    static constexpr float kStreakSeconds = 5.0f;
    // Made when the battle starts: the numbers the fastest gun keeps on screen (a number lives 1.3 s) and a
    // bar for each enemy of a full wave, so that hits make no objects while the battle runs.
    static constexpr std::int32_t kWarmNumbers = 16;
    static constexpr std::int32_t kWarmBars = 12;

    BattleFeedback() = default;

    static void Reflect(engine::TypeBuilder<BattleFeedback>& builder);

    // The voice a kill plays (empty for none), counting the streak; `now` is the game time.
    const char* CountKill(bool isHeadShot, float now);
    std::int32_t KillNum() const { return m_KillNum; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnHPChange(EventPayload* payload);
    void ShowDamageNumber(bool isHeadShot);
    void ShowHealthBar(const DamageArgs& da);

    engine::Ref<engine::Transform> m_AimPoint;
    // Keyed by the enemy's instance id.
    std::map<int, engine::Ref<HPChangeItem>> HPChangeItemDic;
    float m_LastKillTime = -1000.0f;
    std::int32_t m_KillNum = 0;
    std::int32_t showDamage = 0;
};

} // namespace game
