#pragma once

namespace game {

// Registers the side windows and their parts (stamina, safebox, roulette, tasks, diamond shop) under the
// names their window resources use.
void RegisterFeatureComponents();

// The --state fields of the side features: "zhuanPanAdNum", "staminaAdTime", "freeVideoNum", "safebox",
// "taskDay", "tasks", "verification".
void RegisterFeatureStateFields();

} // namespace game
