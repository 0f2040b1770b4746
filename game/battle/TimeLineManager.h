#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/battle/TimePoint.h"

#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
template <class T> class TypeBuilder;
}

namespace game {

class CmdComponent;
class PlayerControllerComponent;
class QZLevelData;

// Raised when the level script cannot be built from the map: no "MapPathPoint", two points of one name, or
// a row whose path has no first point.
class TimeLineError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Plays a level's script turn by turn: the rows of the level become a queue of time points; each turn (round,
// order) places or walks the player and spawns its enemies; a turn ends when its enemies are gone and the
// player's walk is over. The level is won when the script runs out and lost when the player is gone.
class TimeLineManager final : public engine::Component
{
public:
    static constexpr const char* kPathRoot = "MapPathPoint";
    static constexpr const char* kPlayerUid = "player";

    TimeLineManager() = default;

    static void Reflect(engine::TypeBuilder<TimeLineManager>& builder);

    void InitTimeLine(const std::string& curLevelID);
    // Builds the script from a table and named path points, without the scene (InitTimeLine uses it).
    // Returns the level's enemy total.
    std::int32_t BuildQueue(const QZLevelData& table, const std::string& curLevelID);
    void StartTimeLine();
    void PerformOrder();

    void AddPathPoint(const std::string& name, const glm::vec3& position);

    std::int32_t RoundIndex() const { return m_roundIndex; }
    std::int32_t OrderIndex() const { return m_orderIndex; }
    bool IsFinished() const { return m_finished; }
    bool IsWin() const { return m_isWin; }
    const std::deque<TimePoint>& Queue() const { return m_entityQueue; }

protected:
    void Update() override;

private:
    engine::Coroutine StartAfterDelay();
    void ReadPathPoints();
    void ExpandPath(std::int32_t round, std::int32_t order, const std::string& actor, const std::string& uid,
                    const std::string& pathId);
    void RunTurn();
    bool TakeTurnPoints();
    engine::Ref<CmdComponent> ActorFor(const TimePoint& point);
    bool EveryEnemyGone() const;
    bool PlayerGone() const;
    void CheckTurn();

    std::deque<TimePoint> m_entityQueue;
    std::int32_t m_roundIndex = 1;
    std::int32_t m_orderIndex = 0;
    bool m_allowNewOrder = false;
    bool m_entityReady = false;
    // The actors of the current turn, in the order they joined it.
    std::vector<std::pair<std::string, engine::Ref<CmdComponent>>> m_dictUidEntity;
    std::map<std::string, glm::vec3, std::less<>> m_dictIndexPos;
    engine::Ref<CmdComponent> m_playerCmdComponent;
    engine::Ref<PlayerControllerComponent> m_playerControllerComponent;
    bool m_gameOver = false;
    bool m_isWin = true;
    bool m_finished = false;
};

} // namespace game
