#include "logic/board/MatchFinder.h"

#include <algorithm>
#include <limits>

#include "logic/core/ArgumentNullError.h"

namespace MatchCore {

MatchFinder::MatchFinder(GridModel* model) : model(model) {
    ArgumentNullError::ThrowIfNull(model, "model");
}

std::vector<Match> MatchFinder::FindAll(int tilesNear) {
    predicate = Rule::All;
    return CheckAll(tilesNear);
}

Match MatchFinder::FindNoSuper(int row, int column) {
    predicate = Rule::NoSuper;
    return CheckOne(row, column);
}

Match MatchFinder::FindOnlySupers(int row, int column) {
    predicate = Rule::OnlySupers;
    return CheckOne(row, column);
}

void MatchFinder::FindNoSuper(int row, int column, Match& into) {
    predicate = Rule::NoSuper;
    CheckOne(row, column, into);
}

void MatchFinder::FindOnlySupers(int row, int column, Match& into) {
    predicate = Rule::OnlySupers;
    CheckOne(row, column, into);
}

bool MatchFinder::Accepts(const Tile& neighbour, int id) const {
    switch (predicate) {
        case Rule::All:
            return neighbour.Id() == id;
        case Rule::NoSuper:
            return neighbour.Id() == id && !neighbour.SuperElement();
        case Rule::OnlySupers:
            return neighbour.SuperElement() != nullptr;
    }
    return false;
}

void MatchFinder::ResetVisited() {
    // One buffer reused for every search; cleared at the start of each.
    checkStatus.assign(static_cast<size_t>(model->Rows()) * static_cast<size_t>(model->Columns()), 0);
}

Match MatchFinder::CheckOne(int row, int column) {
    Match match;
    CheckOne(row, column, match);
    return match;
}

void MatchFinder::CheckOne(int row, int column, Match& into) {
    ResetVisited();
    into.Tiles.clear();
    // Room for a large group at once: growing one tile at a time costs an allocation per doubling.
    into.Tiles.reserve(16);
    if (model->Contains(row, column)) {
        CheckTile(into, row, column);
    }
}

std::vector<Match> MatchFinder::CheckAll(int min) {
    ResetVisited();
    std::vector<Match> result;
    // One scratch match for the whole scan: groups too small to keep cost no allocation.
    Match match;
    match.Tiles.reserve(16);
    for (int row = 0; row < model->Rows(); ++row) {
        for (int column = 0; column < model->Columns(); ++column) {
            match.Tiles.clear();
            CheckTile(match, row, column);
            if (match.Count() >= min && match.Count() > 0) {
                result.push_back(std::move(match));
                match = Match();
                match.Tiles.reserve(16);
            }
        }
    }
    return result;
}

void MatchFinder::CheckTile(Match& match, int row, int column) {
    const int columns = model->Columns();
    const size_t index =
        static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    if (checkStatus[index]) {
        return;
    }
    checkStatus[index] = 1;
    const TilePtr& tile = model->Tiles(row, column);
    if (!tile) {
        return;
    }
    match.Tiles.push_back(tile);
    const int id = tile->Id();
    // Right, left, below, above; each neighbour is entered at once when the rule takes it. A cell
    // already visited would return at once, so it is not entered at all.
    auto visit = [&](int r, int c) {
        if (checkStatus[static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c)]) {
            return;
        }
        const TilePtr& neighbour = model->Tiles(r, c);
        if (neighbour && Accepts(*neighbour, id)) {
            CheckTile(match, r, c);
        }
    };
    if (column + 1 < columns) {
        visit(row, column + 1);
    }
    if (column > 0) {
        visit(row, column - 1);
    }
    if (row + 1 < model->Rows()) {
        visit(row + 1, column);
    }
    if (row > 0) {
        visit(row - 1, column);
    }
}

namespace {
// The key of a cell that joins no group (no tile, or one the rule leaves out); tile ids are smaller.
constexpr int NoKey = std::numeric_limits<int>::max();
}  // namespace

const std::vector<MatchFinder::Group>& MatchFinder::Label(Rule rule) {
    const int rows = model->Rows();
    const int columns = model->Columns();
    // The grid with a border of cells that join nothing, so a step needs no bounds check.
    const int width = columns + 2;
    const size_t cells = static_cast<size_t>(rows + 2) * static_cast<size_t>(width);
    keys.assign(cells, NoKey);
    labels.assign(cells, -1);
    groups.clear();
    supersSeen = 0;
    for (int row = 0; row < rows; ++row) {
        int* line = keys.data() + (row + 1) * width + 1;
        for (int column = 0; column < columns; ++column) {
            const TilePtr& tile = model->Tiles(row, column);
            if (!tile) {
                continue;
            }
            const bool super = tile->SuperElement() != nullptr;
            supersSeen += super ? 1 : 0;
            if (rule == Rule::OnlySupers) {
                line[column] = super ? 0 : NoKey;
            } else if (rule == Rule::All || !super) {
                line[column] = tile->Id();
            }
        }
    }
    // A depth-first walk in the recursive search's order (right, left, below, above, each entered at
    // once), so the discovery order, and with it the centre, is the same.
    const int deltas[4] = {1, -1, width, -width};
    int* label = labels.data();
    const int* key = keys.data();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int start = (row + 1) * width + column + 1;
            const int id = key[start];
            if (id == NoKey || label[start] >= 0) {
                continue;
            }
            const int group = static_cast<int>(groups.size());
            label[start] = group;
            if (key[start + 1] != id && key[start - 1] != id && key[start + width] != id &&
                key[start - width] != id) {
                // A lone tile, as most are.
                groups.push_back(Group{row, column, model->Tiles(row, column)->Id(), 1, row, column});
                continue;
            }
            order.clear();
            order.push_back(start);
            walk.clear();
            walk.push_back(Step{start, 0});
            while (!walk.empty()) {
                Step& step = walk.back();
                if (step.NextDirection == 4) {
                    walk.pop_back();
                    continue;
                }
                const int next = step.Cell + deltas[step.NextDirection++];
                if (label[next] >= 0 || key[next] != id) {
                    continue;
                }
                label[next] = group;
                order.push_back(next);
                walk.push_back(Step{next, 0});
            }
            const int center = order[(order.size() - 1) / 2];
            groups.push_back(Group{row, column, model->Tiles(row, column)->Id(),
                                   static_cast<int>(order.size()), center / width - 1, center % width - 1});
        }
    }
    return groups;
}

}  // namespace MatchCore
