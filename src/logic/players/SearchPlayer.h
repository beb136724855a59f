#pragma once

#include <cstdint>
#include <memory>

#include "logic/players/MovePlayer.h"
#include "logic/players/ObjectivePlayer.h"

class SessionSandbox;

// A tree search over moves (upper confidence bounds applied to trees) with a budget of simulated
// moves per decision: each pass starts from the run's snapshot with the dropping tiles drawn anew,
// walks down the tree, adds one move, plays on a few moves with the fast objective player and
// scores how far it got. The move tried most often is played.
class SearchPlayer : public MovePlayer {
public:
    explicit SearchPlayer(std::uint64_t budget = 300, size_t width = 8, int rolloutDepth = 4);
    ~SearchPlayer() override;

    const char* Name() const override { return "search"; }
    std::vector<Cell> NextMove(LevelSession& session) override;

private:
    std::uint64_t budget;
    size_t width;
    int rolloutDepth;
    ObjectivePlayer fast{false};
    std::unique_ptr<SessionSandbox> sandbox;
};
