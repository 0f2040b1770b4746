#pragma once

#include "engine/anim/TweenCore.h"

#include <cstdint>

namespace engine::detail {

// One place on a sequence's timeline: a tween (by handle, so that a killed one is skipped) or a callback.
struct SequenceEntry
{
    double Start = 0.0;
    std::uint32_t Slot = 0;
    std::uint64_t Serial = 0;
    TweenCallback Callback;
};

} // namespace engine::detail
