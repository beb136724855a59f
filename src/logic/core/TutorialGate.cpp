#include "logic/core/TutorialGate.h"

// Compares cells, not tile objects: a click passes when the pointed-at tile or a group member has
// its row and column.
bool TutorialGate::Accepts(int row, int column) const {
    const auto at = [row, column](const MatchCore::TilePtr& candidate) {
        return candidate && candidate->Row() == row && candidate->Column() == column;
    };
    if (at(tile)) {
        return true;
    }
    for (const auto& member : group) {
        if (at(member)) {
            return true;
        }
    }
    return false;
}
