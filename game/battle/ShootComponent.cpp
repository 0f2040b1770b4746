#include "game/battle/ShootComponent.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/Camera.h"
#include "game/battle/BattleManager.h"
#include "game/battle/BattleTags.h"
#include "game/battle/EffectPool.h"
#include "game/battle/EntityStateComponent.h"
#include "game/battle/HealthComponent.h"
#include "game/battle/PlayerControllerComponent.h"
#include "game/config/GunData.h"
#include "game/core/BattleArgs.h"
#include "game/model/SoundManager.h"
#include "game/session/GameManager.h"

#include <cmath>

namespace game {

namespace {

constexpr float kPlayerAimDistance = 30.0f;
constexpr float kEnemyAimDistance = 100.0f;
constexpr float kMarkSeconds = 1.0f;
constexpr float kTracerRise = 0.2f;
constexpr float kTracerLength = 60.0f;
constexpr float kTracerSeconds = 0.8f;
// The tracer rests a moment at the end of its flight before it goes.
constexpr float kTracerLife = 0.9f;
constexpr float kFlashSeconds = 0.28f;
// Two of every three enemy bullets that meet something are spent without effect.
constexpr std::int32_t kEnemyBulletsPerHit = 3;

} // namespace

void ShootComponent::Reflect(engine::TypeBuilder<ShootComponent>& builder)
{
    builder.Field("m_aimTransform", &ShootComponent::m_aimTransform)
        .Field("m_prefabBulletEffect", &ShootComponent::m_prefabBulletEffect)
        .Field("m_prefabHole", &ShootComponent::m_prefabHole)
        .Field("m_prefabBlood", &ShootComponent::m_prefabBlood)
        .Field("m_prefabGunFlash", &ShootComponent::m_prefabGunFlash)
        .Field("m_layerMask", &ShootComponent::m_layerMask)
        .Field("m_fireCd", &ShootComponent::m_fireCd)
        .Field("m_damage", &ShootComponent::m_damage);
}

void ShootComponent::Awake()
{
    TakeComponents();
}

void ShootComponent::TakeComponents()
{
    m_isPlayer = gameObject().CompareTag(kTagPlayer);
    m_weaponAnimation = GetComponentInChildren<engine::Animation>();
    m_animator = GetComponentInChildren<engine::Animator>();
    m_playerController = GetComponent<PlayerControllerComponent>();
    m_entityStateComponent = GetComponent<EntityStateComponent>();
    m_healthComponent = GetComponent<HealthComponent>();
}

void ShootComponent::InitData(const GunData& gunData, const std::string& gunId)
{
    TakeComponents();
    m_level = gunData.GetWeaponLevel(gunId);
    m_type = gunData.GetType(gunId);
    m_bulletSpeed = gunData.GetMagazine(gunId);
    m_fireCd = m_curFireCd = gunData.GetShootTime(gunId);
    m_oneTimeGeneralBulletNum = gunData.GetCombo(gunId);
    m_bulletGeneralRate = gunData.GetFireRate(gunId);
    m_stability = gunData.GetStability(gunId);
    m_damage = gunData.GetDamage(gunId);
    m_headDamage = 2 * m_damage;
    m_gunModel = gunData.GetGunModel(gunId);
    m_cntBullet = 0;
    ApplyUnderPoweredGun();
    ApplyDifficultyBoost();
}

void ShootComponent::ApplyUnderPoweredGun()
{
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!m_isPlayer || !battle) {
        return;
    }
    const std::int32_t recommend = battle->GetRecommendGunLevel();
    if (m_level < recommend) {
        m_damage = m_headDamage = battle->GetCurrneLevelEnemyHp() / ((recommend - m_level) * 20);
    }
}

void ShootComponent::ApplyDifficultyBoost()
{
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle || battle->GetHardLevel() == HardLevel::Normal) {
        return;
    }
    const int r = engine::Random::Range(0, 3);
    if (r == 1 || r == 2) {
        m_fireCd *= 0.5f;
    }
    if ((r == 0 || r == 1) && m_entityStateComponent) {
        m_entityStateComponent->SetHp(
            static_cast<std::int32_t>(static_cast<float>(m_entityStateComponent->GetHp()) * 1.5f));
    }
}

void ShootComponent::Start()
{
    FindGunParts();
}

void ShootComponent::FindGunParts()
{
    engine::Transform& self = transform();
    m_weapon = self.Find("Cameras/NormalCamera/Weapon");
    if (!m_weapon) {
        m_weapon = self.Find("PosList/ShootPoint");
    }
    m_shootPoint = self.Find("Cameras/NormalCamera/Weapon/ShootPoint/WeaponShootPoint_" + m_gunModel);
    if (!m_shootPoint && m_isPlayer) {
        m_shootPoint = self.Find("Cameras/NormalCamera/Weapon/ShootPoint/WeaponShootPoint_Default");
    }
    if (!m_shootPoint) {
        m_shootPoint = self.Find("PosList/ShootPoint");
    }
    m_bulletLayer = engine::GameObject::Find("BulletLayer");
    if (m_isPlayer) {
        m_weaponCamera = GetComponentInChildren<engine::Camera>();
    }
}

void ShootComponent::Update()
{
    if (m_curFireCd > 0.0f) {
        m_curFireCd -= engine::Time::DeltaTime();
    }
    if (m_enemyReloadLeft > 0.0f) {
        m_enemyReloadLeft -= engine::Time::DeltaTime();
        if (m_enemyReloadLeft <= 0.0f) {
            FinishReload();
        }
    }
    for (Burst& burst : m_bursts) {
        if (burst.active) {
            StepBurst(burst);
        }
    }
}

bool ShootComponent::IsDead() const
{
    return m_healthComponent && m_healthComponent->IsDead();
}

void ShootComponent::Shoot()
{
    if (m_curFireCd > 0.0f || IsDead()) {
        return;
    }
    m_curFireCd = m_fireCd;
    StartBurst();
}

void ShootComponent::StartBurst()
{
    for (Burst& burst : m_bursts) {
        if (!burst.active) {
            if (m_isPlayer && m_playerController) {
                m_playerController->AllowCameraBack(false);
            }
            burst = Burst{true, false, 0, 0.0};
            StepBurst(burst);
            return;
        }
    }
}

void ShootComponent::StepBurst(Burst& burst)
{
    if (burst.waiting) {
        if (engine::Time::GameTimeAsDouble() < burst.resumeAt) {
            return;
        }
        burst.waiting = false;
        m_bulletNum -= 1;
        burst.fired += 1;
    }
    if (burst.fired >= m_oneTimeGeneralBulletNum || m_isReloading) {
        EndBurst(burst);
        return;
    }
    if (!m_entityStateComponent || m_entityStateComponent->GetBulletNum() <= 0) {
        ReloadGun();
        EndBurst(burst);
        return;
    }
    m_bulletNum += 1;
    FireOneBullet();
    burst.waiting = true;
    burst.resumeAt = engine::Time::GameTimeAsDouble() + 1.0 / static_cast<double>(m_bulletGeneralRate);
}

void ShootComponent::EndBurst(Burst& burst)
{
    burst.active = false;
    if (m_isPlayer && m_playerController && m_bulletNum <= 0) {
        m_playerController->AllowCameraBack(true);
    }
}

glm::vec3 ShootComponent::AimDirection(const glm::vec3& origin) const
{
    const glm::vec3 root = transform().Position();
    glm::vec3 aim;
    if (m_isPlayer && m_weaponCamera) {
        const engine::Transform& camera = m_weaponCamera->transform();
        const glm::vec3 f = camera.Forward();
        aim = glm::vec3(root.x + kPlayerAimDistance * f.x,
                        camera.Position().y + 0.05f + kPlayerAimDistance * f.y,
                        root.z + kPlayerAimDistance * f.z);
    } else {
        const glm::vec3 f = transform().Forward();
        aim = glm::vec3(root.x + kEnemyAimDistance * f.x, origin.y + kEnemyAimDistance * f.y,
                        root.z + kEnemyAimDistance * f.z);
    }
    return glm::normalize(aim - origin);
}

bool ShootComponent::CastShot(engine::RaycastHit& hit) const
{
    const glm::vec3 origin = m_shootPoint->Position();
    return engine::Physics::Raycast(origin, AimDirection(origin), hit, kShotRange, m_layerMask.Value());
}

void ShootComponent::FireOneBullet()
{
    const glm::vec3 origin = m_shootPoint->Position();
    const glm::vec3 direction = AimDirection(origin);
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    if (m_isPlayer && battle) {
        battle->CountPlayerShot();
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, kShotRange, m_layerMask.Value())) {
        return;
    }
    engine::GameObject& hitObject = hit.gameObject();
    const engine::Ref<HealthComponent> target = hitObject.GetComponentInParent<HealthComponent>();
    if (target && target->IsDead()) {
        return;
    }
    if (m_isPlayer) {
        if (!hitObject.CompareTag(kTagEnemy)) {
            return;
        }
        GameManager::Instance().Shake();
    } else if (++m_cntBullet % kEnemyBulletsPerHit != 0) {
        return;
    }
    if (m_entityStateComponent) {
        m_entityStateComponent->DecreaseOneBulletNum();
    }
    PlayShotSound();
    if (!hitObject.CompareTag(kTagPlayer)) {
        LeaveMark(hit, hitObject.CompareTag(kTagEnemy));
    }
    if (target) {
        if (m_isPlayer && battle) {
            battle->CountPlayerHit();
        }
        DealDamage(hit, *target);
    }
    if (!m_isPlayer) {
        ShowTracer(origin, direction);
    }
    ShowFlash(origin);
    if (m_isPlayer && m_playerController) {
        m_playerController->CameraUp();
    }
}

void ShootComponent::PlayShotSound()
{
    SoundManager& sound = SoundManager::Instance();
    if (m_weaponAnimation) {
        m_weaponAnimation->Stop();
        m_weaponAnimation->Play("Shot");
        switch (m_type) {
        case 1:
            sound.PlayAudio("glock18");
            break;
        case 2:
            sound.PlayAudio("shortgun");
            break;
        case 3:
            sound.PlayAudio("ump45-1");
            break;
        default:
            sound.PlayAudio("m4a1");
            break;
        }
        return;
    }
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    const bool near = battle && battle->IsNear2Player(&gameObject(), kNearDistance);
    sound.PlayAudio(near ? "npc_shoot2" : "npc_shoot1");
}

void ShootComponent::LeaveMark(const engine::RaycastHit& hit, bool onEnemy)
{
    const glm::vec3 position = hit.Point + 0.001f * hit.Normal;
    EffectPool::Spawn(onEnemy ? m_prefabBlood : m_prefabHole,
                      m_bulletLayer ? &m_bulletLayer->transform() : nullptr, position,
                      engine::Quaternion::LookRotation(hit.Normal), kMarkSeconds);
}

void ShootComponent::DealDamage(const engine::RaycastHit& hit, HealthComponent& target)
{
    const engine::Ref<EntityStateComponent> state = target.EntityState();
    if (!state) {
        return;
    }
    engine::GameObject& targetObject = target.gameObject();
    const float localY = targetObject.transform().InverseTransformPoint(hit.Point).y;
    const bool head = localY > kHeadHeight;
    const std::int32_t damage = head && m_isPlayer ? m_headDamage : m_damage;
    DamageArgs args;
    args.isPlayer = targetObject.CompareTag(kTagPlayer);
    args.HP = state->GetTotalHp();
    args.damageBeforeHP = state->GetHp();
    args.damageLaterHP = state->GetHp() - damage;
    args.isHeadShot = head;
    args.damageGo = engine::Ref<engine::GameObject>(targetObject);
    args.attackGo = engine::Ref<engine::GameObject>(gameObject());
    GameManager::Instance().Damage(args);
    target.Hurt(head, damage);
}

void ShootComponent::ShowTracer(const glm::vec3& origin, const glm::vec3& direction)
{
    const glm::vec3 start = origin + glm::vec3(0.0f, kTracerRise, 0.0f);
    const glm::vec3 velocity = (origin + kTracerLength * direction - start) / kTracerSeconds;
    EffectPool::Spawn(m_prefabBulletEffect, m_bulletLayer ? &m_bulletLayer->transform() : nullptr, start,
                      engine::Quaternion::LookRotation(direction), kTracerLife, velocity, kTracerSeconds);
}

void ShootComponent::ShowFlash(const glm::vec3& origin)
{
    EffectPool::Spawn(m_prefabGunFlash, m_weapon ? m_weapon.Get() : nullptr, origin,
                      m_shootPoint ? m_shootPoint->Rotation() : transform().Rotation(), kFlashSeconds);
}

bool ShootComponent::CheckPlayerCanShoot() const
{
    if (!m_shootPoint) {
        return false;
    }
    engine::RaycastHit hit;
    if (!CastShot(hit)) {
        return false;
    }
    engine::GameObject& hitObject = hit.gameObject();
    const engine::Ref<HealthComponent> target = hitObject.GetComponentInParent<HealthComponent>();
    if (target && target->IsDead()) {
        return false;
    }
    return !m_isPlayer || hitObject.CompareTag(kTagEnemy);
}

bool ShootComponent::CheckCanShoot(const engine::GameObject& target) const
{
    if (!m_shootPoint) {
        return false;
    }
    const float h = m_shootPoint->LocalPosition().y;
    const glm::vec3 from = transform().Position() + glm::vec3(0.0f, h, 0.0f);
    const glm::vec3 to = target.transform().Position() + glm::vec3(0.0f, 0.9f * h, 0.0f);
    const glm::vec3 direction = glm::normalize(to - from);
    for (const glm::vec3& origin : {from, from + glm::vec3(0.0f, 0.1f, 0.0f)}) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(origin, direction, hit, kSightRange, m_layerMask.Value()) &&
            hit.gameObject().CompareTag(target.Tag())) {
            return true;
        }
    }
    return false;
}

void ShootComponent::PlayAnimation(std::string_view name)
{
    if (m_weaponAnimation) {
        m_weaponAnimation->Play(name);
    } else if (m_animator) {
        m_animator->SetTrigger(name);
    }
}

void ShootComponent::ReloadGun()
{
    if (!m_entityStateComponent || m_entityStateComponent->IsBulletFull() || m_isReloading) {
        return;
    }
    m_isReloading = true;
    PlayAnimation("Reload");
    if (!m_playerController) {
        m_enemyReloadLeft = kEnemyReloadSeconds;
        return;
    }
    GameManager::Instance().Reloading();
    StartCoroutine(PlayerReload());
}

engine::Coroutine ShootComponent::PlayerReload()
{
    SoundManager& sound = SoundManager::Instance();
    if (m_type == 1) {
        const float unit = kPlayerReloadSeconds / 6.0f;
        sound.PlayAudio("p228_clipout");
        co_await engine::WaitForSeconds{2.5f * unit};
        sound.PlayAudio("p228_clipin");
        co_await engine::WaitForSeconds{2.5f * unit};
        sound.PlayAudio("boltpull");
        co_await engine::WaitForSeconds{unit};
    } else if (m_level >= 9 && m_level <= 30) {
        sound.PlayAudio("boxout");
        co_await engine::WaitForSeconds{kPlayerReloadSeconds / 2.0f};
        sound.PlayAudio("boxin");
        co_await engine::WaitForSeconds{kPlayerReloadSeconds / 2.0f};
    } else {
        if (m_level >= 6 && m_level <= 8) {
            sound.PlayAudio("generic_shot_reload");
        }
        co_await engine::WaitForSeconds{kPlayerReloadSeconds};
    }
    FinishReload();
}

void ShootComponent::FinishReload()
{
    if (m_entityStateComponent) {
        m_entityStateComponent->ResetBullet();
    }
    m_isReloading = false;
}

} // namespace game
