/*
 * Checks a board for legal moves and for broken rules, without changing it. AfterMove goes over
 * every cell, comparing the tile, the cell's code and the tile's own idea of its place, then looks
 * at the move count and the legal moves. Faults come back as readable lines, and an empty list
 * means none were found.
 */
#include "logic/board/BoardCheck.h"

#include <array>

#include "logic/board/GridModel.h"
#include "platform/services/TextFormat.h"

namespace MatchCore {

namespace {

constexpr int IdCount = 6;
// Faults listed one by one before the rest are only counted.
constexpr size_t ListedFaults = 8;

bool IsPlain(const TilePtr& tile) {
    return tile && !tile->SuperElement();
}

}  // namespace

// Scans row by row and returns the cells of the first move found, or an empty list. The tap rule
// gives three cells; the other branch gives one cell to start from.
std::vector<std::pair<int, int>> BoardCheck::FirstLegalMove(const GridModel& model, SelectionType rule) {
    std::array<std::vector<std::pair<int, int>>, IdCount> perId;
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            const TilePtr& tile = model.Tiles(row, column);
            if (!tile) {
                continue;
            }
            // Under the tap rule tiles need not touch: the first id to gather three cells anywhere
            // wins. Ids outside 0 to 5 are skipped, as they would index past the array.
            if (rule == SelectionType::TapOnTiles) {
                if (tile->Id() >= 0 && tile->Id() < IdCount) {
                    auto& cells = perId[static_cast<size_t>(tile->Id())];
                    cells.emplace_back(row, column);
                    if (cells.size() == 3) {
                        return cells;
                    }
                }
                continue;
            }
            // A super element is a move on its own, with no neighbour needed.
            if (tile->SuperElement()) {
                return {{row, column}};
            }
            // Looking down and right is enough, since a pair with the cell above or to the left
            // was already met from that cell. Equal plain tiles at 2 3 and 3 3 are returned as 2
            // 3.
            for (const auto& [r, c] : {std::pair{row + 1, column}, std::pair{row, column + 1}}) {
                if (model.Contains(r, c) && IsPlain(model.Tiles(r, c)) &&
                    model.Tiles(r, c)->Id() == tile->Id()) {
                    return {{row, column}};
                }
            }
        }
    }
    return {};
}

std::vector<std::string> BoardCheck::AfterMove(const GridModel& model, int moves, SelectionType rule,
                                               bool settled) {
    std::vector<std::string> faults;
    size_t more = 0;
    auto add = [&faults, &more](std::string fault) {
        if (faults.size() < ListedFaults) {
            faults.push_back(std::move(fault));
        } else {
            ++more;
        }
    };
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            const TilePtr& tile = model.Tiles(row, column);
            const bool holder = model.IsTileHolder(row, column);
            if (tile && !holder) {
                add(Platform::Format("a tile in cell {0} {1}, which holds no tiles", row, column));
            } else if (!tile && holder && settled) {
                // Holes count only once the board has settled; before that an empty holder is
                // accepted.
                add(Platform::Format("a hole at {0} {1} after the board settled", row, column));
            }
            // An empty cell must carry the NoTile code, so a code left behind by a removed tile
            // shows up here too.
            if (model.Code(row, column) != (tile ? GridModel::CodeOf(*tile) : GridModel::NoTile)) {
                add(Platform::Format("the code of cell {0} {1} is not its tile's", row, column));
            }
            if (!tile) {
                continue;
            }
            if (tile->Row() != row || tile->Column() != column) {
                add(Platform::Format("the tile in cell {0} {1} thinks it is at {2} {3}", row, column,
                                     tile->Row(), tile->Column()));
            }
            if (tile->Id() < 0 || tile->Id() >= IdCount) {
                add(Platform::Format("the tile in cell {0} {1} has id {2}", row, column, tile->Id()));
            }
        }
    }
    if (moves < 0) {
        add(Platform::Format("{0} moves left", moves));
    }
    // With no moves left, or before the board settles, a board without a legal move is no fault
    // and the search is not run.
    if (settled && moves > 0 && !HasLegalMove(model, rule)) {
        add(Platform::Format("{0} moves left and no legal move under the {1} rule", moves, ToString(rule)));
    }
    // Eleven faults give eight lines and then "and 3 more faults", so the list never passes nine
    // entries.
    if (more > 0) {
        faults.push_back(Platform::Format("and {0} more faults", more));
    }
    return faults;
}

}  // namespace MatchCore
