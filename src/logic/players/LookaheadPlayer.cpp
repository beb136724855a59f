/*
 * Chooses a move by playing the ranked candidates out in a sandbox that is kept between calls
 * while it fits the session. Each trial starts from the same snapshot, makes its own first move,
 * follows the fast player for a few more, and is scored by MoveOptions::Progress against the same
 * starting counts.
 */
#include "logic/players/LookaheadPlayer.h"

#include "logic/players/MoveOptions.h"
#include "logic/players/SessionSandbox.h"
#include "logic/session/LevelSession.h"

LookaheadPlayer::LookaheadPlayer(int depth, size_t width) : depth(depth), width(width) {}

// Defined here because unique_ptr needs the complete SessionSandbox to destroy it, and the header
// only declares that class.
LookaheadPlayer::~LookaheadPlayer() = default;

std::vector<MovePlayer::Cell> LookaheadPlayer::NextMove(LevelSession& session) {
    if (auto tutorial = TutorialMove(session)) {
        return *tutorial;
    }
    std::vector<std::vector<Cell>> candidates = MoveOptions::Ranked(session, width);
    if (candidates.size() <= 1) {
        return candidates.empty() ? std::vector<Cell>{} : candidates.front();
    }
    if (!sandbox || !sandbox->Fits(session)) {
        sandbox = std::make_unique<SessionSandbox>(session);
    }
    const SessionSnapshot saved = session.Snapshot();
    const int startRemaining = session.RemainingTarget();
    const int startMoves = session.Moves();
    size_t best = 0;
    double bestValue = -1.0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        LevelSession& trial = sandbox->Load(saved, 1);
        sandbox->Play(candidates[i]);
        // With the default depth of 3 a candidate is judged after at most four moves, its own
        // included.
        for (int step = 0; step < depth && trial.RemainingTarget() > 0 && trial.Moves() > 0; ++step) {
            const std::vector<Cell> next = fast.NextMove(trial);
            if (next.empty()) {
                break;
            }
            sandbox->Play(next);
        }
        const double value = MoveOptions::Progress(trial, startRemaining, startMoves);
        if (value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return candidates[best];
}
