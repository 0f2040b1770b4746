#pragma once

#include "game/core/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LevelConfigData;

// One shooting level: its map, the gun offered for a free try, and whether the player has reached and won
// it. The locked and completed flags are written to the store by their setters.
class Level
{
public:
    // Reads the level's stored flags ("LEVEL_m_Locked" and "LEVEL_m_Complete" followed by the id).
    Level(int32_t id, std::string mapName, int32_t tryUseWeaponID);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    Level(Level&&) = default;
    Level& operator=(Level&&) = default;

    int32_t ID() const { return m_ID; }
    const std::string& MapName() const { return m_MapName; }
    int32_t TryUseWeaponID() const { return m_TryUseWeaponID; }

    bool Locked() const { return m_Locked; }
    void SetLocked(bool locked);
    bool Complete() const { return m_Complete; }
    void SetComplete(bool complete);

    // Losses of this level in this run, counted by the game manager.
    int32_t loseNum = 0;

private:
    int32_t m_ID = 0;
    std::string m_MapName;
    int32_t m_TryUseWeaponID = 0;
    bool m_Locked = true;
    bool m_Complete = false;
};

// The shooting levels in play order and the one the play button starts. Levels open strictly in order: the
// first win of the current level unlocks the next and makes it current; after the last, the last is replayed.
class LevelModel : public Singleton<LevelModel>
{
public:
    static constexpr int32_t kFirstLevelID = 10001;

    // The game's levels, read from "LevelConfigData.txt".
    LevelModel();
    // Levels read from `table` (rows "10001" upward), with the flags of the current store. A table without
    // rows raises TableError.
    explicit LevelModel(const LevelConfigData& table);

    const std::vector<Level>& LevelList() const { return m_LevelList; }
    int32_t LevelCount() const { return static_cast<int32_t>(m_LevelList.size()); }
    Level& CurrentLevel() { return m_LevelList[m_CurrentIndex]; }
    const Level& CurrentLevel() const { return m_LevelList[m_CurrentIndex]; }
    // Position of the current level in the list.
    int32_t GetCurrentIndex() const { return static_cast<int32_t>(m_CurrentIndex); }

    // Moves on to the next level and unlocks it (stored); nothing happens on the last level.
    void GotoNextLevel();
    // Makes level `id` current for this run (nothing stored); false, and nothing changed, for an unknown id.
    [[nodiscard]] bool SetLevelByID(int32_t id);

    // Losses since the last win, in this run.
    int32_t loseNum = 0;

private:
    std::vector<Level> m_LevelList;
    std::size_t m_CurrentIndex = 0;
};

} // namespace game
