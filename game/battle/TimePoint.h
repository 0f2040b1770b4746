#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace game {

// What an actor does at one point of the level script. The script makes only Move; Jump is executed as well,
// every other kind is accepted and does nothing.
enum class ActionType : std::int32_t
{
    Idle = 0,
    Rotation = 1,
    Move = 2,
    Jump = 3,
    Crouch = 4,
    Grenade = 5,
    Shoot = 6,
};

// One step of the level script: which turn (round, order) it belongs to, which actor instance does it and
// where to.
struct TimePoint
{
    std::int32_t roundIndex = 0;
    std::int32_t order = 0;
    std::string infoId;
    std::string uid;
    ActionType actionType = ActionType::Move;
    glm::vec3 targetPos{0.0f};
    // Euler angles; only y (a yaw turn in degrees) is used.
    glm::vec3 rotation{0.0f};
};

} // namespace game
