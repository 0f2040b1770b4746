#pragma once

#include "game/config/BaseData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The scripts of all levels, rows "1" to GetDataNum(): each row sends one actor ("player" or an actor id)
// along one path in one turn (round, order) of its level; a level's rows stand together in script order.
class QZLevelData : public BaseData
{
public:
    static constexpr std::string_view kFileName = "QZLevelData.txt";

    explicit QZLevelData(std::string_view fileName = kFileName) { InitData(fileName); }

    std::string GetID(const TableKey& key) const { return GetText(key, "ID"); }
    std::string GetLevelID(const TableKey& key) const { return GetText(key, "LevelID"); }
    int32_t GetRound(const TableKey& key) const { return GetInt(key, "Round"); }
    int32_t GetOrder(const TableKey& key) const { return GetInt(key, "Order"); }
    std::string GetActorID(const TableKey& key) const { return GetText(key, "ActorID"); }
    int32_t GetPathID(const TableKey& key) const { return GetInt(key, "PathID"); }
};

} // namespace game
