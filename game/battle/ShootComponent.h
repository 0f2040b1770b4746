#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Animation;
class Animator;
class Camera;
class GameObject;
class Prefab;
class Transform;
struct RaycastHit;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class EntityStateComponent;
class GunData;
class HealthComponent;
class PlayerControllerComponent;

// The gun of every shooter, the player's and each enemy's: its numbers from the gun table, trigger pulls
// that fire bursts of instant rays from the muzzle, hits with their damage, marks and sounds, and reloads.
class ShootComponent final : public engine::Component
{
public:
    static constexpr float kShotRange = 120.0f;
    static constexpr float kSightRange = 100.0f;
    static constexpr float kHeadHeight = 1.2f;
    static constexpr float kPlayerReloadSeconds = 2.3f;
    static constexpr float kEnemyReloadSeconds = 1.0f;

    ShootComponent() = default;

    static void Reflect(engine::TypeBuilder<ShootComponent>& builder);

    void InitData(const GunData& gunData, const std::string& gunId);
    // A trigger pull: a burst, unless the gun is cooling down or the shooter is dead.
    void Shoot();
    void ReloadGun();
    // Whether the player's ray now meets a living enemy.
    bool CheckPlayerCanShoot() const;
    // An enemy's line of sight to `target`.
    bool CheckCanShoot(const engine::GameObject& target) const;
    bool _IsGunReLoading() const { return m_isReloading; }
    std::int32_t GetGunLevel() const { return m_level; }
    void PlayAnimation(std::string_view name);

    float FireCd() const { return m_fireCd; }
    float CurFireCd() const { return m_curFireCd; }
    std::int32_t Damage() const { return m_damage; }
    std::int32_t HeadDamage() const { return m_headDamage; }
    std::int32_t Combo() const { return m_oneTimeGeneralBulletNum; }
    std::int32_t CntBullet() const { return m_cntBullet; }
    const engine::LayerMask& LayerMaskValue() const { return m_layerMask; }
    engine::Ref<engine::Transform> ShootPoint() const { return m_shootPoint; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TakeComponents();
    void FindGunParts();
    void ApplyUnderPoweredGun();
    void ApplyDifficultyBoost();
    bool IsDead() const;
    glm::vec3 AimDirection(const glm::vec3& origin) const;
    bool CastShot(engine::RaycastHit& hit) const;
    // A trigger pull in progress: how many of its bullets have left and when the next may go.
    struct Burst
    {
        bool active = false;
        bool waiting = false;
        std::int32_t fired = 0;
        double resumeAt = 0.0;
    };
    static constexpr std::size_t kMaxBursts = 4;

    void StartBurst();
    void StepBurst(Burst& burst);
    void EndBurst(Burst& burst);
    void FireOneBullet();
    void PlayShotSound();
    void LeaveMark(const engine::RaycastHit& hit, bool onEnemy);
    void DealDamage(const engine::RaycastHit& hit, HealthComponent& target);
    void ShowTracer(const glm::vec3& origin, const glm::vec3& direction);
    void ShowFlash(const glm::vec3& origin);
    engine::Coroutine PlayerReload();
    void FinishReload();

    engine::Ref<engine::Transform> m_aimTransform;
    std::shared_ptr<const engine::Prefab> m_prefabBulletEffect;
    std::shared_ptr<const engine::Prefab> m_prefabHole;
    std::shared_ptr<const engine::Prefab> m_prefabBlood;
    engine::Ref<engine::Animation> m_weaponAnimation;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::GameObject> m_bulletLayer;
    std::shared_ptr<const engine::Prefab> m_prefabGunFlash;
    engine::LayerMask m_layerMask{engine::LayerMask::kDefaultRaycastLayers};
    engine::Ref<engine::Transform> m_shootPoint;
    engine::Ref<engine::Transform> m_weapon;
    engine::Ref<engine::Camera> m_weaponCamera;
    std::int32_t m_level = 0;
    std::int32_t m_type = 1;
    // Holds the magazine size; nothing reads it further.
    std::int32_t m_bulletSpeed = 10;
    float m_fireCd = 0.2f;
    float m_curFireCd = 0.2f;
    std::int32_t m_oneTimeGeneralBulletNum = 1;
    float m_bulletGeneralRate = 10.0f;
    float m_stability = 0.3f;
    std::int32_t m_damage = 10;
    std::int32_t m_headDamage = 10;
    std::string m_gunModel;
    bool m_isReloading = false;
    // An enemy's reload runs on this clock rather than a coroutine, as enemies reload all battle long and a
    // coroutine's frame would be allocated each time.
    float m_enemyReloadLeft = 0.0f;
    engine::Ref<PlayerControllerComponent> m_playerController;
    std::int32_t m_bulletNum = 0;
    // Pulls overlap when the cooldown is shorter than a burst; kept in place so a pull allocates nothing.
    std::array<Burst, kMaxBursts> m_bursts{};
    engine::Ref<EntityStateComponent> m_entityStateComponent;
    engine::Ref<HealthComponent> m_healthComponent;
    std::int32_t m_cntBullet = 0;
    bool m_isPlayer = false;
};

} // namespace game
