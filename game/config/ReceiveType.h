#pragma once

#include <cstdint>

namespace game {

// What a shop product grants (the "ReceiveType" column of "ProductData.txt"); `Synthesize` is the gift.
enum class ReceiveType : int32_t
{
    Gold = 0,
    Diamond = 1,
    Stamina = 2,
    Synthesize = 3,
};

} // namespace game
