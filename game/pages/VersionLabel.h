#pragma once

#include "engine/core/Component.h"

namespace game {

// Writes the program's version ("v0.1.0") into the Text on its object when it wakes, so a screen never shows
// a version typed into its prefab.
class VersionLabel final : public engine::Component
{
public:
    VersionLabel() = default;

protected:
    void Awake() override;
};

} // namespace game
