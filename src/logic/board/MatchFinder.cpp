#include "logic/board/MatchFinder.h"

#include <algorithm>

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
    ResetVisited();
    Match match;
    // Room for a large group at once: growing one tile at a time costs an allocation per doubling.
    match.Tiles.reserve(16);
    if (model->Contains(row, column)) {
        CheckTile(match, row, column);
    }
    return match;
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

}  // namespace MatchCore
