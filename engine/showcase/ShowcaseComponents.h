#pragma once

namespace engine {

// Registers the showcase's widgets (Spinner, FillTween, SpriteCells) with the ComponentRegistry. They sit
// above the asset layer, so they register themselves rather than from RegisterEngineComponents(); the
// program calls both once at start-up, and calling it again does nothing.
void RegisterShowcaseComponents();

} // namespace engine
