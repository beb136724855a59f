#pragma once

#include <vector>

#include "logic/players/MovePlayer.h"

class LevelSession;

// The moves a player can choose from on a board at rest, with what each is known to take without
// playing it.
namespace MoveOptions {

// Under the blast rule: one per group of at least two plain tiles, tapped at its centre, and one
// per super element; groups in the order of their first tile (row by row), then the super elements.
struct Blast {
    MovePlayer::Cell Tap;
    int Id = 0;
    // Tiles of the group (plain), or super elements in the tapped one's group of neighbours.
    int Size = 0;
    bool Super = false;
};
std::vector<Blast> BlastMoves(LevelSession& session);

// Under the tap rule: every id with at least three tiles, its cells row by row.
struct TapId {
    int Id = 0;
    std::vector<MovePlayer::Cell> Cells;
};
std::vector<TapId> TapMoves(const LevelSession& session);

// Tiles still needed per tile id (index = id, six entries).
std::vector<int> Needed(const LevelSession& session);

// What a move takes of the tiles still needed and in all, without playing it: a plain group its
// tiles (less the one that turns into a super element from five on); a super element the tiles in
// the areas of the super elements of its group, without chains.
struct Gain {
    int NeededTaken = 0;
    int Taken = 0;
};
Gain Estimate(LevelSession& session, const Blast& move, const std::vector<int>& needed);

// The moves worth a look, best first by what they take of the tiles still needed, then in all
// (the estimate above; under the tap rule three tiles of each id, super element carriers first); at
// most `width` of them.
std::vector<std::vector<MovePlayer::Cell>> Ranked(LevelSession& session, size_t width);

// How far a run has got since a look-ahead began with `startRemaining` tiles to collect and
// `startMoves` moves: the share collected (less when the moves ran out), and above 1 for a level
// won, the more so the more moves are left.
double Progress(const LevelSession& run, int startRemaining, int startMoves);

}  // namespace MoveOptions
