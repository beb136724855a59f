#include "logic/board/MatchFinder.h"

#include <algorithm>
#include <limits>

#include "logic/util/ArgumentNullError.h"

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

void MatchFinder::ResetVisited() {
    // One grid of stamps reused for every search: a new stamp marks it unvisited at once.
    const size_t cells = static_cast<size_t>(model->Rows()) * static_cast<size_t>(model->Columns());
    ++stamp;
    if (visited.size() != cells || stamp == 0) {
        visited.assign(cells, 0);
        stamp = 1;
    }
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
    if (visited.size() != static_cast<size_t>(model->Rows()) * static_cast<size_t>(model->Columns())) {
        ResetVisited();  // no search has run on this board yet
    }
    switch (predicate) {
        case Rule::All:
            Walk<Rule::All>(match, row, column);
            break;
        case Rule::NoSuper:
            Walk<Rule::NoSuper>(match, row, column);
            break;
        case Rule::OnlySupers:
            Walk<Rule::OnlySupers>(match, row, column);
            break;
    }
}

template <MatchFinder::Rule rule>
void MatchFinder::Walk(Match& match, int row, int column) {
    const int rows = model->Rows();
    const int columns = model->Columns();
    const TilePtr* cells = &model->Tiles(0, 0);
    unsigned* seen = visited.data();
    const unsigned now = stamp;
    const int start = row * columns + column;
    if (seen[start] == now) {
        return;
    }
    seen[start] = now;
    if (!cells[start]) {
        return;
    }
    const int id = cells[start]->Id();
    // Each taken cell stacks its neighbours above, below, left, right, so they come off right, left,
    // below, above, and each is judged only when it comes off: the order of a recursive search that
    // enters each neighbour as soon as the rule takes it (the centre of a group depends on it).
    // A taken cell stacks at most four, so the stack never holds more than four per cell.
    probes.resize(static_cast<size_t>(rows) * static_cast<size_t>(columns) * 4 + 4);
    Probe* stack = probes.data();
    Probe* top = stack;
    Probe next{row, column};
    for (;;) {
        const int cell = next.Row * columns + next.Column;
        match.Tiles.push_back(cells[cell]);
        if (next.Row > 0) {
            *top++ = Probe{next.Row - 1, next.Column};
        }
        if (next.Row + 1 < rows) {
            *top++ = Probe{next.Row + 1, next.Column};
        }
        if (next.Column > 0) {
            *top++ = Probe{next.Row, next.Column - 1};
        }
        if (next.Column + 1 < columns) {
            *top++ = Probe{next.Row, next.Column + 1};
        }
        for (;;) {
            if (top == stack) {
                return;
            }
            next = *--top;
            const int index = next.Row * columns + next.Column;
            if (seen[index] == now) {
                continue;
            }
            const Tile* neighbour = cells[index].get();
            if (!neighbour) {
                continue;
            }
            if constexpr (rule == Rule::OnlySupers) {
                if (!neighbour->SuperElement()) {
                    continue;
                }
            } else if constexpr (rule == Rule::NoSuper) {
                if (neighbour->Id() != id || neighbour->SuperElement()) {
                    continue;
                }
            } else {
                if (neighbour->Id() != id) {
                    continue;
                }
            }
            seen[index] = now;
            break;
        }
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
