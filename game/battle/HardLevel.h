#pragma once

#include <cstdint>

namespace game {

// A battle's difficulty. Under Simple and Hard every shooter draws a random boost; under Normal none does.
enum class HardLevel : std::int32_t
{
    Simple = 0,
    Normal = 1,
    Hard = 2,
};

} // namespace game
