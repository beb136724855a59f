#pragma once

#include <deque>
#include <vector>

#include "logic/board/Match.h"
#include "platform/services/Clock.h"
#include "platform/services/Events.h"

namespace SuperElements {
class SuperElementsHandler;
}

namespace MatchCore {

class GridModel;
class TileGenerator;
class MatchLogic;
class MatchFinder;
class Shuffler;

// Carries out a batch: the logic state decides what goes, every removal is executed here, then the
// after-match step tells the views, lets the columns fall, refills, reshuffles and moves the views.
// During play the step is paced by two pauses in game time; while the board is made it runs at once.
class MatchHandler {
public:
    // Throws ArgumentNullError for the first empty one of model, generator, matchLogic, matchFinder,
    // superElementsHandler. Subscribes to GameEvents::Matches and GameEvents::TileDataMatch.
    MatchHandler(GridModel* model, TileGenerator* generator, MatchLogic* matchLogic, MatchFinder* matchFinder,
                 Shuffler* shuffler, SuperElements::SuperElementsHandler* superElementsHandler);
    MatchHandler(const MatchHandler&) = delete;
    MatchHandler& operator=(const MatchHandler&) = delete;

    void OnMatches(const std::vector<Match>& matches);
    void OnTileDataMatch(const TilePtr& tileData);
    void OnAfterMatch();
    void OnAfterMatchGameStage();
    void KillViews();
    void DoAfterMatchLogic();
    void Compress();
    void MoveDown(int row, int column);

    // Pauses of the paced after-match step, in seconds.
    static constexpr double ViewsPause = 0.0;
    static constexpr double ExplosiveViewsPause = 0.25;
    static constexpr double FallPause = 0.2;
    static constexpr double ExplosiveFallPause = 0.4;

    size_t QueuedTiles() const { return tilesToDisappear.size(); }
    // True between a batch and the end of its after-match step.
    bool HasPendingStages() const { return sequences.HasPending(); }

private:
    GridModel* model;
    TileGenerator* generator;
    MatchLogic* matchLogic;
    MatchFinder* matchFinder;
    Shuffler* shuffler;
    SuperElements::SuperElementsHandler* superElementsHandler;
    std::deque<TilePtr> tilesToDisappear;

    // Pending after-match callbacks die with the handler (a scene reload mid-move).
    Platform::ScheduleGroup sequences;
    ScopedSubscription matchesSubscription;
    ScopedSubscription tileDataMatchSubscription;
};

}  // namespace MatchCore
