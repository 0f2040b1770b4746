#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/battle/HardLevel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Camera;
class GameObject;
class Prefab;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class ActorData;
class GunData;
class LevelConfigData;

// What a battle has done so far, kept after its end for the program's state report.
struct BattleFigures
{
    std::int32_t level = 0;
    HardLevel hardLevel = HardLevel::Normal;
    std::int32_t enemiesLeft = 0;
    std::int32_t enemyTotal = 0;
    std::int32_t hp = 0;
    std::int32_t shots = 0;
    std::int32_t hits = 0;
    float elapsed = 0.0f;
    // "win", "lose", or nothing while the battle runs.
    std::optional<std::string> outcome;
    std::int32_t round = 0;
    std::int32_t order = 0;
};

// The controller of a battle scene: reads the level's tables, mounts the player's gun in the camera rig,
// chooses the difficulty from the last results and builds the map; when the scene starts it announces the
// battle and starts the level's timeline; it creates enemies for the timeline, keeps the enemy count and the
// time, and hands the outcome to the game manager.
class BattleManager final : public engine::Component
{
public:
    static constexpr std::int32_t kPlayerHp = 100;
    static constexpr float kFarAway = 9999.0f;

    BattleManager();
    ~BattleManager() override;

    static void Reflect(engine::TypeBuilder<BattleManager>& builder);

    // The battle of the scene that is open, or an empty handle.
    static engine::Ref<BattleManager> GetInstance();
    // The figures of the battle that runs or ran last; nothing before the first battle.
    static const std::optional<BattleFigures>& LastFigures();

    engine::Ref<engine::GameObject> CreateEnemy(const std::string& infoId);
    void SetEnemyNum(std::int32_t num);
    void DecreaseEnemyNum() { SetEnemyNum(m_enemyNum - 1); }
    std::int32_t EnemyNum() const { return m_enemyNum; }

    float GetDistance2Player(const engine::GameObject* go) const;
    bool IsNear2Player(const engine::GameObject* go, float howFar) const;

    void SetSensitive(float sensitive);
    float GetSensitive() const { return m_sensitive; }

    engine::Ref<engine::GameObject> GetPlayer() const { return m_player; }
    engine::Ref<engine::GameObject> EnemyLayer() const { return m_enemyListLayer; }
    // The layers the player's shots meet.
    int ShotLayerMask() const;
    engine::Ref<engine::Camera> GetMainCamera() const { return m_mainCamera; }
    engine::Ref<engine::Camera> GetPlayerWeaponCamera() const { return m_playerWeaponCamera; }
    void SetMainCameraVisible(bool isVisible);
    bool GetIsPlaying() const { return m_isPlaying; }

    HardLevel GetHardLevel() const { return m_hardLevel; }
    std::int32_t GetRecommendGunLevel() const { return m_recommendGunLevel; }
    std::int32_t GetCurrneLevelEnemyHp() const { return m_curLevelEnemyHp; }
    const std::string& CurLevelId() const { return m_curLevelId; }
    std::int32_t ContinueWinTime() const { return m_continueWinTime; }
    float PassTime() const { return m_passTime; }

    void Win();
    void Faile();

    // The player's rays, and those that met an enemy, for the figures.
    void CountPlayerShot() { ++m_shots; }
    void CountPlayerHit() { ++m_hits; }

    // The local place and turn of the mounted gun for a gun model and type.
    struct GunPlacement
    {
        float position[3];
        float rotation[3];
    };
    static GunPlacement PlaceGun(const std::string& model, std::int32_t type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadLevelData();
    void LoadPlayerData();
    void MountGun(const std::string& model, std::int32_t type);
    void ChooseHardLevel();
    void SetUpPlayerGun();
    void LoadMap();
    engine::Coroutine StartTimeLineAfterDelay();
    void SaveResults(bool isWin);
    void Finish(bool isWin);
    void UpdateFigures();

    engine::Ref<engine::GameObject> m_map;
    engine::Ref<engine::GameObject> m_player;
    std::shared_ptr<const engine::Prefab> m_prefabEnemy1;
    std::shared_ptr<const engine::Prefab> m_prefabEnemy2;
    engine::Ref<engine::GameObject> m_enemyListLayer;
    engine::Ref<engine::Camera> m_playerWeaponCamera;
    engine::Ref<engine::Camera> m_mainCamera;
    bool m_isPlaying = false;
    bool m_isInitOK = false;
    std::unique_ptr<LevelConfigData> m_levelConfigData;
    std::unique_ptr<ActorData> m_actorData;
    std::unique_ptr<GunData> m_gunData;
    std::int32_t m_gunLevel = 0;
    std::int32_t m_enemyNum = 0;
    std::string m_curLevelId = "10002";
    std::int32_t m_continueWinTime = 0;
    float m_passTime = 0.0f;
    HardLevel m_hardLevel = HardLevel::Normal;
    float m_sensitive = 0.0f;
    std::int32_t m_recommendGunLevel = 0;
    std::int32_t m_curLevelEnemyHp = 0;
    std::int32_t m_shots = 0;
    std::int32_t m_hits = 0;
    std::int32_t m_enemyTotal = 0;
};

} // namespace game
