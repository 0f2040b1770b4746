#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Animator;
class GameObject;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class CmdComponent;
class HealthComponent;
class MoveComponentPlus;
class ShootComponent;

enum class EnemyBehaviour : std::int32_t
{
    None = 0,
    Normal = 1,
    Special = 2,
};

enum class MoveType : std::int32_t
{
    None = 0,
    NormalMove = 1,
    JumpMove = 2,
    FlipMove = 3,
    SquatMove = 4,
};

// Makes an enemy look alive and dangerous while the level script moves it: move animations while it walks
// (plain, jump, flip), random squats while it stands, and every few frames a line-of-sight check on the
// player that ends in a burst when it sees him.
class EnemyAIComponent final : public engine::Component
{
public:
    static constexpr float kPatternSeconds = 2.5f;
    static constexpr float kSquatSeconds = 3.0f;
    static constexpr float kIdleDecisionSeconds = 2.0f;

    EnemyAIComponent() = default;

    static void Reflect(engine::TypeBuilder<EnemyAIComponent>& builder);

    MoveType CurrentMoveType() const { return m_moveType; }
    std::int32_t ShootCheckIndex() const { return m_shootCheckIndex; }
    void SetShootCheckIndex(std::int32_t frames) { m_shootCheckIndex = frames; }
    EnemyBehaviour Behaviour() const { return m_behaviour; }
    void SetBehaviour(EnemyBehaviour behaviour) { m_behaviour = behaviour; }
    bool DoAction() const { return m_doAction; }

protected:
    void Start() override;
    void Update() override;

private:
    void TakeComponents();
    bool IsAlive() const;
    void PlayAnimation(std::string_view name);
    void Squat(bool isSquat);
    void RunMovePattern(float dt);
    void RunRepeatingPattern(float dt, std::string_view trigger);
    void RunSquatPattern(float dt);
    void RunStanding(float dt);
    void Attack();

    EnemyBehaviour m_behaviour = EnemyBehaviour::Normal;
    MoveType m_moveType = MoveType::None;
    float m_moveDt = 0.0f;
    float m_moveSubDt = 0.0f;
    bool m_doAction = false;
    float m_subIdleDt = 0.0f;
    float m_subSquatDt = 0.0f;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<MoveComponentPlus> m_moveComponent;
    engine::Ref<ShootComponent> m_shootComponent;
    engine::Ref<engine::GameObject> m_player;
    engine::Ref<HealthComponent> m_healthComponent;
    engine::Ref<CmdComponent> m_cmdComponent;
    bool m_isRunCmd = false;
    std::int32_t m_shootCheckIndex = 3;
};

} // namespace game
