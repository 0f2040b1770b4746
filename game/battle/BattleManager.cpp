/*
 * Runs one battle from loading to outcome. Awake reads the tables, equips the player, fixes the
 * difficulty and loads the map; Start announces the battle and, after a short delay, the timeline
 * begins. While it runs, Update adds up the time and copies the state into static figures that
 * outlive the scene. Win or Faile changes the win balance and ends in Finish, which stores the
 * results that the next battle's difficulty is chosen from. Much of the setup depends on values
 * loaded by the step before it, so the order in Awake matters.
 */
#include "game/battle/BattleManager.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/3d/Camera.h"
#include "engine/render/3d/RenderSettings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/battle/BattleHistory.h"
#include "game/battle/EntityStateComponent.h"
#include "game/battle/ShootComponent.h"
#include "game/battle/TimeLineManager.h"
#include "game/config/ActorData.h"
#include "game/config/GunData.h"
#include "game/config/LevelConfigData.h"
#include "game/core/BattleArgs.h"
#include "game/model/SoundManager.h"
#include "game/session/GameManager.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {

// Set in Awake and cleared in OnDestroy, so other code can reach the open battle without a
// reference to it.
engine::Ref<BattleManager> s_instance;
// Not cleared in OnDestroy, so the last battle can still be reported after its scene has closed.
std::optional<BattleFigures> s_figures;

constexpr float kTimeLineDelay = 0.1f;
constexpr float kSkyTurnPerFrame = 0.0005f;
constexpr glm::vec3 kEnemySpawnLocal(0.0f, 0.0f, 2.1f);
constexpr float kFallenViewBack = 3.0f;
constexpr float kFallenViewHeight = 4.0f;
constexpr const char* kWeaponPath = "Cameras/NormalCamera/Weapon";
constexpr const char* kDefaultShootPoint = "ShootPoint/WeaponShootPoint_Default";

} // namespace

BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

void BattleManager::Reflect(engine::TypeBuilder<BattleManager>& builder)
{
    builder.Field("m_map", &BattleManager::m_map)
        .Field("m_player", &BattleManager::m_player)
        .Field("m_prefabEnemy1", &BattleManager::m_prefabEnemy1)
        .Field("m_prefabEnemy2", &BattleManager::m_prefabEnemy2)
        .Field("m_enemyListLayer", &BattleManager::m_enemyListLayer)
        .Field("m_playerWeaponCamera", &BattleManager::m_playerWeaponCamera)
        .Field("m_mainCamera", &BattleManager::m_mainCamera);
}

engine::Ref<BattleManager> BattleManager::GetInstance()
{
    return s_instance;
}

const std::optional<BattleFigures>& BattleManager::LastFigures()
{
    return s_figures;
}

// The tables come first, since every later step reads them. LoadPlayerData must run before
// ChooseHardLevel because it supplies the gun level, and LoadMap needs the level id.
void BattleManager::Awake()
{
    s_instance = engine::Ref<BattleManager>(*this);
    // Fresh figures also drop the outcome of the battle before; if it stayed, Update would take
    // this battle for finished and never refresh the figures.
    s_figures = BattleFigures{};
    LoadLevelData();
    LoadPlayerData();
    ChooseHardLevel();
    // The player's gun is set up once the difficulty is known, so its boost applies to the player too.
    SetUpPlayerGun();
    LoadMap();
    // Fills the figures at once, so that a report made before the first Update already shows this
    // level and the player's hit points.
    UpdateFigures();
    SoundManager::Instance().PlayAudio("vo_go");
}

void BattleManager::OnDestroy()
{
    // Clears the handle only if it still points here. If another battle's Awake has run before
    // this object is destroyed, its handle stays.
    if (s_instance.TryGet() == this) {
        s_instance = {};
    }
}

// Resets the counters and builds the tables this battle owns. The level id is kept as text because
// the tables are looked up by text keys; it is turned back into a number where one is needed.
void BattleManager::LoadLevelData()
{
    SetMainCameraVisible(false);
    m_continueWinTime = 0;
    m_passTime = 0.0f;
    m_enemyNum = 0;
    m_curLevelId = std::to_string(GameManager::Instance().GetCurrentLevelID());
    m_levelConfigData = std::make_unique<LevelConfigData>();
    m_actorData = std::make_unique<ActorData>();
    m_gunData = std::make_unique<GunData>();
    m_recommendGunLevel = m_levelConfigData->GetRecommend(m_curLevelId);
    m_curLevelEnemyHp = m_levelConfigData->GetEnemyHP(m_curLevelId);
}

// The type gives a general placement, and certain models then replace it entirely. A "Gun_14" gets
// the position -0.21, -1.729, 0.8 whatever its type, while a model not named here keeps the one
// for its type.
BattleManager::GunPlacement BattleManager::PlaceGun(const std::string& model, std::int32_t type)
{
    GunPlacement place = type == 1 ? GunPlacement{{-0.008f, -1.729f, 0.412f}, {0.0f, 0.0f, 0.0f}}
                                   : GunPlacement{{-0.12f, -1.729f, 0.67f}, {-16.07f, 5.05f, 0.0f}};
    if (model == "Gun_01" || model == "Gun_02" || model == "Gun_08") {
        place = {{-0.1f, -1.661f, 0.9f}, {-19.05f, -2.25f, 0.0f}};
    } else if (model == "Gun_14") {
        place = {{-0.21f, -1.729f, 0.8f}, {-21.2f, -7.4f, 0.0f}};
    } else if (model == "Gun_15" || model == "Gun_16") {
        place = {{-0.213f, -1.7f, 0.769f}, {-16.13f, -2.25f, 0.0f}};
    } else if (model == "Gun_17") {
        place = {{-0.087f, -1.729f, 0.497f}, {-6.92f, 6.43f, 0.0f}};
    }
    return place;
}

// Takes the gun's level, model and magazine from the table. The mount needs only the model and
// type, so it happens before the check for the player's state; the shooting component is left to
// SetUpPlayerGun.
void BattleManager::LoadPlayerData()
{
    const std::string gunId = std::to_string(GameManager::Instance().GetCurrentWeaponID());
    const std::int32_t magazine = m_gunData->GetMagazine(gunId);
    const std::string model = m_gunData->GetGunModel(gunId);
    m_gunLevel = m_gunData->GetWeaponLevel(gunId);
    const std::int32_t type = m_gunData->GetType(gunId);
    MountGun(model, type);
    if (!m_player) {
        return;
    }
    // The player starts each battle with kPlayerHp and the magazine of the chosen gun.
    if (const engine::Ref<EntityStateComponent> state = m_player->GetComponent<EntityStateComponent>()) {
        state->InitData(kPlayerHp, magazine);
    }
}

void BattleManager::SetUpPlayerGun()
{
    const std::string gunId = std::to_string(GameManager::Instance().GetCurrentWeaponID());
    if (!m_player) {
        return;
    }
    if (const engine::Ref<ShootComponent> shooter = m_player->GetComponent<ShootComponent>()) {
        shooter->InitData(*m_gunData, gunId);
    }
}

// Puts the gun model under the weapon node of the camera rig. A missing node or model is logged
// and ends the mount early, leaving the rest of the battle's setup to continue.
void BattleManager::MountGun(const std::string& model, std::int32_t type)
{
    const engine::Ref<engine::Transform> weapon =
        m_player ? m_player->transform().Find(kWeaponPath) : nullptr;
    if (!weapon) {
        engine::Log::Error("BattleScene: the player rig has no \"" + std::string(kWeaponPath) +
                           "\" for the gun");
        return;
    }
    const std::string path = "Guns/PlayerGun/" + model + "/Gun";
    const std::shared_ptr<const engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) {
        engine::Log::Error("the gun model \"" + path + "\" is missing; the battle goes on without it");
        return;
    }
    const engine::Ref<engine::GameObject> gun = engine::Instantiate(prefab, weapon.Get());
    gun->SetName("Gun");
    // The gun has to be in its final place before the muzzle is read below, since the muzzle moves
    // with it.
    const GunPlacement place = PlaceGun(model, type);
    engine::Transform& gunTransform = gun->transform();
    gunTransform.SetLocalPosition({place.position[0], place.position[1], place.position[2]});
    gunTransform.SetLocalRotation(
        engine::Quaternion::Euler(place.rotation[0], place.rotation[1], place.rotation[2]));
    // The shots leave from the model's own muzzle.
    const engine::Ref<engine::Transform> muzzle = gunTransform.Find("Muzzle");
    const engine::Ref<engine::Transform> shootPoint = weapon->Find(kDefaultShootPoint);
    // The default shoot point moves to the muzzle's position. If either node is absent, it stays
    // where the rig has it.
    if (muzzle && shootPoint) {
        shootPoint->SetPosition(muzzle->Position());
    }
}

// Loads the stored balance, or keeps the 0 from LoadLevelData if none is stored, and lets Choose
// decide. Choose may set the balance to 0 for a Hard battle; that change lives only in the member
// until Finish saves it. A stored 3 that leads to Hard and then a win is therefore saved as 1.
void BattleManager::ChooseHardLevel()
{
    m_continueWinTime = engine::PlayerPrefs::GetInt(BattleHistory::kContinueWinTimeKey, m_continueWinTime);
    const BattleHistory::Lists lists = BattleHistory::Read();
    m_hardLevel =
        BattleHistory::Choose(std::atoi(m_curLevelId.c_str()), m_gunLevel,
                              m_levelConfigData->GetRecommend(m_curLevelId), m_continueWinTime, lists);
}

// Two map ids stand for whole scenes, which are loaded in addition to the battle scene so that
// this one stays open. Any other id names a prefab: "003" loads "Maps/Map003" and places it under
// m_map, or without a parent if m_map is empty.
void BattleManager::LoadMap()
{
    const std::string mapId = m_levelConfigData->GetMapID(m_curLevelId);
    if (mapId == "006") {
        engine::SceneManager::LoadScene("MapBase", engine::LoadSceneMode::Additive);
        return;
    }
    if (mapId == "007") {
        engine::SceneManager::LoadScene("MapShip", engine::LoadSceneMode::Additive);
        return;
    }
    const auto prefab = engine::Resources::LoadRequired<engine::Prefab>("Maps/Map" + mapId);
    const engine::Ref<engine::GameObject> map =
        engine::Instantiate(prefab, m_map ? &m_map->transform() : nullptr);
    // Puts the map at its parent's origin, whatever position the prefab was saved with.
    map->transform().SetLocalPosition(glm::vec3(0.0f));
}

// Hands the weapon camera to the game manager before the timeline is scheduled, so the start is
// announced before any enemy of the timeline appears.
void BattleManager::Start()
{
    GameStartArgs args;
    args.m_Camera = m_playerWeaponCamera;
    GameManager::Instance().GameStart(args);
    StartCoroutine(StartTimeLineAfterDelay());
}

engine::Coroutine BattleManager::StartTimeLineAfterDelay()
{
    co_await engine::WaitForSeconds{kTimeLineDelay};
    if (const engine::Ref<TimeLineManager> timeline = GetComponent<TimeLineManager>()) {
        // The timeline has to know its level before it starts. Without a timeline component the
        // battle still gets its music.
        timeline->InitTimeLine(m_curLevelId);
        timeline->StartTimeLine();
    }
    // A level whose boss entry is exactly 1 gets the boss music; every other value gets the common
    // track.
    SoundManager::Instance().PlayBGM(m_levelConfigData->GetIsBoss(m_curLevelId) == 1 ? "BGM_BOSS" : "BGM_02");
}

void BattleManager::Update()
{
    m_passTime += engine::Time::DeltaTime();
    engine::RenderSettings::SetSkyRotation(engine::RenderSettings::SkyRotation() + kSkyTurnPerFrame);
    // The figures of a finished battle stay as they were at its end.
    if (!s_figures || !s_figures->outcome) {
        UpdateFigures();
    }
}

// Copies the live state into the static figures but leaves the outcome alone, which Finish sets.
// If the player or the timeline is missing, the fields they supply keep their previous values.
void BattleManager::UpdateFigures()
{
    // Makes sure the figures exist, which Finish relies on when it sets the outcome right after
    // calling this.
    if (!s_figures) {
        s_figures = BattleFigures{};
    }
    BattleFigures& figures = *s_figures;
    figures.level = std::atoi(m_curLevelId.c_str());
    figures.hardLevel = m_hardLevel;
    figures.enemiesLeft = m_enemyNum;
    figures.enemyTotal = m_enemyTotal;
    if (m_player) {
        if (const engine::Ref<EntityStateComponent> state = m_player->GetComponent<EntityStateComponent>()) {
            figures.hp = state->GetHp();
        }
    }
    figures.shots = m_shots;
    figures.hits = m_hits;
    figures.elapsed = m_passTime;
    if (const engine::Ref<TimeLineManager> timeline = GetComponent<TimeLineManager>()) {
        figures.round = timeline->RoundIndex();
        figures.order = timeline->OrderIndex();
    }
}

// Builds an enemy from two tables: the actor entry chooses the template and the gun, while the
// level sets the hit points, so all actors of a level start with the same health. It does not
// touch the enemy count; that goes through SetEnemyNum. The result is an empty handle if the
// template is not set, so callers must check it.
engine::Ref<engine::GameObject> BattleManager::CreateEnemy(const std::string& infoId)
{
    // Actor model 1 uses the second template, and any other value the first.
    const std::shared_ptr<const engine::Prefab>& prefab =
        m_actorData->GetActorModel(infoId) == 1 ? m_prefabEnemy2 : m_prefabEnemy1;
    if (!prefab) {
        engine::Log::Error("BattleScene: no enemy template for actor " + infoId);
        return {};
    }
    const engine::Ref<engine::GameObject> enemy =
        engine::Instantiate(prefab, m_enemyListLayer ? &m_enemyListLayer->transform() : nullptr);
    enemy->transform().SetLocalPosition(kEnemySpawnLocal);
    const std::int32_t hp = m_levelConfigData->GetEnemyHP(m_curLevelId);
    const std::string gunId = m_actorData->GetGunID(infoId);
    const std::int32_t magazine = m_gunData->GetMagazine(gunId);
    if (const engine::Ref<EntityStateComponent> state = enemy->GetComponent<EntityStateComponent>()) {
        state->InitData(hp, magazine);
    }
    if (const engine::Ref<ShootComponent> shooter = enemy->GetComponent<ShootComponent>()) {
        shooter->InitData(*m_gunData, gunId);
    }
    return enemy;
}

// The total is the highest count set so far, not a sum: after 5, decreasing to 4 leaves it at 5,
// and a later 3 does too. Each change is passed on to the game manager, including those made by
// DecreaseEnemyNum.
void BattleManager::SetEnemyNum(std::int32_t num)
{
    m_enemyNum = num;
    m_enemyTotal = std::max(m_enemyTotal, num);
    GameManager::Instance().UpdateEnemyNum(num);
}

float BattleManager::GetDistance2Player(const engine::GameObject* go) const
{
    const engine::GameObject* player = m_player.TryGet();
    // An object already marked for destruction counts as gone, although its handle still works.
    // The answer is then kFarAway, so range checks below that distance fail without a test of
    // their own.
    if (!player || !go || player->IsDestroyRequested() || go->IsDestroyRequested()) {
        return kFarAway;
    }
    return glm::length(player->transform().Position() - go->transform().Position());
}

// The limit itself counts as near: at a distance of exactly 5, a `howFar` of 5 gives true.
bool BattleManager::IsNear2Player(const engine::GameObject* go, float howFar) const
{
    return howFar >= GetDistance2Player(go);
}

// Asks the player's own shooting component, so that code which looks for targets meets the same
// layers as the shots. Without one, the engine's default raycast layers apply.
int BattleManager::ShotLayerMask() const
{
    const engine::Ref<ShootComponent> shooter = m_player ? m_player->GetComponent<ShootComponent>() : nullptr;
    return shooter ? shooter->LayerMaskValue().Value() : engine::LayerMask::kDefaultRaycastLayers;
}

// Maps a setting from 0 to 100 onto -5 to 5, with 50 as the neutral 0. Values outside are held at
// the ends: 150 gives 15, is clamped to 10 and ends as 5.
void BattleManager::SetSensitive(float sensitive)
{
    m_sensitive = std::clamp(sensitive / 10.0f, 0.0f, 10.0f) - 5.0f;
}

void BattleManager::SetMainCameraVisible(bool isVisible)
{
    if (!m_mainCamera) {
        return;
    }
    // Shown when the player falls: it looks down on where the player stood, from above and behind.
    if (isVisible && m_player) {
        const engine::Transform& rig = m_player->transform();
        // Three units back along the view direction and four up: a player at the origin with
        // forward (0, 0, 1) is seen from (0, 4, -3).
        const glm::vec3 back = rig.Forward() * -kFallenViewBack;
        engine::Transform& view = m_mainCamera->transform();
        view.SetPosition(rig.Position() + back + glm::vec3(0.0f, kFallenViewHeight, 0.0f));
        view.LookAt(rig.Position());
    }
    // Switched on only after it has been placed, so it does not show a frame from its old
    // position.
    m_mainCamera->gameObject().SetActive(isVisible);
}

// The balance changes before Finish, because Finish saves it.
void BattleManager::Win()
{
    m_continueWinTime += 1;
    Finish(true);
}

// A loss takes one step off the balance instead of clearing it, so one loss after three wins
// leaves 2.
void BattleManager::Faile()
{
    m_continueWinTime -= 1;
    Finish(false);
}

// The order matters. The figures are refreshed while the outcome is still open, since Update stops
// refreshing them once it is set. The game manager is told last, when the results are stored and
// the outcome can be read.
void BattleManager::Finish(bool isWin)
{
    UpdateFigures();
    SaveResults(isWin);
    s_figures->outcome = isWin ? "win" : "lose";
    GameManager::Instance().GameOver(isWin);
}

// A lost battle is stored with 0 hit points, whatever the player had left. That keeps the "all
// healthy" path to Hard closed until three newer battles have pushed the 0 out of the list.
void BattleManager::SaveResults(bool isWin)
{
    std::int32_t hp = 0;
    if (isWin && m_player) {
        if (const engine::Ref<EntityStateComponent> state = m_player->GetComponent<EntityStateComponent>()) {
            hp = state->GetHp();
        }
    }
    BattleHistory::Save(m_continueWinTime, hp, m_passTime, m_gunLevel,
                        m_levelConfigData->GetRecommend(m_curLevelId));
}

} // namespace game
