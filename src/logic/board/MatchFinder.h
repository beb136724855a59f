#pragma once

#include <vector>

#include "logic/board/GridModel.h"
#include "logic/board/Match.h"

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

    Match CheckOne(int row, int column);
    std::vector<Match> CheckAll(int min);
    void CheckTile(Match& match, int row, int column);

    const GridModel* Model() const { return model; }

private:
    enum class Rule { All, NoSuper, OnlySupers };

    bool Accepts(const Tile& neighbour, int id) const;
    void ResetVisited();

    GridModel* model;
    std::vector<char> checkStatus;
    Rule predicate = Rule::All;
};

}  // namespace MatchCore
