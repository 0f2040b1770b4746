#pragma once

namespace game {

// Registers the battle's component types and names the battle's object layers.
void RegisterBattleComponents();

// Adds the "battle" entry to the program's state report.
void RegisterBattleStateFields();

} // namespace game
