/*
 * Turns dispatcher events into changes of the HUD's texts, bars and pictures, and runs its
 * countdowns in Update. OnAwake subscribes the handlers and publishes the HUD in GameManager;
 * Leave undoes both, at the battle's end or on destruction. Show supplies the view camera and
 * OnStart the second one, and the second follows the first only when both are present. The
 * settings pause spans three methods: OpenSettings saves the time scale, Update watches for the
 * window to go, and BeforOnDestroy forces the restore if the HUD goes first.
 */
#include "game/battle/GameView.h"

#include "engine/anim/TransformTweens.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/PostEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleFeedback.h"
#include "game/battle/BattleManager.h"
#include "game/battle/DieOfCamerAni.h"
#include "game/battle/LocationComponent.h"
#include "game/battle/LocationIndicator.h"
#include "game/core/BattleArgs.h"
#include "game/core/Dispatcher.h"
#include "game/core/EconomyArgs.h"
#include "game/core/EventArgs.h"
#include "game/model/LevelModel.h"
#include "game/sdk/SDKMgr.h"
#include "game/session/GameManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <stdexcept>

namespace game {

namespace {

// Leave unsubscribes by walking this list, so an event added in RegisterEvents must be added here
// too, or its handler stays registered after the HUD has left.
constexpr const char* kEvents[] = {"HPChange",        "GameOverShowContinue", "Reloading",
                                   "UpdateEnemyNum",  "player_bullet",        "EnemySpawnedToUpdateUI",
                                   "GameOverShowView"};
constexpr std::int32_t kGuideLevelID = 10001;
constexpr const char* kSnowMap = "002";

} // namespace

void GameView::Reflect(engine::TypeBuilder<GameView>& builder)
{
    builder.Inherit<UIBase>()
        .Field("hpSprites", &GameView::hpSprites)
        .Field("shotSprites", &GameView::shotSprites)
        .Field("shotWords", &GameView::shotWords)
        .Field("m_AimPoint", &GameView::m_AimPoint)
        .Field("btnSet", &GameView::btnSet)
        .Field("btnReloading", &GameView::btnReloading)
        .Field("txtCurrentBullet", &GameView::txtCurrentBullet)
        .Field("txtMaxBullet", &GameView::txtMaxBullet)
        .Field("txtEnemiesAlive", &GameView::txtEnemiesAlive)
        .Field("txtHP", &GameView::txtHP)
        .Field("imgHP", &GameView::imgHP)
        .Field("imgOnShot", &GameView::imgOnShot)
        .Field("txtOnShot", &GameView::txtOnShot)
        .Field("imgDamage", &GameView::imgDamage)
        .Field("Damage", &GameView::Damage)
        .Field("locationIndicator", &GameView::locationIndicator)
        .Field("arrowContainer", &GameView::arrowContainer)
        .Field("GuideJunei", &GameView::GuideJunei);
}

GameView::KillPicture GameView::PictureFor(bool isHeadShot, std::int32_t killNumAfter)
{
    // The streak count after a kill is the count before it plus one, or 0 when the kill opened a chain.
    const std::int32_t before = killNumAfter - 1;
    // Only counts 2 to 4 get a streak picture: 2 gives before = 1 and Streak2, 4 gives before = 3
    // and Streak4. A count of 0, 1, or 5 and above falls through to the head or body picture.
    if (killNumAfter > 0 && before >= 1 && before <= 3) {
        return static_cast<KillPicture>(before + 1);
    }
    return isHeadShot ? KillPicture::Head : KillPicture::Body;
}

int GameView::HpSpriteIndex(std::int32_t hp)
{
    if (hp >= 90) {
        return 0;
    }
    // The lower bounds are inclusive: 60 gives 1 and 59 gives 2, as do zero and negative hit
    // points.
    return hp >= 60 ? 1 : 2;
}

void GameView::OnAwake()
{
    WireButtons();
    // Kept for the HUD's whole life, because OnClickReload compares the displayed count with it to
    // tell whether the magazine is full.
    m_Magazine = GameManager::Instance().GetCurrentWeaponMagazine();
    if (txtCurrentBullet) {
        txtCurrentBullet->SetText(std::to_string(m_Magazine));
    }
    if (txtMaxBullet) {
        std::string size = "/";
        size += std::to_string(m_Magazine);
        txtMaxBullet->SetText(size);
    }
    // The numbers, bars and kill counts of hits on enemies come from the battle's feedback component; a
    // scene without one gets it on the HUD, registered before the HUD so the kill is counted first.
    m_Feedback = engine::Object::FindObjectOfType<BattleFeedback>();
    if (!m_Feedback) {
        m_Feedback = engine::Ref<BattleFeedback>(gameObject().AddComponent<BattleFeedback>());
    }
    RegisterEvents();
    GameManager::Instance().m_GameView = engine::Ref<GameView>(*this);
}

void GameView::WireButtons()
{
    if (btnReloading) {
        RegBtnClick(*btnReloading, [this](engine::Transform& pressed) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(pressed, [this] { OnClickReload(); });
        });
    }
    if (btnSet) {
        RegBtnClick(*btnSet, [this](engine::Transform& pressed) {
            PlayBtnClickSound("ui_button");
            ClickScaleAni(pressed, [this] { OpenSettings(); });
        });
    }
}

void GameView::RegisterEvents()
{
    Dispatcher& bus = Dispatcher::Instance();
    // Observers are keyed by the game object, and Leave builds its owner from the same object to
    // remove them.
    const ObserverOwner owner(&gameObject());
    const engine::Ref<GameView> self(*this);
    bus.AddObserver(owner, "HPChange", [self](EventPayload* p) { self->OnHPChange(p); });
    // This event and the next are received but change nothing on the HUD.
    bus.AddObserver(owner, "GameOverShowContinue", [](EventPayload*) {});
    bus.AddObserver(owner, "Reloading", [](EventPayload*) {});
    bus.AddObserver(owner, "UpdateEnemyNum", [self](EventPayload* p) { self->OnUpdateEnemyNum(p); });
    bus.AddObserver(owner, "player_bullet", [self](EventPayload* p) { self->OnPlayerBullet(p); });
    bus.AddObserver(owner, "EnemySpawnedToUpdateUI", [self](EventPayload* p) { self->OnEnemySpawned(p); });
    bus.AddObserver(owner, "GameOverShowView", [self](EventPayload* p) { self->OnGameOverShowView(p); });
}

void GameView::OpenSettings()
{
    m_Settings = OpenUI("GameSetView", false);
    // The m_Paused test protects the saved scale: opening the settings again while paused would
    // otherwise store 0 and the game would stay frozen after closing.
    if (m_Settings && !m_Paused) {
        m_Paused = true;
        m_TimeScaleBefore = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    }
}

void GameView::ResumeWhenSettingsClosed()
{
    // The window gives no closing callback here; its reference turning empty is the signal, which
    // is why Update polls this method every frame.
    if (m_Paused && !m_Settings) {
        m_Paused = false;
        engine::Time::SetTimeScale(m_TimeScaleBefore);
    }
}

void GameView::BeforOnDestroy()
{
    // Leaving the battle from its settings (home, replay) must not leave the next scene paused.
    m_Settings = {};
    // With m_Settings just emptied, this call takes the window for closed and restores the saved
    // scale if a pause is still on.
    ResumeWhenSettingsClosed();
    Leave();
}

// Can run twice for one HUD, first from OnGameOverShowView and later from BeforOnDestroy.
void GameView::Leave()
{
    Dispatcher& bus = Dispatcher::Instance();
    for (const char* name : kEvents) {
        bus.RemoveObserver(ObserverOwner(&gameObject()), name);
    }
    GameManager& manager = GameManager::Instance();
    // Another HUD may have registered itself in the meantime; its entry must not be cleared by
    // this one.
    if (manager.m_GameView.TryGet() == this) {
        manager.m_GameView = {};
    }
}

void GameView::OnStart()
{
    const Level& level = LevelModel::Instance().CurrentLevel();
    levelid = level.ID();
    calcTime = true;
    m_StartTime = engine::Time::GameTime();
    RegisterPhoneClickBack();
    // The guide appears only on the guide level while it is not yet completed, and ShowKill
    // removes it at the first kill.
    if (level.ID() == kGuideLevelID && !level.Complete() && GuideJunei) {
        m_GuideObj = engine::Instantiate(GuideJunei, transform());
        m_GuideObj->transform().SetAsFirstSibling();
    }
    // Without a battle manager or its camera, m_CameraActiveOver stays empty and FollowViewCamera
    // does nothing.
    if (const engine::Ref<BattleManager> battle = BattleManager::GetInstance()) {
        if (const engine::Ref<engine::Camera> second = battle->GetMainCamera()) {
            m_CameraActiveOver = engine::Ref<engine::Transform>(second->transform());
        }
    }
    if (const engine::Ref<engine::GameObject> top = FindChild("Game/Top")) {
        const glm::vec3 at = top->transform().LocalPosition();
        // Lowers the top bar by the notch height: a y of -40 with a notch of 60 becomes -100. The
        // x and z offsets are reset to 0.
        top->transform().SetLocalPosition(
            glm::vec3(0.0f, at.y - static_cast<float>(SDKMgr::GetNotchHeight()), 0.0f));
    }
}

void GameView::Show(const UIArg& arg)
{
    // The payload is checked before any field is written, so a wrong argument throws and leaves
    // the HUD's state as it was.
    const auto* start = arg.PayloadAs<GameStartArgs>();
    if (!start) {
        throw UIArgError("GameView::Show needs the battle's GameStartArgs");
    }
    UI_Canvas = start->m_Canvas;
    m_Camera = start->m_Camera;
    // A missing camera is accepted: the hit marker then keeps its angle and the second camera is
    // not moved.
    m_CameraTransform = m_Camera ? engine::Ref<engine::Transform>(m_Camera->transform()) : nullptr;
    if (m_Camera && LevelModel::Instance().CurrentLevel().MapName() == kSnowMap) {
        engine::GameObject& cameraObject = m_Camera->gameObject();
        engine::Ref<engine::PostEffects> effects = cameraObject.GetComponent<engine::PostEffects>();
        // An effects component already on the camera is reused, so its other settings survive and
        // no second one is added.
        if (!effects) {
            effects = engine::Ref<engine::PostEffects>(cameraObject.AddComponent<engine::PostEffects>());
        }
        effects->SetSnow(true);
    }
}

void GameView::Update()
{
    // Must come before the m_Over return, so that a pause can still be lifted after the battle has
    // ended.
    ResumeWhenSettingsClosed();
    if (m_Over) {
        return;
    }
    FollowViewCamera();
    const float dt = engine::Time::DeltaTime();
    if (calcTime) {
        timer += dt;
        GameManager::Instance().playOnceTimer = timer;
    }
    // The send flag latches on the first press, so later presses notify nobody.
    if (!send && engine::Input::GetMouseButtonDown(0)) {
        send = true;
        Dispatcher::Instance().Notify("TouchController");
    }
    HideAfter(imgOnShot ? engine::Ref<engine::GameObject>(imgOnShot->gameObject()) : nullptr,
              m_KillPictureLeft);
    HideAfter(Damage ? engine::Ref<engine::GameObject>(Damage->gameObject()) : nullptr, m_HitMarkerLeft);
}

void GameView::FollowViewCamera()
{
    // The two transforms come from different methods, Show and OnStart, and either may be absent.
    if (!m_CameraTransform || !m_CameraActiveOver) {
        return;
    }
    m_CameraActiveOver->SetPosition(m_CameraTransform->Position());
    m_CameraActiveOver->SetEulerAngles(m_CameraTransform->EulerAngles());
}

// Counts down the caller's own field, passed by reference, and hides the object once, on the frame
// the count reaches 0 or less. Setting the field again restarts the wait: a second kill 1.0 s
// after the first puts 1.4 back, so the picture stays up for about 2.4 s in all.
void GameView::HideAfter(const engine::Ref<engine::GameObject>& object, float& left)
{
    if (left <= 0.0f || !object) {
        return;
    }
    left -= engine::Time::DeltaTime();
    if (left <= 0.0f) {
        object->SetActive(false);
    }
}

void GameView::OnClickReload()
{
    // The displayed text stands for the current count, so nothing is sent while it equals the full
    // magazine. Without the text there is nothing to compare, and the request always goes out.
    if (!txtCurrentBullet || txtCurrentBullet->text() != std::to_string(m_Magazine)) {
        Dispatcher::Instance().Notify("PlayerReloadGun");
    }
}

void GameView::OnPlayerBullet(EventPayload* payload)
{
    const auto& args = PayloadCast<ValueArgs>(payload);
    if (txtCurrentBullet) {
        txtCurrentBullet->SetText(std::to_string(args.value));
    }
}

void GameView::OnUpdateEnemyNum(EventPayload* payload)
{
    const auto& param = PayloadCast<Dispatcher::Param>(payload);
    if (txtEnemiesAlive) {
        txtEnemiesAlive->SetText(std::to_string(param.intValue));
    }
}

void GameView::OnHPChange(EventPayload* payload)
{
    const auto& da = PayloadCast<DamageArgs>(payload);
    // Hits that leave an enemy with hit points are ignored here; only the killing hit, at 0 or
    // below, gets a picture.
    if (da.isPlayer) {
        ShowPlayerHit(da);
    } else if (da.damageLaterHP <= 0) {
        ShowKill(da);
    }
}

void GameView::ShowPlayerHit(const DamageArgs& da)
{
    PointHitMarker(da);
    if (txtHP) {
        txtHP->SetText(std::to_string(da.damageLaterHP));
    }
    if (imgHP) {
        // The factor takes 100 hit points as a full bar: 45 gives a fill of 0.45 and, being under
        // 60, picture 2.
        imgHP->SetFillAmount(static_cast<float>(da.damageLaterHP) * 0.01f);
        const int index = HpSpriteIndex(da.damageLaterHP);
        if (static_cast<std::size_t>(index) < hpSprites.size()) {
            imgHP->SetSprite(hpSprites[static_cast<std::size_t>(index)]);
        }
    }
    // The HUD never switches this overlay off again, so it stays once health has dropped to 30 or
    // less.
    if (da.damageLaterHP <= 30 && imgDamage && !imgDamage->ActiveSelf()) {
        imgDamage->SetActive(true);
    }
}

void GameView::PointHitMarker(const DamageArgs& da)
{
    // A marker already on screen is left alone: hits during its 0.8 s neither turn it nor prolong
    // it.
    if (!Damage || Damage->gameObject().ActiveSelf()) {
        return;
    }
    Damage->gameObject().SetActive(true);
    // Started before the checks below, so a marker with no known attacker is hidden on time as
    // well; it just keeps its previous angle.
    m_HitMarkerLeft = kHitMarkerSeconds;
    if (!da.attackGo || !m_CameraTransform) {
        return;
    }
    const glm::vec3 attacker = da.attackGo->transform().Position();
    const glm::vec3 camera = m_CameraTransform->Position();
    // Height is dropped so that an attacker above or below does not affect the direction. With v.y
    // at 0, the y part of w also drops out of both the dot product and the up component of the
    // cross product, so a tilted forward vector needs no flattening.
    const glm::vec3 v(attacker.x - camera.x, 0.0f, attacker.z - camera.z);
    const glm::vec3 w = m_CameraTransform->Root().Forward();
    // The signed angle from v to w about the world's up axis.
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Neither vector needs normalizing, since their lengths scale both arguments of atan2 equally.
    // With w = (0,0,1), an attacker straight ahead gives 0 degrees and one at v = (5,0,0) gives
    // atan2(-5, 0), which is -90 degrees.
    const float angle = std::atan2(glm::dot(up, glm::cross(v, w)), glm::dot(v, w));
    Damage->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, glm::degrees(angle)));
}

void GameView::ShowKill(const DamageArgs& da)
{
    if (m_GuideObj) {
        engine::Object::Destroy(*m_GuideObj);
        m_GuideObj = {};
    }
    // KillNum must already include this kill, which is why OnAwake gets the feedback component
    // before subscribing the HUD. Without the component the count is taken as 0, giving the plain
    // head or body picture.
    const KillPicture picture = PictureFor(da.isHeadShot, m_Feedback ? m_Feedback->KillNum() : 0);
    const auto index = static_cast<std::size_t>(picture);
    if (imgOnShot) {
        if (index < shotSprites.size()) {
            imgOnShot->SetSprite(shotSprites[index]);
        }
        imgOnShot->gameObject().SetActive(true);
        engine::Transform& shot = imgOnShot->transform();
        // The scale is reset on every kill, so the picture pops from 1.6 to 1 again even if it is
        // still showing from the previous one.
        shot.SetLocalScale(glm::vec3(1.6f));
        engine::DOScale(shot, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
        m_KillPictureLeft = kKillPictureSeconds;
    }
    if (txtOnShot && index < shotWords.size()) {
        txtOnShot->SetText(shotWords[index]);
    }
}

void GameView::OnEnemySpawned(EventPayload* payload)
{
    auto& args = PayloadCast<EnemySpawnArgs>(payload);
    if (!locationIndicator || !args.m_Enemy) {
        return;
    }
    // Arrows go under the HUD itself when no container is assigned.
    engine::Transform* parent = arrowContainer ? arrowContainer.TryGet() : &transform();
    const engine::Ref<engine::GameObject> arrowObject = engine::Instantiate(locationIndicator, parent);
    const engine::Ref<LocationIndicator> arrow = arrowObject->GetComponent<LocationIndicator>();
    if (!arrow) {
        // The copy is destroyed before the throw, otherwise an arrow that nothing controls would
        // remain on screen.
        engine::Object::Destroy(*arrowObject);
        throw std::runtime_error("GameView: the arrow template has no LocationIndicator");
    }
    arrow->Init(m_Camera, engine::Ref<engine::Transform>(args.m_Enemy->transform()));
    // Arrows are destroyed by their enemy's LocationComponent, which does not tell the HUD. Their
    // empty references are dropped only here, at the next spawn, so Arrows() may contain empty
    // entries until then.
    std::erase_if(m_Arrows, [](const engine::Ref<LocationIndicator>& known) { return !known; });
    m_Arrows.push_back(arrow);
    if (args.m_LocationComponent) {
        // The callback lives in the enemy's component and may outlast the arrow, so it holds a
        // checked reference instead of a raw pointer.
        args.m_LocationComponent->SetLocationIndicator(arrowObject, [arrow](bool showing) {
            if (arrow) {
                arrow->SetShowing(showing);
            }
        });
    }
}

void GameView::OnGameOverShowView(EventPayload* payload)
{
    const auto& result = PayloadCast<OverArgs>(payload);
    // The HUD hides and goes with the scene rather than at once: the window manager pops the top entry of
    // its stack for every window destroyed, so destroying the HUD under the result screen just opened would
    // take the result screen's entry and leave it deaf to the closing of its own pop-ups.
    m_Over = true;
    calcTime = false;
    Leave();
    gameObject().SetActive(false);
    // Only a loss goes on to the fade, which runs on the second camera and so does not depend on
    // the hidden HUD.
    if (result.isWin) {
        return;
    }
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    const engine::Ref<engine::Camera> second = battle ? battle->GetMainCamera() : nullptr;
    if (!second) {
        return;
    }
    engine::GameObject& cameraObject = second->gameObject();
    engine::Ref<DieOfCamerAni> fade = cameraObject.GetComponent<DieOfCamerAni>();
    if (!fade) {
        fade = engine::Ref<DieOfCamerAni>(cameraObject.AddComponent<DieOfCamerAni>());
    }
    fade->Show();
}

} // namespace game
