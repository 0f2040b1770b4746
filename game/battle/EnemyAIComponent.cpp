#include "game/battle/EnemyAIComponent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CmdComponent.h"
#include "game/battle/HealthComponent.h"
#include "game/battle/MoveComponentPlus.h"
#include "game/battle/ShootComponent.h"

namespace game {

void EnemyAIComponent::Reflect(engine::TypeBuilder<EnemyAIComponent>& builder)
{
    builder.Field("m_behaviour", &EnemyAIComponent::m_behaviour,
                  {{"None", EnemyBehaviour::None},
                   {"Normal", EnemyBehaviour::Normal},
                   {"Special", EnemyBehaviour::Special}});
}

void EnemyAIComponent::TakeComponents()
{
    m_animator = GetComponentInChildren<engine::Animator>();
    m_moveComponent = GetComponent<MoveComponentPlus>();
    m_shootComponent = GetComponent<ShootComponent>();
    m_healthComponent = GetComponent<HealthComponent>();
    m_cmdComponent = GetComponent<CmdComponent>();
    if (const engine::Ref<BattleManager> battle = BattleManager::GetInstance()) {
        m_player = battle->GetPlayer();
    }
}

void EnemyAIComponent::Start()
{
    TakeComponents();
    m_isRunCmd = false;
    m_shootCheckIndex = engine::Random::Range(4, 10);
}

bool EnemyAIComponent::IsAlive() const
{
    return !m_healthComponent || !m_healthComponent->IsDead();
}

void EnemyAIComponent::PlayAnimation(std::string_view name)
{
    if (IsAlive() && m_animator) {
        m_animator->SetTrigger(name);
    }
}

void EnemyAIComponent::Squat(bool isSquat)
{
    if (m_animator) {
        m_animator->SetBool("Squat", isSquat);
    }
    if (m_moveComponent) {
        m_moveComponent->Couch(isSquat);
    }
}

void EnemyAIComponent::Update()
{
    if (!IsAlive()) {
        return;
    }
    const float dt = engine::Time::DeltaTime();
    if (m_cmdComponent && m_cmdComponent->IsPlaying()) {
        m_isRunCmd = true;
        RunMovePattern(dt);
    } else {
        if (m_isRunCmd) {
            m_isRunCmd = false;
            PlayAnimation("Idle");
        }
        RunStanding(dt);
    }
    Attack();
}

void EnemyAIComponent::RunMovePattern(float dt)
{
    if (m_behaviour != EnemyBehaviour::Normal) {
        return;
    }
    switch (m_moveType) {
    case MoveType::None:
        if (m_moveDt <= 0.0f) {
            PlayAnimation("Move");
        }
        m_moveDt += dt;
        if (m_moveDt > kPatternSeconds) {
            const int r = engine::Random::Range(0, 100);
            m_moveType = r <= 50 ? MoveType::NormalMove : r <= 75 ? MoveType::JumpMove : MoveType::FlipMove;
            m_doAction = true;
            m_moveDt = 0.0f;
            m_moveSubDt = 0.0f;
        }
        break;
    case MoveType::JumpMove:
        RunRepeatingPattern(dt, "Jump");
        break;
    case MoveType::FlipMove:
        RunRepeatingPattern(dt, "Flip");
        break;
    case MoveType::SquatMove:
        RunSquatPattern(dt);
        break;
    default:
        if (m_doAction) {
            m_doAction = false;
            PlayAnimation("Move");
        }
        m_moveSubDt += dt;
        if (m_moveSubDt >= kPatternSeconds) {
            m_moveType = MoveType::None;
        }
        break;
    }
}

void EnemyAIComponent::RunRepeatingPattern(float dt, std::string_view trigger)
{
    if (m_doAction) {
        m_doAction = false;
        PlayAnimation(trigger);
    }
    m_moveSubDt += dt;
    if (m_moveSubDt < kPatternSeconds) {
        return;
    }
    if (engine::Random::Range(0, 100) <= 50) {
        m_moveType = MoveType::None;
    } else {
        m_doAction = true;
        m_moveSubDt = 0.0f;
    }
}

void EnemyAIComponent::RunSquatPattern(float dt)
{
    if (m_doAction) {
        m_doAction = false;
        Squat(true);
        PlayAnimation("Move");
    }
    m_moveSubDt += dt;
    if (m_moveSubDt < kSquatSeconds) {
        return;
    }
    if (engine::Random::Range(0, 100) <= 50) {
        m_moveSubDt = 0.0f;
        m_doAction = true;
    } else {
        Squat(false);
        m_moveType = MoveType::None;
    }
}

void EnemyAIComponent::RunStanding(float dt)
{
    if (m_doAction) {
        m_subSquatDt += dt;
        if (m_subSquatDt < kSquatSeconds) {
            return;
        }
        Squat(false);
        PlayAnimation("Idle");
        m_doAction = false;
    }
    m_subIdleDt += dt;
    if (m_subIdleDt < kIdleDecisionSeconds) {
        return;
    }
    if (engine::Random::Range(0, 100) > 50) {
        Squat(true);
        PlayAnimation("Idle");
        m_subSquatDt = 0.0f;
        m_doAction = true;
    }
    m_subIdleDt = 0.0f;
}

void EnemyAIComponent::Attack()
{
    if (m_shootCheckIndex <= 0 || engine::Time::FrameCount() % m_shootCheckIndex != 0) {
        return;
    }
    if (!m_player || !m_shootComponent || !m_shootComponent->CheckCanShoot(*m_player)) {
        return;
    }
    if (m_moveComponent) {
        m_moveComponent->Face2Target(m_player->transform().Position(), true, false);
    }
    m_shootComponent->Shoot();
}

} // namespace game
