#pragma once

namespace game {

// Registers the board's components and windows so prefabs can name them.
void RegisterBoardComponents();
// Adds the board's fields to the program's final state report.
void RegisterBoardStateFields();

} // namespace game
