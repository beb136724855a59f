#pragma once

#include "logic/players/MovePlayer.h"

// A random legal move: under the blast rule any tile whose tap spends a move (a tile of a group of
// two or more, or a super element), each equally likely; under the tap rule three different tiles
// of an id with at least three, the id and the tiles equally likely.
class RandomPlayer : public MovePlayer {
public:
    const char* Name() const override { return "random"; }
    std::vector<Cell> NextMove(LevelSession& session) override;
};
