#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Animation;
class Camera;
class Image;
class RectTransform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class CmdComponent;
class EventPayload;
class MoveComponentPlus;
class ShootComponent;

enum class MoveDir : std::int32_t
{
    Forward = 0,
    Back = 1,
    Left = 2,
    Right = 3,
};

// The player's hands: drags turn the view (pitch on the camera, yaw on the rig, none while walking a path),
// every drag fires while the crosshair rests on a living enemy, shots kick the view up and widen the
// crosshair, and the reload request reloads.
class PlayerControllerComponent final : public engine::Component
{
public:
    static constexpr float kPitchLimit = 48.0f;
    static constexpr float kRecoilStep = 0.3f;
    static constexpr float kRecoilLimit = 10.0f;

    PlayerControllerComponent() = default;

    static void Reflect(engine::TypeBuilder<PlayerControllerComponent>& builder);

    void CameraUp();
    void AllowCameraBack(bool allow) { m_allowCameraBack = allow; }
    engine::Ref<engine::Camera> GetCamera() const { return m_normalCamera; }
    bool IsMoving() const;
    void Jump();

    // A drag of (dx, dy) pixels: turn the view and pull the trigger.
    void OnTouchMove(const glm::vec2& delta);

    float TotalVerticalAngle() const { return m_totalVerticalAngle; }
    float TotalAngle() const { return m_totalAngle; }
    float AimPointScale() const { return m_aimPointScale; }
    MoveDir CurrentMoveDir() const { return m_moveDir; }
    std::int32_t KeysDown() const { return m_cntKeyDown; }
    // The divisor that turns drag pixels into degrees at the battle's sensitivity.
    static float DragDivisor();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RegisterObservers();
    void OnKeyDown(EventPayload* payload);
    void TurnPitch(float degrees);
    engine::Coroutine AutoFire();
    void RecoverRecoil(float dt);
    bool FindAimPoint();
    void WidenAimPoint();
    void NarrowAimPoint();
    void PlaceAimMarks(bool settled);

    engine::Ref<MoveComponentPlus> m_moveComponent;
    engine::Ref<ShootComponent> m_shootComponent;
    engine::Ref<CmdComponent> m_cmdComponent;
    engine::Ref<engine::Animation> m_weaponAnimation;
    MoveDir m_moveDir = MoveDir::Forward;
    std::int32_t m_cntKeyDown = 0;
    engine::Ref<engine::Camera> m_normalCamera;
    float m_totalAngle = 0.0f;
    bool m_allowCameraBack = true;
    float m_totalVerticalAngle = 0.0f;
    std::vector<engine::Ref<engine::RectTransform>> m_aimPointDir;
    engine::Ref<engine::Image> m_aimPointCenter;
    std::array<glm::vec2, 4> m_dir{glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(-1, 0)};
    float m_aimPointScale = 1.0f;
    bool m_aimPointSearched = false;
    bool m_autoFiring = false;
};

} // namespace game
