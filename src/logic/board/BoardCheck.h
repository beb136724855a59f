#pragma once

#include <string>
#include <utility>
#include <vector>

#include "logic/levels/SelectionType.h"

namespace MatchCore {

class GridModel;

// What must hold of a board whenever a move has been played out, checked by soak runs, fuzz targets
// and tests: tiles only in cells that hold tiles, each tile knowing its own cell and carrying an id
// from 0 to 5, each cell's code that of its tile; once the board has settled, a tile in every cell that holds
// one; moves never below 0; and while moves remain, at least one legal move.
class BoardCheck {
public:
    // One line per fault found; empty when the board is sound. `settled`: no move is being resolved.
    static std::vector<std::string> AfterMove(const GridModel& model, int moves, SelectionType rule,
                                              bool settled);

    // The taps of the first legal move found in reading order, or none: under the blast rule a super
    // element, or a plain tile beside an equal plain one; under the tap rule the first three tiles of
    // an id that has three anywhere.
    static std::vector<std::pair<int, int>> FirstLegalMove(const GridModel& model, SelectionType rule);
    // Whether a tap can play a move (there is a first legal move).
    static bool HasLegalMove(const GridModel& model, SelectionType rule) {
        return !FirstLegalMove(model, rule).empty();
    }
};

}  // namespace MatchCore
