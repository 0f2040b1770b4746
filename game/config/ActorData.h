#pragma once

#include "game/config/BaseData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The enemy kinds a level script names: which of the two enemy bodies (ActorModel 1 the second, anything
// else the first) and which gun of "GunData.txt".
class ActorData : public BaseData
{
public:
    static constexpr std::string_view kFileName = "ActorData.txt";

    explicit ActorData(std::string_view fileName = kFileName) { InitData(fileName); }

    std::string GetActorID(const TableKey& key) const { return GetText(key, "ActorID"); }
    int32_t GetActorModel(const TableKey& key) const { return GetInt(key, "ActorModel"); }
    std::string GetGunID(const TableKey& key) const { return GetText(key, "GunID"); }
    int32_t GetBomb(const TableKey& key) const { return GetInt(key, "Bomb"); }
};

} // namespace game
