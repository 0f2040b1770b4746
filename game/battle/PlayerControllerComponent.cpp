/*
 * Turns drag and key events from the Dispatcher into looking, jumping, moving and shooting, and
 * gives the camera its recoil. A drag pitches the camera within a limit, yaws the body through the
 * move component and pulls the trigger, after which a coroutine keeps firing while the shoot
 * component allows it. Recoil has its own running angle: CameraUp adds to it and widens the
 * crosshair, and Update winds both back every frame. Awake has to find the sibling components and
 * the camera first, because the handlers it registers work through them.
 */
#include "game/battle/PlayerControllerComponent.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CmdComponent.h"
#include "game/battle/MoveComponentPlus.h"
#include "game/battle/ShootComponent.h"
#include "game/core/Dispatcher.h"
#include "game/core/EventArgs.h"

#include <algorithm>

namespace game {

namespace {

// Has to name each event that RegisterObservers subscribes to, since OnDestroy removes observers
// by walking this list; a name left out would stay registered after the component is gone.
constexpr const char* kObservedEvents[] = {"KeySpaceDown", "KeyDown",   "KeyUp",
                                           "TouchBegin",   "TouchMove", "PlayerReloadGun"};
// The order pairs each mark with the entry of m_dir at the same index in PlaceAimMarks.
constexpr const char* kAimMarkNames[] = {"Dir_Up", "Dir_Right", "Dir_Down", "Dir_Left"};
constexpr float kSensitivityBase = 5.2f;
constexpr float kDragDegreesPerStep = 0.5f;
constexpr float kFastRecoverySpeed = 35.0f;
constexpr float kSlowRecoverySpeed = 1.0f;
constexpr float kAimWiden = 25.0f;
constexpr float kAimNarrow = 4.0f;
constexpr float kAimMaxSpread = 75.0f;
constexpr float kAimMarkGap = 30.0f;

} // namespace

void PlayerControllerComponent::Reflect(engine::TypeBuilder<PlayerControllerComponent>&) {}

void PlayerControllerComponent::Awake()
{
    m_moveComponent = GetComponent<MoveComponentPlus>();
    m_shootComponent = GetComponent<ShootComponent>();
    m_cmdComponent = GetComponent<CmdComponent>();
    m_weaponAnimation = GetComponentInChildren<engine::Animation>();
    if (const engine::Ref<engine::Transform> camera = transform().Find("Cameras/NormalCamera")) {
        m_normalCamera = camera->gameObject().GetComponent<engine::Camera>();
    }
    RegisterObservers();
}

void PlayerControllerComponent::Start()
{
    // The gun is mounted after Awake, so its clip player is looked up again.
    m_weaponAnimation = GetComponentInChildren<engine::Animation>();
}

void PlayerControllerComponent::RegisterObservers()
{
    Dispatcher& bus = Dispatcher::Instance();
    const ObserverOwner owner(this);
    const engine::Ref<PlayerControllerComponent> self(*this);
    bus.AddObserver(owner, "KeySpaceDown", [self](EventPayload*) { self->Jump(); });
    bus.AddObserver(owner, "KeyDown", [self](EventPayload* payload) { self->OnKeyDown(payload); });
    bus.AddObserver(owner, "KeyUp", [self](EventPayload*) { self->m_cntKeyDown -= 1; });
    bus.AddObserver(owner, "TouchBegin", [](EventPayload*) {});
    bus.AddObserver(owner, "TouchMove", [self](EventPayload* payload) {
        self->OnTouchMove(glm::vec2(PayloadCast<TouchArgs>(payload).deltaMove));
    });
    bus.AddObserver(owner, "PlayerReloadGun", [self](EventPayload*) {
        if (self->m_shootComponent) {
            self->m_shootComponent->ReloadGun();
        }
    });
}

void PlayerControllerComponent::OnDestroy()
{
    Dispatcher& bus = Dispatcher::Instance();
    for (const char* name : kObservedEvents) {
        bus.RemoveObserver(ObserverOwner(this), name);
    }
}

void PlayerControllerComponent::OnKeyDown(EventPayload* payload)
{
    switch (PayloadCast<ButtonArgs>(payload).button) {
    case 119:
        m_moveDir = MoveDir::Forward;
        break;
    case 115:
        m_moveDir = MoveDir::Back;
        break;
    case 97:
        m_moveDir = MoveDir::Left;
        break;
    case 100:
        m_moveDir = MoveDir::Right;
        break;
    default:
        break;
    }
    // Counts every key, including those the switch ignores, because the KeyUp handler subtracts
    // one for any key.
    m_cntKeyDown += 1;
}

bool PlayerControllerComponent::IsMoving() const
{
    return m_moveComponent && m_moveComponent->IsMoving();
}

void PlayerControllerComponent::Jump()
{
    if (m_moveComponent) {
        m_moveComponent->Jump();
    }
}

// A higher sensitivity gives a smaller divisor and so a faster turn. With 0.2 the divisor is 5.0,
// and a drag of 10 turns 10 / 5.0 * 0.5 = 1 degree. The sensitivity must stay below
// kSensitivityBase, or the divisor reaches zero and then flips the drag's direction.
float PlayerControllerComponent::DragDivisor()
{
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    return kSensitivityBase - (battle ? battle->GetSensitive() : 0.0f);
}

void PlayerControllerComponent::TurnPitch(float degrees)
{
    if (m_normalCamera) {
        m_normalCamera->transform().Rotate(glm::vec3(1, 0, 0), degrees, engine::Space::Self);
    }
}

void PlayerControllerComponent::OnTouchMove(const glm::vec2& delta)
{
    const float divisor = DragDivisor();
    const float pitch = delta.y / divisor * kDragDegreesPerStep;
    const float nextPitch = m_totalVerticalAngle + pitch;
    // A step that would reach the limit is dropped whole, not clamped. Only drag counts towards
    // this total; recoil is kept in m_totalAngle, so it can tilt the camera past the limit for a
    // while.
    if (nextPitch > -kPitchLimit && nextPitch < kPitchLimit) {
        m_totalVerticalAngle = nextPitch;
        TurnPitch(-pitch);
    }
    // A playing command blocks only the yaw; pitch and shooting go on.
    if (m_moveComponent && !(m_cmdComponent && m_cmdComponent->IsPlaying())) {
        m_moveComponent->ControlleRotateLeftRight(delta.x / divisor * kDragDegreesPerStep);
    }
    if (!m_shootComponent) {
        return;
    }
    // One routine does what a routine per drag frame would: the pull now, then a pull on every frame while
    // the crosshair rests on a living enemy; the cooldown lets one through per period either way.
    m_shootComponent->Shoot();
    // The flag keeps a single AutoFire running however many drag events arrive.
    if (!m_autoFiring) {
        StartCoroutine(AutoFire());
    }
}

engine::Coroutine PlayerControllerComponent::AutoFire()
{
    m_autoFiring = true;
    while (true) {
        // Waits before the first check because OnTouchMove has already pulled the trigger in this
        // frame.
        co_await engine::NextFrame{};
        if (!m_shootComponent || !m_shootComponent->CheckPlayerCanShoot()) {
            break;
        }
        m_shootComponent->Shoot();
    }
    m_autoFiring = false;
}

void PlayerControllerComponent::CameraUp()
{
    WidenAimPoint();
    // The test comes before the addition, so the total can end up to one kRecoilStep above
    // kRecoilLimit.
    if (m_totalAngle <= kRecoilLimit) {
        m_totalAngle += kRecoilStep;
        TurnPitch(-kRecoilStep);
    }
}

void PlayerControllerComponent::Update()
{
    NarrowAimPoint();
    RecoverRecoil(engine::Time::DeltaTime());
}

void PlayerControllerComponent::RecoverRecoil(float dt)
{
    if (m_totalAngle <= 0.0f) {
        return;
    }
    float step = dt * (m_allowCameraBack ? kFastRecoverySpeed : kSlowRecoverySpeed);
    // Clamping to what is left ends the recovery at exactly zero, so the camera gets back just the
    // pitch that CameraUp took and never dips below the aim.
    step = std::min(step, m_totalAngle);
    m_totalAngle -= step;
    TurnPitch(step);
}

bool PlayerControllerComponent::FindAimPoint()
{
    if (m_aimPointSearched) {
        return m_aimPointCenter.IsValid();
    }
    const engine::Ref<engine::GameObject> aim = engine::GameObject::Find("AimPoint");
    if (!aim) {
        return false;
    }
    // Set only once the object exists, so a crosshair that appears later is still found by a
    // following shot.
    m_aimPointSearched = true;
    for (const char* name : kAimMarkNames) {
        const engine::Ref<engine::Transform> mark = aim->transform().Find(name);
        // A missing mark still takes a slot, which keeps the later indices in step with m_dir.
        m_aimPointDir.emplace_back(mark ? mark->gameObject().GetComponent<engine::RectTransform>()
                                        : engine::Ref<engine::RectTransform>());
    }
    if (const engine::Ref<engine::Transform> centre = aim->transform().Find("Image")) {
        m_aimPointCenter = centre->gameObject().GetComponent<engine::Image>();
    }
    return true;
}

void PlayerControllerComponent::WidenAimPoint()
{
    if (!FindAimPoint()) {
        return;
    }
    m_aimPointScale = std::min(m_aimPointScale + kAimWiden, kAimMaxSpread);
    PlaceAimMarks(false);
}

void PlayerControllerComponent::NarrowAimPoint()
{
    // Leaves the lookup to WidenAimPoint, so no scene search runs every frame before the first
    // shot.
    if (!m_aimPointSearched) {
        return;
    }
    // Shrinks per frame, not per second: one shot's spread of 25 closes in 7 updates, the last one
    // clamped to zero, and the marks then turn green.
    m_aimPointScale = std::max(m_aimPointScale - kAimNarrow, 0.0f);
    PlaceAimMarks(m_aimPointScale <= 0.0f);
}

void PlayerControllerComponent::PlaceAimMarks(bool settled)
{
    const engine::Color colour = settled ? engine::Color::Green() : engine::Color::Red();
    for (std::size_t i = 0; i < m_aimPointDir.size(); ++i) {
        const engine::Ref<engine::RectTransform>& mark = m_aimPointDir[i];
        if (!mark) {
            continue;
        }
        // The gap is the resting distance: at spread 25 a mark sits 55 out along its direction,
        // and at zero it rests at 30.
        mark->SetAnchoredPosition((m_aimPointScale + kAimMarkGap) * m_dir[i]);
        if (const engine::Ref<engine::Image> image = mark->gameObject().GetComponent<engine::Image>()) {
            image->SetColor(colour);
        }
    }
    if (m_aimPointCenter) {
        m_aimPointCenter->SetColor(colour);
    }
}

} // namespace game
