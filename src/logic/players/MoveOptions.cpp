/*
 * Lists the moves a level's rule allows, estimates what each would clear, and ranks them for the
 * computer players. Ranked ties the parts together: it collects the open needs by tile id, gets
 * blast or tap moves, scores them, and returns the best few as lists of cells to tap. Estimates
 * read the board as it stands, while Progress scores a run that has been played on. Needs are
 * counted for ids 0 to 5 only.
 */
#include "logic/players/MoveOptions.h"

#include <algorithm>

#include "logic/board/GridModel.h"
#include "logic/board/MatchFinder.h"
#include "logic/board/super/SuperElement.h"
#include "logic/board/super/SuperElementFactory.h"
#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/session/LevelSession.h"

namespace MoveOptions {

namespace {

using SuperElements::SuperElementType;

// Marks the cells a super element of this kind at (row, column) clears, without chains.
void MarkArea(const MatchCore::GridModel& model, SuperElementType kind, int row, int column, int id,
              std::vector<char>& marked) {
    // Cells off the board are ignored, so the helpers below may pass ranges that cross its edge; a
    // cell marked twice still counts once.
    auto mark = [&](int r, int c) {
        if (model.Contains(r, c)) {
            marked[static_cast<size_t>(r * model.Columns() + c)] = 1;
        }
    };
    auto rows = [&](int from, int to) {
        for (int r = from; r <= to; ++r) {
            for (int c = 0; c < model.Columns(); ++c) {
                mark(r, c);
            }
        }
    };
    auto columns = [&](int from, int to) {
        for (int c = from; c <= to; ++c) {
            for (int r = 0; r < model.Rows(); ++r) {
                mark(r, c);
            }
        }
    };
    // A radius of 1 covers 3 by 3 cells and 3 covers 7 by 7, less what falls off the board: in a
    // corner, radius 1 keeps 4.
    auto square = [&](int radius) {
        for (int r = row - radius; r <= row + radius; ++r) {
            for (int c = column - radius; c <= column + radius; ++c) {
                mark(r, c);
            }
        }
    };
    switch (kind) {
        case SuperElementType::RocketHorizontal:
            rows(row, row);
            break;
        case SuperElementType::RocketVertical:
            columns(column, column);
            break;
        case SuperElementType::Rocket:
        case SuperElementType::CrossRocket:
            rows(row, row);
            columns(column, column);
            break;
        case SuperElementType::SuperCrossRocket:
            rows(row - 1, row + 1);
            columns(column - 1, column + 1);
            break;
        case SuperElementType::Bomb:
            square(1);
            break;
        case SuperElementType::SuperBomb:
            square(3);
            break;
        // These kinds clear by tile id instead of position; Estimate passes the id of the super
        // element's own tile.
        case SuperElementType::ColorKiller:
        case SuperElementType::ColorRockets:
        case SuperElementType::ColorBombs:
        case SuperElementType::ColorPerformer:
            for (int r = 0; r < model.Rows(); ++r) {
                for (int c = 0; c < model.Columns(); ++c) {
                    if (const auto& tile = model.Tiles(r, c); tile && tile->Id() == id) {
                        mark(r, c);
                    }
                }
            }
            break;
        case SuperElementType::Annihilator:
            rows(0, model.Rows() - 1);
            break;
    }
}

}  // namespace

// Plain groups come first, then one move for each super cell. Ranked keeps this order among equal
// moves, so changing it changes which one is played.
std::vector<Blast> BlastMoves(LevelSession& session) {
    const MatchCore::GridModel& model = session.Model();
    MatchCore::MatchFinder& finder = *session.Flow().Finder();
    std::vector<Blast> moves;
    for (const MatchCore::MatchFinder::Group& group : finder.LabelNoSuper()) {
        if (group.Size >= 2) {
            moves.push_back(Blast{{group.CenterRow, group.CenterColumn}, group.Id, group.Size, false});
        }
    }
    // Read after the labelling above, this count spares a second labelling on boards without super
    // elements.
    if (finder.SupersSeen() == 0) {
        return moves;
    }
    // GroupAt has to yield an index into supers, so it is asked only after this labelling.
    const std::vector<MatchCore::MatchFinder::Group>& supers = finder.LabelOnlySupers();
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            if (const int group = finder.GroupAt(row, column); group >= 0) {
                // A lone super is enough for a move, and connected ones give one each: three
                // together add three moves of Size 3 that differ in the cell tapped.
                moves.push_back(Blast{{row, column},
                                      model.Tiles(row, column)->Id(),
                                      supers[static_cast<size_t>(group)].Size,
                                      true});
            }
        }
    }
    return moves;
}

std::vector<TapId> TapMoves(const LevelSession& session) {
    const MatchCore::GridModel& model = session.Model();
    std::vector<TapId> byId(6);
    for (int id = 0; id < 6; ++id) {
        byId[static_cast<size_t>(id)].Id = id;
    }
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            const auto& tile = model.Tiles(row, column);
            if (tile && tile->Id() >= 0 && tile->Id() < 6) {
                byId[static_cast<size_t>(tile->Id())].Cells.emplace_back(row, column);
            }
        }
    }
    // Until here the index equals the id; afterwards it may not, so callers go by Id. If only id 1
    // has fewer than three tiles, byId[1] then holds id 2.
    std::erase_if(byId, [](const TapId& option) { return option.Cells.size() < 3; });
    return byId;
}

std::vector<int> Needed(const LevelSession& session) {
    std::vector<int> needed(6, 0);
    if (const auto& list = session.Objectives().TargetModels) {
        for (const auto& objective : *list) {
            if (objective->Id >= 0 && objective->Id < 6) {
                // Objectives sharing an id add up, 4 and 3 giving 7, and a negative remainder
                // counts as 0 instead of lowering the sum.
                needed[static_cast<size_t>(objective->Id)] += std::max(0, objective->RemainingAmount());
            }
        }
    }
    return needed;
}

Gain Estimate(LevelSession& session, const Blast& move, const std::vector<int>& needed) {
    auto neededOf = [&needed](int id) { return id >= 0 && id < 6 ? needed[static_cast<size_t>(id)] : 0; };
    if (!move.Super) {
        // A group of five or more counts as one tile fewer: with 3 needed, size 6 gives {3, 5} and
        // size 4 gives {3, 4}.
        const int taken = move.Size >= 5 ? move.Size - 1 : move.Size;
        return Gain{std::min(taken, neededOf(move.Id)), taken};
    }
    const MatchCore::GridModel& model = session.Model();
    std::vector<char> marked(static_cast<size_t>(model.Rows() * model.Columns()), 0);
    // The areas of all supers found from the tap go onto one grid, so overlaps count once. A super
    // merely hit by an area adds none of its own.
    for (const auto& tile : session.Flow().Finder()->FindOnlySupers(move.Tap.first, move.Tap.second).Tiles) {
        MarkArea(model, SuperElements::KindOf(*tile->SuperElement()), tile->Row(), tile->Column(), tile->Id(),
                 marked);
    }
    std::vector<int> takenById(6, 0);
    Gain gain;
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            const auto& tile = model.Tiles(row, column);
            if (tile && marked[static_cast<size_t>(row * model.Columns() + column)]) {
                ++gain.Taken;
                if (tile->Id() >= 0 && tile->Id() < 6) {
                    ++takenById[static_cast<size_t>(tile->Id())];
                }
            }
        }
    }
    // The cap is per id, so a surplus of one cannot make up for another: taking 5 and 1 where 3
    // and 4 are needed gives 3 + 1 = 4.
    for (int id = 0; id < 6; ++id) {
        gain.NeededTaken += std::min(takenById[static_cast<size_t>(id)], neededOf(id));
    }
    return gain;
}

std::vector<std::vector<MovePlayer::Cell>> Ranked(LevelSession& session, size_t width) {
    const std::vector<int> needed = Needed(session);
    struct Entry {
        std::vector<MovePlayer::Cell> Taps;
        Gain Value;
    };
    std::vector<Entry> entries;
    if (session.BlastRule()) {
        for (const Blast& move : BlastMoves(session)) {
            entries.push_back({{move.Tap}, Estimate(session, move, needed)});
        }
    } else {
        const MatchCore::GridModel& model = session.Model();
        for (TapId& option : TapMoves(session)) {
            // Cells with a super element move to the front, so they are the first to be kept;
            // within both parts the row-by-row order stays.
            std::stable_partition(option.Cells.begin(), option.Cells.end(),
                                  [&model](const MovePlayer::Cell& cell) {
                                      return model.Tiles(cell.first, cell.second)->SuperElement() != nullptr;
                                  });
            // TapMoves returns at least three cells per id, so this only ever shortens the list.
            option.Cells.resize(3);
            const int take = std::min(3, needed[static_cast<size_t>(option.Id)]);
            entries.push_back({option.Cells, {take, 3}});
        }
    }
    // Needed tiles decide before the total: {3, 4} ranks above {2, 9}. The sort is stable, so
    // equal moves keep the order they were listed in.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.Value.NeededTaken != b.Value.NeededTaken ? a.Value.NeededTaken > b.Value.NeededTaken
                                                          : a.Value.Taken > b.Value.Taken;
    });
    std::vector<std::vector<MovePlayer::Cell>> ranked;
    for (size_t i = 0; i < entries.size() && i < width; ++i) {
        ranked.push_back(std::move(entries[i].Taps));
    }
    return ranked;
}

// A win scores at least 1.0 and a run with targets remaining scores less, so winning lines rank
// first. Winning with 10 of 20 moves left gives 1.25; 5 of 20 targets remaining gives 0.75, or
// 0.675 once the moves have run out.
double Progress(const LevelSession& run, int startRemaining, int startMoves) {
    const int remaining = run.RemainingTarget();
    if (remaining == 0) {
        return 1.0 + 0.5 * static_cast<double>(run.Moves()) / static_cast<double>(std::max(1, startMoves));
    }
    const double collected =
        startRemaining > 0 ? 1.0 - static_cast<double>(remaining) / static_cast<double>(startRemaining) : 0.0;
    return run.Moves() > 0 ? collected : 0.9 * collected;
}

}  // namespace MoveOptions
