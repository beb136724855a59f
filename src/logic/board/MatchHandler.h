#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>
#include "logic/core/RunContext.h"

#include "logic/tiles/Match.h"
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
    // superElementsHandler. Subscribes to the run's Events.Matches.
    MatchHandler(RunContext& run, GridModel* model, TileGenerator* generator, MatchLogic* matchLogic,
                 MatchFinder* matchFinder, Shuffler* shuffler,
                 SuperElements::SuperElementsHandler* superElementsHandler);
    // Cancels the steps still pending (a scene reload mid-move).
    ~MatchHandler();
    MatchHandler(const MatchHandler&) = delete;
    MatchHandler& operator=(const MatchHandler&) = delete;

    void OnMatches(const std::vector<Match>& matches);
    // One tile a batch or a blast takes (empty: a cell without one): TileRemoving, the removal
    // carried out (the cell emptied, the score, the tile's own super element fired), TileDataMatch.
    // The caller holds the tile for the call (not a reference into a cell, which is emptied).
    void Remove(const TilePtr& tile);
    // The same for a tile a match names: the hold of its cell moves to the removal queue (no count
    // changes). A tile an earlier removal of the batch took already is removed again, held by the
    // queue, as a held tile would be.
    void Remove(Tile& tile);
    // An owning hold on a tile a match names: its cell's, or the removal queue's once it was taken;
    // empty when neither holds it.
    TilePtr HoldOf(const Tile& tile) const;
    void OnAfterMatch();
    void OnAfterMatchGameStage();
    void KillViews();
    void DoAfterMatchLogic();
    // Lets the tiles fall in every column a change left open.
    void Compress();

    // Pauses of the paced after-match step, in seconds: before the views are told, then before the
    // columns fall; the longer pair when a super element fired. A scene may set its own.
    struct Pauses {
        double Views = 0.0;
        double ExplosiveViews = 0.25;
        double Fall = 0.2;
        double ExplosiveFall = 0.4;
    };
    const Pauses& AfterMatchPauses() const { return pauses; }
    void SetAfterMatchPauses(const Pauses& value) { pauses = value; }

    // Hears each removed tile once, right after the tile's views were told to go: the run counts
    // the tile towards its objectives there, whether or not a view plays its leaving.
    class RemovalListener {
    public:
        virtual ~RemovalListener() = default;
        virtual void OnTileRemoved(const TilePtr& tile) = 0;
    };
    void SetRemovalListener(RemovalListener* value) { removalListener = value; }

    size_t QueuedTiles() const { return tilesToDisappear.size(); }
    // True between a batch and the end of its after-match step.
    bool HasPendingStages() const;

    // A step of a paced after-match sequence that has not run yet, as data (a saved level run): the
    // views step, which then schedules the fall after FallPause, or the fall step itself.
    struct PendingStage {
        bool ViewsStep = true;
        double FallPause = 0.0;
        Platform::Clock::Timing Timing;
        // The clock's scheduling order, to put the steps of a run back in their old order.
        Platform::Clock::CallbackId Order = 0;
    };
    std::vector<PendingStage> PendingStages() const;
    // Puts a saved step back at its old time; call in the saved order.
    void ResumeStage(const PendingStage& stage);
    // Forgets every pending step and every queued tile (before a saved run is put back).
    void DropStages();
    // The removed tiles whose views are still to be told, oldest first.
    const std::deque<TilePtr>& TilesToDisappear() const { return tilesToDisappear; }
    void SetTilesToDisappear(std::deque<TilePtr> tiles) { tilesToDisappear = std::move(tiles); }

private:
    void CarryOut(const TilePtr& tileData);

    RunContext& run;
    RemovalListener* removalListener = nullptr;
    GridModel* model;
    TileGenerator* generator;
    MatchLogic* matchLogic;
    MatchFinder* matchFinder;
    Shuffler* shuffler;
    SuperElements::SuperElementsHandler* superElementsHandler;
    std::deque<TilePtr> tilesToDisappear;
    Pauses pauses;

    std::function<void()> ViewsStep(std::uint64_t key);
    std::function<void()> FallStep(std::uint64_t key);
    void Track(Platform::Clock::CallbackId id, std::uint64_t key, bool viewsStep, double fallPause);
    // Forgets the step of `key` as it runs; gives its pause before the fall.
    double Ran(std::uint64_t key);
    void CancelStages();
    [[gnu::noinline]] void ForgetDropped();

    // The steps scheduled on the game clock and not run yet (a step leaves as it runs), each known
    // by the clock's id and a key of this handler's that its callback carries.
    Platform::Clock& clock;
    struct TrackedStage {
        Platform::Clock::CallbackId Id;
        std::uint64_t Key;
        bool ViewsStep;
        double FallPause;
    };
    std::vector<TrackedStage> stages;
    std::uint64_t lastKey = 0;
    ScopedSubscription matchesSubscription;
};

// Takes a tile off the run's board through its match handler; with no board logic composed (tests of
// the logic states alone) the tile is only announced, with TileRemoving and TileDataMatch.
void RemoveTile(RunContext& run, const TilePtr& tile);
// The same for a tile a match names (see MatchHandler::Remove(Tile&)); without board logic, held by
// the run's model for the calls when it still holds it.
void RemoveTile(RunContext& run, Tile& tile);
// An owning hold on a tile a match names, for what must outlive its cell: the match handler's
// (MatchHandler::HoldOf), or without board logic the run's model's; empty when none holds it.
TilePtr HoldOf(const RunContext& run, const Tile& tile);

}  // namespace MatchCore
