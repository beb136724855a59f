#pragma once

#include <memory>

#include "logic/players/MovePlayer.h"
#include "logic/players/ObjectivePlayer.h"

class SessionSandbox;

// Tries each of the best-looking moves in a sandbox and plays on from there a few moves deep with
// the fast objective player; the move whose line gets furthest wins (the better-looking one of
// equals). The tiles that drop in during the trial are drawn anew, the same for every candidate:
// the player does not see the game's own future tiles.
class LookaheadPlayer : public MovePlayer {
public:
    explicit LookaheadPlayer(int depth = 3, size_t width = 12);
    ~LookaheadPlayer() override;

    const char* Name() const override { return "lookahead"; }
    std::vector<Cell> NextMove(LevelSession& session) override;

private:
    int depth;
    size_t width;
    ObjectivePlayer fast{false};
    std::unique_ptr<SessionSandbox> sandbox;
};
