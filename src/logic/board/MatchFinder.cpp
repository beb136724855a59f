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
    const int* codes = model->Codes();
    const std::ptrdiff_t stride = model->CodeStride();
    unsigned* seen = visited.data();
    const unsigned now = stamp;
    const int start = row * columns + column;
    if (seen[start] == now) {
        return;
    }
    seen[start] = now;
    const int first = codes[row * stride + column];
    if (first == GridModel::NoTile) {
        return;
    }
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
            const int code = codes[next.Row * stride + next.Column];
            if (code == GridModel::NoTile) {
                continue;
            }
            if constexpr (rule == Rule::OnlySupers) {
                if (!GridModel::IsSuperCode(code)) {
                    continue;
                }
            } else if constexpr (rule == Rule::NoSuper) {
                // The same id and no super element: the start tile's id with the super bit clear.
                if (code != (first & ~1)) {
                    continue;
                }
            } else {
                if (!GridModel::SameId(code, first)) {
                    continue;
                }
            }
            seen[index] = now;
            break;
        }
    }
}

template <MatchFinder::Rule rule>
void MatchFinder::LabelWith() {
    const int rows = model->Rows();
    const int columns = model->Columns();
    // The model's codes have a border of empty cells, so a step needs no bounds check; the labels
    // share their layout.
    const std::ptrdiff_t width = model->CodeStride();
    const int* code = model->Codes();
    labels.assign(static_cast<size_t>(rows + 2) * static_cast<size_t>(width), -1);
    int* label = labels.data() + width + 1;
    // A tile joins the group of a neighbour when its code says so under the rule: the same code for
    // plain tiles (one id, no super element), a super element beside a super element.
    auto joins = [](int key, int other) {
        if constexpr (rule == Rule::OnlySupers) {
            (void)key;
            return GridModel::IsSuperCode(other);
        } else if constexpr (rule == Rule::NoSuper) {
            return other == key;
        } else {
            return other != GridModel::NoTile && GridModel::SameId(other, key);
        }
    };
    // A depth-first walk in the recursive search's order (right, left, below, above, each entered at
    // once), so the discovery order, and with it the centre, is the same.
    const std::ptrdiff_t deltas[4] = {1, -1, width, -width};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::ptrdiff_t start = row * width + column;
            const int key = code[start];
            if (key == GridModel::NoTile) {
                continue;
            }
            const bool super = GridModel::IsSuperCode(key);
            supersSeen += super ? 1 : 0;
            if (label[start] >= 0) {
                continue;
            }
            if constexpr (rule == Rule::OnlySupers) {
                if (!super) {
                    continue;
                }
            } else if constexpr (rule == Rule::NoSuper) {
                if (super) {
                    continue;
                }
            }
            const int group = static_cast<int>(groups.size());
            const int id = key >> 1;
            label[start] = group;
            if (!joins(key, code[start + 1]) && !joins(key, code[start - 1]) &&
                !joins(key, code[start + width]) && !joins(key, code[start - width])) {
                // A lone tile, as most are.
                groups.push_back(Group{row, column, id, 1, row, column});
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
                const std::ptrdiff_t next = step.Cell + deltas[step.NextDirection++];
                if (label[next] >= 0 || !joins(key, code[next])) {
                    continue;
                }
                label[next] = group;
                order.push_back(next);
                walk.push_back(Step{next, 0});
            }
            const std::ptrdiff_t center = order[(order.size() - 1) / 2];
            // The centre's row and column, from its place in the bordered grid.
            const std::ptrdiff_t shifted = center + width + 1;
            groups.push_back(Group{row, column, id, static_cast<int>(order.size()),
                                   static_cast<int>(shifted / width) - 1,
                                   static_cast<int>(shifted % width) - 1});
        }
    }
}

const std::vector<MatchFinder::Group>& MatchFinder::Label(Rule rule) {
    groups.clear();
    supersSeen = 0;
    switch (rule) {
        case Rule::All:
            LabelWith<Rule::All>();
            break;
        case Rule::NoSuper:
            LabelWith<Rule::NoSuper>();
            break;
        case Rule::OnlySupers:
            LabelWith<Rule::OnlySupers>();
            break;
    }
    return groups;
}

}  // namespace MatchCore
