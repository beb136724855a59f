/*
 * Chooses a move by repeated simulated passes over a tree whose root is the current board. A pass
 * reloads the same snapshot with its own reseed, descends to an untried move, plays on with the
 * fast player and adds the resulting score to every node on its path. Those visits and totals
 * steer later passes and finally pick among the root's children. The tree lasts for one decision;
 * the sandbox is kept for the next.
 */
#include "logic/players/SearchPlayer.h"

#include <algorithm>
#include <cmath>

#include "logic/players/MoveOptions.h"
#include "logic/players/SessionSandbox.h"
#include "logic/session/LevelSession.h"

namespace {

// A move and the results of the passes that went through it; the root has no move. Children are
// indexes into the node vector, since pointers would dangle when it grows.
struct Node {
    std::vector<MovePlayer::Cell> Move;
    int Visits = 0;
    double Total = 0.0;
    bool Expanded = false;
    std::vector<size_t> Children;
};

constexpr double Exploration = 0.7;

// Won or out of moves: neither the descent nor the playing on may go past this point.
bool Ended(const LevelSession& run) {
    return run.RemainingTarget() == 0 || run.Moves() <= 0;
}

}  // namespace

SearchPlayer::SearchPlayer(std::uint64_t budget, size_t width, int rolloutDepth)
    : budget(budget), width(width), rolloutDepth(rolloutDepth) {}

SearchPlayer::~SearchPlayer() = default;

std::vector<MovePlayer::Cell> SearchPlayer::NextMove(LevelSession& session) {
    if (auto tutorial = TutorialMove(session)) {
        return *tutorial;
    }
    const std::vector<std::vector<Cell>> first = MoveOptions::Ranked(session, width);
    // With one move, or with the level decided but not yet checked, there is nothing to search.
    if (first.size() <= 1 || Ended(session)) {
        return first.empty() ? std::vector<Cell>{} : first.front();
    }
    if (!sandbox || !sandbox->Fits(session)) {
        sandbox = std::make_unique<SessionSandbox>(session);
    }
    const SessionSnapshot saved = session.Snapshot();
    const int startRemaining = session.RemainingTarget();
    const int startMoves = session.Moves();

    std::vector<Node> nodes(1);
    // Adds one unvisited child per move, in ranked order. The child's index is recorded before it
    // is pushed, and `nodes[index]` is looked up afresh each time because a push can move the
    // whole vector.
    auto expand = [&](size_t index, std::vector<std::vector<Cell>> moves) {
        nodes[index].Expanded = true;
        for (auto& move : moves) {
            nodes[index].Children.push_back(nodes.size());
            Node child;
            child.Move = std::move(move);
            nodes.push_back(std::move(child));
        }
    };
    expand(0, first);

    std::uint64_t spent = 0;
    // Passes count from 1 because a reseed of 0 would leave the saved random state as it is.
    for (std::uint32_t pass = 1; spent < budget; ++pass) {
        const std::uint64_t before = sandbox->MovesPlayed();
        LevelSession& run = sandbox->Load(saved, pass);
        std::vector<size_t> path{0};
        size_t at = 0;
        // Down the tree: the first untried move of a node, else the best bound.
        while (!Ended(run)) {
            // The moves are ranked on the board of the pass that first gets here; later passes
            // reuse that list even though other tiles may have dropped in.
            if (!nodes[at].Expanded) {
                expand(at, MoveOptions::Ranked(run, width));
            }
            if (nodes[at].Children.empty()) {
                break;
            }
            size_t chosen = nodes[at].Children.front();
            double bound = -1.0;
            for (const size_t child : nodes[at].Children) {
                if (nodes[child].Visits == 0) {
                    chosen = child;
                    break;
                }
                // Mean score plus a bonus that shrinks with visits. With 10 visits to the parent,
                // a child with 4 visits and total 2.0 gets 0.5 + 0.53 = 1.03, while one with 1
                // visit and total 0.4 gets 0.4 + 1.06 = 1.46 and is chosen.
                const double value = nodes[child].Total / nodes[child].Visits +
                                     Exploration * std::sqrt(std::log(static_cast<double>(nodes[at].Visits)) /
                                                             nodes[child].Visits);
                if (value > bound) {
                    bound = value;
                    chosen = child;
                }
            }
            // Visits rise only after the pass is scored, so this still tells whether the move is
            // new; a new one ends the descent.
            const bool fresh = nodes[chosen].Visits == 0;
            sandbox->Play(nodes[chosen].Move);
            path.push_back(chosen);
            at = chosen;
            if (fresh) {
                break;
            }
        }
        // Played on with the fast player, then scored.
        for (int step = 0; step < rolloutDepth && !Ended(run); ++step) {
            const std::vector<Cell> next = fast.NextMove(run);
            if (next.empty()) {
                break;
            }
            sandbox->Play(next);
        }
        const double value = MoveOptions::Progress(run, startRemaining, startMoves);
        // The path includes the root, whose visit count feeds the logarithm in its children's
        // bounds.
        for (const size_t index : path) {
            ++nodes[index].Visits;
            nodes[index].Total += value;
        }
        // Every pass costs at least one move of the budget, so the search always ends.
        spent += std::max<std::uint64_t>(1, sandbox->MovesPlayed() - before);
    }

    size_t best = nodes[0].Children.front();
    for (const size_t child : nodes[0].Children) {
        const Node& node = nodes[child];
        const Node& leader = nodes[best];
        // Equal visits are settled by the mean; the check for more than zero visits keeps untried
        // children out of the division.
        if (node.Visits > leader.Visits || (node.Visits == leader.Visits && node.Visits > 0 &&
                                            node.Total / node.Visits > leader.Total / leader.Visits)) {
            best = child;
        }
    }
    return nodes[best].Move;
}
