#pragma once

#include <memory>

#include "logic/players/MovePlayer.h"

class SessionSandbox;

// The move that collects the most tiles still needed, ties to the larger take. Under the blast rule
// a plain group takes its tiles; a tap on a super element is tried out in a sandbox, so its blasts,
// chains and combos count in full (without a sandbox, the fast form used inside look-aheads, their
// areas are counted without chains). Under the tap rule: three tiles of the id most needed, tiles
// that carry a super element first.
class ObjectivePlayer : public MovePlayer {
public:
    // `tryOut`: whether super element taps are played out in a sandbox.
    explicit ObjectivePlayer(bool tryOut = true);
    ~ObjectivePlayer() override;

    const char* Name() const override { return "objective"; }
    std::vector<Cell> NextMove(LevelSession& session) override;

private:
    bool tryOut;
    std::unique_ptr<SessionSandbox> sandbox;
};
