#pragma once

namespace engine {

// Registers the engine's own component classes with the ComponentRegistry, so that prefabs can name them.
// The program calls it once at start-up, before loading prefabs or scenes (the game has its own such
// function); calling it again does nothing.
void RegisterEngineComponents();

} // namespace engine
