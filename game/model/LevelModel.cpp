#include "game/model/LevelModel.h"

#include "game/config/LevelConfigData.h"
#include "game/config/TableError.h"
#include "game/model/StoredValues.h"

namespace game {

namespace {

std::string LockedKey(int32_t id)
{
    return "LEVEL_m_Locked" + std::to_string(id);
}

std::string CompleteKey(int32_t id)
{
    return "LEVEL_m_Complete" + std::to_string(id);
}

} // namespace

Level::Level(int32_t id, std::string mapName, int32_t tryUseWeaponID)
    : m_ID(id), m_MapName(std::move(mapName)), m_TryUseWeaponID(tryUseWeaponID),
      m_Locked(StoredValues::GetBool(LockedKey(id), true)),
      m_Complete(StoredValues::GetBool(CompleteKey(id), false))
{
}

void Level::SetLocked(bool locked)
{
    m_Locked = locked;
    StoredValues::SetBool(LockedKey(m_ID), locked);
}

void Level::SetComplete(bool complete)
{
    m_Complete = complete;
    StoredValues::SetBool(CompleteKey(m_ID), complete);
}

LevelModel::LevelModel() : LevelModel(LevelConfigData()) {}

LevelModel::LevelModel(const LevelConfigData& table)
{
    const int32_t count = table.GetDataNum();
    if (count <= 0) {
        throw TableError(table.FileName() + ": the level table has no rows");
    }
    m_LevelList.reserve(static_cast<std::size_t>(count));
    for (int32_t n = 0; n < count; ++n) {
        const int32_t id = kFirstLevelID + n;
        m_LevelList.emplace_back(id, table.GetMapID(id), table.GetTryGun(id));
    }
    m_LevelList.front().SetLocked(false);
    for (std::size_t i = m_LevelList.size(); i-- > 0;) {
        if (!m_LevelList[i].Locked()) {
            m_CurrentIndex = i;
            break;
        }
    }
}

void LevelModel::GotoNextLevel()
{
    if (m_CurrentIndex + 1 >= m_LevelList.size()) {
        return;
    }
    ++m_CurrentIndex;
    CurrentLevel().SetLocked(false);
}

bool LevelModel::SetLevelByID(int32_t id)
{
    for (std::size_t i = 0; i < m_LevelList.size(); ++i) {
        if (m_LevelList[i].ID() == id) {
            m_CurrentIndex = i;
            return true;
        }
    }
    return false;
}

} // namespace game
