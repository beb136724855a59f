#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "logic/players/MovePlayer.h"
#include "logic/session/LevelSession.h"

// Where a player tries moves out: an isolated, silent run of the played run's level and board cells,
// into which snapshots of the played run are put back. The played run never notices it.
class SessionSandbox {
public:
    explicit SessionSandbox(const LevelSession& played);

    // Whether this sandbox can take the played run's snapshots (same level, same cells).
    bool Fits(const LevelSession& played) const;
    // Puts a saved state in. With `reseed` not 0 the random source then draws anew from a seed mixed
    // from the saved state and `reseed`: the tiles that drop in are not the game's own future ones.
    LevelSession& Load(const SessionSnapshot& snapshot, std::uint32_t reseed = 0);
    // Taps a move and lets the board come to rest; true when it spent a move.
    bool Play(const std::vector<MovePlayer::Cell>& taps);
    LevelSession& Run() { return *run; }

    // Moves played by Play since the sandbox was made (a look-ahead's budget).
    std::uint64_t MovesPlayed() const { return played; }

private:
    std::shared_ptr<Level> level;
    std::shared_ptr<const std::vector<int>> cells;
    std::unique_ptr<LevelSession> run;
    std::uint64_t played = 0;
};
