#pragma once

#include "logic/players/MovePlayer.h"

// The simple player of scripts and level checks: under the blast rule the centre of the largest
// group (the first of equal ones, row by row), else the first super element; under the tap rule
// three tiles (the first, row by row) of the id that helps an open objective most, else of the
// most common id.
class LargestGroupPlayer : public MovePlayer {
public:
    const char* Name() const override { return "largest"; }
    std::vector<Cell> NextMove(LevelSession& session) override;
};
