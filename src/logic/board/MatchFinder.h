#pragma once

#include <cstddef>
#include <vector>

#include "logic/board/GridModel.h"
#include "logic/tiles/Match.h"

namespace MatchCore {

// Finds groups of tiles by a flood fill through the four orthogonal neighbours (right, left,
// below, above) under a neighbour rule. Not re-entrant: one search at a time.
class MatchFinder {
public:
    // Throws ArgumentNullError("model") for a null model.
    explicit MatchFinder(GridModel* model);

    // Every group of at least `tilesNear` tiles of one id, in row-major order of their first cell.
    std::vector<Match> FindAll(int tilesNear);
    // The group around a plain tile: neighbours of its id without a super element.
    Match FindNoSuper(int row, int column);
    // The group around a super element: neighbouring tiles that carry one, of any id.
    Match FindOnlySupers(int row, int column);
    // The same two searches into a match the caller keeps, reusing its room (no allocation once
    // it has held a large group).
    void FindNoSuper(int row, int column, Match& into);
    void FindOnlySupers(int row, int column, Match& into);

    Match CheckOne(int row, int column);
    void CheckOne(int row, int column, Match& into);
    std::vector<Match> CheckAll(int min);

    const GridModel* Model() const { return model; }

    // A group found by a labelling pass: its first cell in row-major order, its id (that of its
    // first tile), its size and its centre, the cell Match::Center gives for the group found from
    // its first cell.
    struct Group {
        int Row = 0;
        int Column = 0;
        int Id = 0;
        int Size = 0;
        int CenterRow = 0;
        int CenterColumn = 0;
    };
    // One pass over the board: every group of plain tiles of one id (what FindNoSuper gives from any
    // of its cells), single tiles included, in row-major order of their first cell.
    const std::vector<Group>& LabelNoSuper() { return Label(Rule::NoSuper); }
    // The same for the groups of neighbouring tiles that carry a super element (FindOnlySupers).
    const std::vector<Group>& LabelOnlySupers() { return Label(Rule::OnlySupers); }
    // Tiles with a super element seen by the last labelling pass.
    int SupersSeen() const { return supersSeen; }
    // The index of a cell's group in the last labelling pass; -1 for a cell outside every group.
    int GroupAt(int row, int column) const {
        return labels[static_cast<size_t>(row + 1) * static_cast<size_t>(model->Columns() + 2) +
                      static_cast<size_t>(column + 1)];
    }

private:
    enum class Rule { All, NoSuper, OnlySupers };

    void ResetVisited();
    // The walk of the current rule from a cell, on stamps already fit for the board.
    void Search(Match& match, int row, int column);
    size_t BorderedCells() const;
    template <Rule rule>
    void Walk(Match& match, int row, int column);
    const std::vector<Group>& Label(Rule rule);
    template <Rule rule>
    void LabelWith();

    GridModel* model;
    // A cell is visited in the current search when its stamp is `stamp`: a new search takes the next
    // stamp instead of clearing the grid.
    std::vector<unsigned> visited;
    unsigned stamp = 0;
    // A cell to judge: its place among the codes and among the tiles.
    struct Probe {
        std::ptrdiff_t Cell;
        std::ptrdiff_t Tile;
    };
    std::vector<Probe> probes;
    Rule predicate = Rule::All;
    // The labelling pass's buffers, kept between passes: the group of every cell (laid out as the
    // model's codes, with their border), the groups, the walk's stack and the cells in the order found.
    std::vector<int> labels;
    std::vector<Group> groups;
    std::vector<std::ptrdiff_t> walk;
    std::vector<std::ptrdiff_t> order;
    int supersSeen = 0;
};

}  // namespace MatchCore
