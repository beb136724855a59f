#include "logic/board/MatchFinder.h"

#include <algorithm>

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

size_t MatchFinder::BorderedCells() const {
    return static_cast<size_t>(model->Rows() + 2) * static_cast<size_t>(model->Columns() + 2);
}

void MatchFinder::ResetVisited() {
    // One grid of stamps reused for every search: a new stamp marks it unvisited at once. It has the
    // layout of the model's codes, border included, so one index serves both.
    const size_t cells = BorderedCells();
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
        Search(into, row, column);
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
            Search(match, row, column);
            if (match.Count() >= min && match.Count() > 0) {
                result.push_back(std::move(match));
                match = Match();
                match.Tiles.reserve(16);
            }
        }
    }
    return result;
}

void MatchFinder::Search(Match& match, int row, int column) {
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
    const int columns = model->Columns();
    const std::ptrdiff_t stride = model->CodeStride();
    const TilePtr* tiles = &model->Tiles(0, 0);
    const int* codes = model->Codes();
    // The stamps share the codes' layout: index 0 is cell (0, 0), the border lies around it.
    unsigned* seen = visited.data() + stride + 1;
    const unsigned now = stamp;
    const std::ptrdiff_t start = row * stride + column;
    if (seen[start] == now) {
        return;
    }
    seen[start] = now;
    const int first = codes[start];
    if (first == GridModel::NoTile) {
        return;
    }
    // Each taken cell stacks its neighbours above, below, left, right, so they come off right, left,
    // below, above, and each is judged only when it comes off: the order of a recursive search that
    // enters each neighbour as soon as the rule takes it (the centre of a group depends on it). A
    // neighbour in the border holds no tile, so it is stacked like any other and never taken. A
    // taken cell stacks four, so the stack never holds more than four per cell.
    probes.resize(BorderedCells() * 4 + 4);
    Probe* stack = probes.data();
    Probe* top = stack;
    Probe next{start, row * columns + column};
    for (;;) {
        match.Tiles.push_back(tiles[next.Tile].get());
        *top++ = Probe{next.Cell - stride, next.Tile - columns};
        *top++ = Probe{next.Cell + stride, next.Tile + columns};
        *top++ = Probe{next.Cell - 1, next.Tile - 1};
        *top++ = Probe{next.Cell + 1, next.Tile + 1};
        for (;;) {
            if (top == stack) {
                return;
            }
            next = *--top;
            if (seen[next.Cell] == now) {
                continue;
            }
            const int code = codes[next.Cell];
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
            seen[next.Cell] = now;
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
    // Room for the walks: a taken cell stacks four neighbours, and each cell is found once.
    const size_t cells = labels.size();
    walk.resize(cells * 4 + 4);
    order.resize(cells);
    std::ptrdiff_t* const stack = walk.data();
    std::ptrdiff_t* const found = order.data();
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
            // The group search's walk (each taken cell stacks above, below, left, right, each judged
            // as it comes off): the recursive search's order, right, left, below, above, so the
            // discovery order, and with it the centre, is the same. The border joins nothing.
            std::ptrdiff_t* top = stack;
            std::ptrdiff_t* last = found;
            *last++ = start;
            std::ptrdiff_t next = start;
            for (;;) {
                *top++ = next - width;
                *top++ = next + width;
                *top++ = next - 1;
                *top++ = next + 1;
                bool taken = false;
                while (top != stack) {
                    next = *--top;
                    if (label[next] < 0 && joins(key, code[next])) {
                        taken = true;
                        break;
                    }
                }
                if (!taken) {
                    break;
                }
                label[next] = group;
                *last++ = next;
            }
            const std::ptrdiff_t size = last - found;
            const std::ptrdiff_t center = found[(size - 1) / 2];
            // The centre's row and column, from its place in the bordered grid.
            const std::ptrdiff_t shifted = center + width + 1;
            groups.push_back(Group{row, column, id, static_cast<int>(size),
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
