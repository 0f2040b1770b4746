#pragma once

#include "engine/render/text/TextLayout.h"

#include <array>
#include <span>
#include <utility>

namespace engine {

// How prefab files name the nine places of a text or of a layout group's children.
inline constexpr std::array<std::pair<const char*, TextAnchor>, 9> kTextAnchorNameTable{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};
inline constexpr std::span<const std::pair<const char*, TextAnchor>> kTextAnchorNames = kTextAnchorNameTable;

} // namespace engine
