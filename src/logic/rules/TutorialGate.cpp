/*
 * Answers whether a tapped cell is one the tutorial allows: the cell of tile or of a member of
 * group.
 */
#include "logic/rules/TutorialGate.h"

MatchCore::TilePtr TutorialGate::tile;
std::vector<MatchCore::TilePtr> TutorialGate::group;
bool TutorialGate::isActive = false;
SimpleEvent<> TutorialGate::Click;
SimpleEvent<> TutorialGate::Refused;

bool TutorialGate::Accepts(int row, int column) {
    const auto at = [row, column](const MatchCore::TilePtr& candidate) {
        // Compares cells, not pointers; an empty pointer matches nothing, so Accepts is false when
        // both are empty.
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
