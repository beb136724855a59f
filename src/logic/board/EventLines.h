#pragma once

#include <string>
#include <vector>

#include "logic/tiles/Match.h"
#include "logic/tiles/Tile.h"

// The event lines that the scenario runner and the headless launcher print, in one place so both
// speak the same format (docs/scenario-format.md).
namespace EventLines {

// "matches N S1 S2 ...": a batch of N matches with their sizes.
std::string Matches(const std::vector<MatchCore::Match>& matches);
// "VERB R C ID" for a tile: remove, spawn.
std::string TileLine(const char* verb, const MatchCore::Tile& tile);
// "VERB R C TYPE" for a tile's super element: super, fire.
std::string SuperLine(const char* verb, const MatchCore::Tile& tile);

}  // namespace EventLines
