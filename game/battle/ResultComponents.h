#pragma once

namespace game {

// Registers the battle HUD, the result screen and their small scene components under the names their
// prefabs use.
void RegisterResultComponents();

// The --state fields "result" (the result screen on show: its outcome, the bonus offered, whether the try gun
// was offered and the offers of the day; null without one) and "safebox" (locked, diamonds, stage).
void RegisterResultStateFields();

} // namespace game
