#pragma once

#include "game/ui/UIBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Camera;
class Canvas;
class Image;
class Prefab;
class Sprite;
class Text;
} // namespace engine

namespace game {

class BattleFeedback;
class DamageArgs;
class EventPayload;
class LocationIndicator;

// The battle HUD (window "GameView"), opened with the battle's GameStartArgs: the player's health with its
// coloured bar, bullets in the magazine, enemies left, the reload and settings buttons, the kill picture,
// an arrow at the screen's edge for every enemy out of sight, the hit-direction marker and the low-health
// overlay; the battle stands still while its settings window is open. It keeps the second camera on the view
// camera, measures the play time, reports the battle's first touch, and hides when the battle ends (fading
// the picture to grey after a loss). Hits on enemies get their numbers, bars and kill counts from the
// battle's feedback component; the HUD adds the kill picture.
class GameView final : public UIBase
{
public:
    static constexpr const char* kWindowName = "GameView";
    static constexpr float kKillPictureSeconds = 1.4f;
    static constexpr float kHitMarkerSeconds = 0.8f;

    // The pictures of a kill, in the order of `shotSprites`: head, body, then the third, fourth and fifth
    // kill of a streak.
    enum class KillPicture
    {
        Head = 0,
        Body = 1,
        Streak2 = 2,
        Streak3 = 3,
        Streak4 = 4
    };

    GameView() = default;

    static void Reflect(engine::TypeBuilder<GameView>& builder);

    // The picture of a kill from the streak count after it (`killNumAfter`: 0 when it opened a chain).
    static KillPicture PictureFor(bool isHeadShot, std::int32_t killNumAfter);
    // The player's bar picture for its hit points: 0 from 90, 1 from 60, else 2.
    static int HpSpriteIndex(std::int32_t hp);

    // `arg` must hold the battle's GameStartArgs.
    void Show(const UIArg& arg = {}) override;

    const std::vector<engine::Ref<LocationIndicator>>& Arrows() const { return m_Arrows; }
    float PlayTime() const { return timer; }
    bool FirstTouchSent() const { return send; }

protected:
    void OnAwake() override;
    void OnStart() override;
    void BeforOnDestroy() override;
    void Update() override;

private:
    void WireButtons();
    void RegisterEvents();
    void OnHPChange(EventPayload* payload);
    void ShowPlayerHit(const DamageArgs& da);
    void PointHitMarker(const DamageArgs& da);
    void ShowKill(const DamageArgs& da);
    void OnUpdateEnemyNum(EventPayload* payload);
    void OnPlayerBullet(EventPayload* payload);
    void OnEnemySpawned(EventPayload* payload);
    void OnGameOverShowView(EventPayload* payload);
    void OnClickReload();
    // The battle's settings window; the game stands still under it.
    void OpenSettings();
    void ResumeWhenSettingsClosed();
    // The battle is over: no more events, and the game manager forgets the HUD.
    void Leave();
    void FollowViewCamera();
    void HideAfter(const engine::Ref<engine::GameObject>& object, float& left);

    std::vector<std::shared_ptr<const engine::Sprite>> hpSprites;
    std::vector<std::shared_ptr<const engine::Sprite>> shotSprites;
    // The words under the kill picture, one per picture.
    std::vector<std::string> shotWords;
    engine::Ref<engine::Transform> m_AimPoint;
    engine::Ref<engine::Button> btnSet;
    engine::Ref<engine::Button> btnReloading;
    engine::Ref<engine::Text> txtCurrentBullet;
    engine::Ref<engine::Text> txtMaxBullet;
    engine::Ref<engine::Text> txtEnemiesAlive;
    engine::Ref<engine::Text> txtHP;
    engine::Ref<engine::Image> imgHP;
    engine::Ref<engine::Image> imgOnShot;
    engine::Ref<engine::Text> txtOnShot;
    engine::Ref<engine::GameObject> imgDamage;
    engine::Ref<engine::Transform> Damage;
    engine::Ref<engine::Canvas> UI_Canvas;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Transform> m_CameraTransform;
    std::shared_ptr<const engine::Prefab> locationIndicator;
    engine::Ref<engine::Transform> arrowContainer;
    std::shared_ptr<const engine::Prefab> GuideJunei;
    engine::Ref<engine::GameObject> m_GuideObj;
    float m_StartTime = 0.0f;
    float timer = 0.0f;
    bool calcTime = false;
    bool send = false;
    engine::Ref<engine::Transform> m_CameraActiveOver;
    std::int32_t levelid = 0;
    std::int32_t m_Magazine = 0;

    engine::Ref<BattleFeedback> m_Feedback;
    std::vector<engine::Ref<LocationIndicator>> m_Arrows;
    float m_KillPictureLeft = 0.0f;
    float m_HitMarkerLeft = 0.0f;
    engine::Ref<UIBase> m_Settings;
    bool m_Paused = false;
    float m_TimeScaleBefore = 1.0f;
    // The battle is over: the HUD does nothing more until it goes.
    bool m_Over = false;
};

} // namespace game
