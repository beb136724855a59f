#pragma once

class LevelCatalog;

namespace Sim {

// The levels the page's simulation (Module.simulate) plays: the game's catalog, handed over by the
// page's start-up for the life of the page.
void SimulateFrom(const LevelCatalog& levels);

}  // namespace Sim
