#include "game/battle/TimeLineManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/battle/BattleManager.h"
#include "game/battle/CmdComponent.h"
#include "game/battle/PlayerControllerComponent.h"
#include "game/config/QZLevelData.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kStartDelay = 0.1f;

} // namespace

void TimeLineManager::Reflect(engine::TypeBuilder<TimeLineManager>&) {}

void TimeLineManager::AddPathPoint(const std::string& name, const glm::vec3& position)
{
    if (!m_dictIndexPos.emplace(name, position).second) {
        throw TimeLineError("the path point \"" + name + "\" appears twice below \"" + kPathRoot + "\"");
    }
}

void TimeLineManager::ReadPathPoints()
{
    const engine::Ref<engine::GameObject> root = engine::GameObject::Find(kPathRoot);
    if (!root) {
        throw TimeLineError(std::string("the map has no \"") + kPathRoot + "\" object with the path points");
    }
    engine::Transform& points = root->transform();
    for (int i = 0; i < points.ChildCount(); ++i) {
        engine::Transform& point = points.GetChild(i);
        AddPathPoint(point.Name(), point.Position());
    }
}

void TimeLineManager::InitTimeLine(const std::string& curLevelID)
{
    ReadPathPoints();
    const QZLevelData table;
    const std::int32_t enemies = BuildQueue(table, curLevelID);
    if (const engine::Ref<BattleManager> battle = BattleManager::GetInstance()) {
        battle->SetEnemyNum(enemies);
    }
}

std::int32_t TimeLineManager::BuildQueue(const QZLevelData& table, const std::string& curLevelID)
{
    m_entityQueue.clear();
    std::int32_t enemies = 0;
    bool found = false;
    for (std::int32_t i = 1; i <= table.GetDataNum(); ++i) {
        const std::string key = std::to_string(i);
        if (table.GetLevelID(key) != curLevelID) {
            if (found) {
                break;
            }
            continue;
        }
        const std::string actor = table.GetActorID(key);
        std::string uid = kPlayerUid;
        if (actor != kPlayerUid) {
            uid = actor + "_" + key;
            ++enemies;
        }
        ExpandPath(table.GetRound(key), table.GetOrder(key), actor, uid,
                   std::to_string(table.GetPathID(key)));
        found = true;
    }
    return enemies;
}

void TimeLineManager::ExpandPath(std::int32_t round, std::int32_t order, const std::string& actor,
                                 const std::string& uid, const std::string& pathId)
{
    const std::string first = pathId + "_1";
    if (m_dictIndexPos.find(first) == m_dictIndexPos.end()) {
        throw TimeLineError("the level script walks path " + pathId + ", but the map has no path point \"" +
                            first + "\"");
    }
    for (int n = 1;; ++n) {
        const auto point = m_dictIndexPos.find(pathId + "_" + std::to_string(n));
        if (point == m_dictIndexPos.end()) {
            break;
        }
        TimePoint tp;
        tp.roundIndex = round;
        tp.order = order;
        tp.infoId = actor;
        tp.uid = uid;
        tp.actionType = ActionType::Move;
        tp.targetPos = point->second;
        m_entityQueue.push_back(std::move(tp));
    }
}

void TimeLineManager::StartTimeLine()
{
    StartCoroutine(StartAfterDelay());
}

engine::Coroutine TimeLineManager::StartAfterDelay()
{
    co_await engine::WaitForSeconds{kStartDelay};
    if (const engine::Ref<BattleManager> battle = BattleManager::GetInstance()) {
        if (const engine::Ref<engine::GameObject> player = battle->GetPlayer()) {
            m_playerCmdComponent = player->GetComponent<CmdComponent>();
            m_playerControllerComponent = player->GetComponent<PlayerControllerComponent>();
        }
    }
    PerformOrder();
}

void TimeLineManager::PerformOrder()
{
    m_orderIndex += 1;
    m_allowNewOrder = true;
}

void TimeLineManager::Update()
{
    if (m_allowNewOrder) {
        m_allowNewOrder = false;
        RunTurn();
    } else if (m_entityReady) {
        CheckTurn();
    } else if (m_gameOver) {
        m_gameOver = false;
        m_finished = true;
        const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
        if (battle && m_isWin) {
            battle->Win();
        } else if (battle) {
            battle->Faile();
        }
    }
}

void TimeLineManager::CheckTurn()
{
    if (PlayerGone()) {
        m_entityReady = false;
        m_gameOver = true;
        m_isWin = false;
    } else if (EveryEnemyGone() && !m_playerCmdComponent->IsPlaying()) {
        m_entityReady = false;
        m_orderIndex += 1;
        m_allowNewOrder = true;
    }
}

bool TimeLineManager::PlayerGone() const
{
    return !m_playerControllerComponent || !m_playerCmdComponent;
}

bool TimeLineManager::EveryEnemyGone() const
{
    return std::none_of(m_dictUidEntity.begin(), m_dictUidEntity.end(), [](const auto& entry) {
        return entry.first != kPlayerUid && entry.second.IsValid();
    });
}

bool TimeLineManager::TakeTurnPoints()
{
    bool taken = false;
    while (!m_entityQueue.empty() && m_entityQueue.front().roundIndex == m_roundIndex &&
           m_entityQueue.front().order == m_orderIndex) {
        const TimePoint point = m_entityQueue.front();
        auto entry = std::find_if(m_dictUidEntity.begin(), m_dictUidEntity.end(),
                                  [&point](const auto& e) { return e.first == point.uid; });
        if (entry == m_dictUidEntity.end()) {
            m_dictUidEntity.emplace_back(point.uid, ActorFor(point));
            entry = std::prev(m_dictUidEntity.end());
        }
        if (entry->second) {
            entry->second->PushCmd(point);
        }
        m_entityQueue.pop_front();
        taken = true;
    }
    return taken;
}

engine::Ref<CmdComponent> TimeLineManager::ActorFor(const TimePoint& point)
{
    if (point.uid == kPlayerUid) {
        return m_playerCmdComponent;
    }
    const engine::Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!battle) {
        return {};
    }
    const engine::Ref<engine::GameObject> enemy = battle->CreateEnemy(point.infoId);
    return enemy ? enemy->GetComponent<CmdComponent>() : engine::Ref<CmdComponent>();
}

void TimeLineManager::RunTurn()
{
    m_dictUidEntity.clear();
    if (!TakeTurnPoints() && !m_entityQueue.empty()) {
        m_roundIndex += 1;
        m_orderIndex = 1;
        TakeTurnPoints();
    }
    if (m_dictUidEntity.empty()) {
        m_gameOver = true;
        m_isWin = true;
        return;
    }
    for (const auto& [uid, actor] : m_dictUidEntity) {
        if (actor) {
            actor->StartRunCmd();
        }
    }
    m_entityReady = true;
}

} // namespace game
