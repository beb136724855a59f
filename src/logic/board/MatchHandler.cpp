/*
 * Takes a batch from the Matches event to a refilled board. Removals empty cells at once, but
 * outside Preparing the tiles move to tilesToDisappear, which keeps them alive until KillViews
 * drains it. In Preparing the follow-up runs inside the same call and nothing is queued; otherwise
 * a views step on the game clock schedules a fall step. Each callback finds its record in stages
 * by key, and the destructor cancels what is left because the callbacks capture this.
 */
#include "logic/board/MatchHandler.h"

#include <algorithm>

#include "logic/board/GridModel.h"
#include "logic/board/MatchLogic.h"
#include "logic/board/Shuffler.h"
#include "logic/board/TileGenerator.h"
#include "logic/board/super/SuperElementsHandler.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/util/ArgumentNullError.h"

namespace MatchCore {

MatchHandler::MatchHandler(RunContext& run, GridModel* model, TileGenerator* generator,
                           MatchLogic* matchLogic, MatchFinder* matchFinder, Shuffler* shuffler,
                           SuperElements::SuperElementsHandler* superElementsHandler)
    : run(run),
      model(model),
      generator(generator),
      matchLogic(matchLogic),
      matchFinder(matchFinder),
      shuffler(shuffler),
      superElementsHandler(superElementsHandler),
      clock(run.GameClock()) {
    ArgumentNullError::ThrowIfNull(model, "model");
    ArgumentNullError::ThrowIfNull(generator, "generator");
    ArgumentNullError::ThrowIfNull(matchLogic, "matchLogic");
    ArgumentNullError::ThrowIfNull(matchFinder, "matchFinder");
    ArgumentNullError::ThrowIfNull(superElementsHandler, "superElementsHandler");
    // Made after the checks, so a constructor that throws has never subscribed.
    matchesSubscription = ScopedSubscription(run.Events.Matches, this, &MatchHandler::OnMatches);
}

void MatchHandler::OnMatches(const std::vector<Match>& matches) {
    if (matches.empty()) {
        return;
    }
    // Reset before the logic runs, because OnAfterMatchGameStage reads the counter to choose the
    // pauses; a count left by an earlier batch would lengthen this one's.
    superElementsHandler->SetSuperCounter(0);
    matchLogic->DoLogic(matches);
    OnAfterMatch();
}

void MatchHandler::Remove(const TilePtr& tile) {
    run.Events.TileRemoving->InvokeShared(tile);
    CarryOut(tile);
    run.Events.TileDataMatch->InvokeShared(tile);
}

void MatchHandler::Remove(Tile& tile) {
    const int row = tile.Row();
    const int column = tile.Column();
    // Bounds alone are not enough: the cell may be empty or hold another tile by now, so the tile
    // is compared by identity.
    if (!model->Contains(row, column) || model->Tiles(row, column).get() != &tile) {
        // Taken earlier in this batch (a blast reached it first).
        if (TilePtr held = HoldOf(tile)) {
            Remove(held);
        }
        return;
    }
    run.Events.TileRemoving->InvokeShared(model->Tiles(row, column));
    // The cell's hold moves here, then into the removal queue: no count changes.
    TilePtr held = model->TakeTile(row, column);
    // While the board is made there is no score, blast or queue entry; the local hold ends on
    // return, after TileDataMatch was raised.
    if (run.Info.GridState->Value() == GridStates::Preparing) {
        run.Events.TileDataMatch->InvokeShared(held);
        return;
    }
    run.Info.Score->SetValue(run.Info.Score->Value() + 1);
    if (held->SuperElement()) {
        // Its blast's tiles are queued before it.
        superElementsHandler->KillSuper(run, held);
    }
    tilesToDisappear.push_back(std::move(held));
    // Subscribers get a reference into the deque. It survives further removals they trigger, since
    // adding at the end of a deque does not move its elements.
    run.Events.TileDataMatch->InvokeShared(tilesToDisappear.back());
}

TilePtr MatchHandler::HoldOf(const Tile& tile) const {
    if (TilePtr held = model->HoldOf(tile)) {
        return held;
    }
    // The queue's latest entries are this batch's.
    for (auto it = tilesToDisappear.rbegin(); it != tilesToDisappear.rend(); ++it) {
        if (it->get() == &tile) {
            return *it;
        }
    }
    return nullptr;
}

void RemoveTile(RunContext& run, const TilePtr& tile) {
    if (MatchHandler* handler = run.Container.Handler) {
        handler->Remove(tile);
        return;
    }
    run.Events.TileRemoving->InvokeShared(tile);
    run.Events.TileDataMatch->InvokeShared(tile);
}

void RemoveTile(RunContext& run, Tile& tile) {
    if (MatchHandler* handler = run.Container.Handler) {
        handler->Remove(tile);
        return;
    }
    // Without board logic (the logic states tested alone) a tile the model let go of is still the
    // caller's: announced through a pointer that owns nothing, valid for the calls.
    const TilePtr held = HoldOf(run, tile);
    // The handler is null here, so the other overload goes straight to its two announcements.
    RemoveTile(run, held ? held : TilePtr(TilePtr(), &tile));
}

TilePtr HoldOf(const RunContext& run, const Tile& tile) {
    if (const MatchHandler* handler = run.Container.Handler) {
        return handler->HoldOf(tile);
    }
    return run.Container.Model ? run.Container.Model->HoldOf(tile) : nullptr;
}

void MatchHandler::CarryOut(const TilePtr& tileData) {
    // An empty tile changes nothing here, though Remove still raises both events around this call.
    if (!tileData) {
        return;
    }
    // The cell's hold on the tile goes to the queue (no count changes) when the cell holds it.
    TilePtr held = model->TakeTile(tileData->Row(), tileData->Column());
    if (run.Info.GridState->Value() == GridStates::Preparing) {
        return;
    }
    run.Info.Score->SetValue(run.Info.Score->Value() + 1);
    // Fired before the push below, so tiles removed by the blast are queued ahead of this one.
    superElementsHandler->KillSuper(run, tileData);
    // A tile taken earlier is no longer in its cell, so the caller's pointer is copied into the
    // queue instead.
    if (held == tileData) {
        tilesToDisappear.push_back(std::move(held));
    } else {
        tilesToDisappear.push_back(tileData);
    }
}

void MatchHandler::OnAfterMatch() {
    switch (run.Info.GridState->Value()) {
        case GridStates::Preparing:
            DoAfterMatchLogic();
            break;
        case GridStates::Game:
        case GridStates::Aftergame:
            OnAfterMatchGameStage();
            break;
    }
}

MatchHandler::~MatchHandler() {
    CancelStages();
}

void MatchHandler::OnAfterMatchGameStage() {
    // With the default pauses a plain batch waits 0.0 s, then 0.2 s; one with a counter of 1 or
    // more waits 0.25 s, then 0.4 s, so its columns fall after 0.65 s.
    const bool explosive = superElementsHandler->SuperCounter() >= 1;
    const double fallPause = explosive ? pauses.ExplosiveFall : pauses.Fall;
    // The callback is built before Schedule returns the clock's id, so it carries this key to find
    // its record.
    const std::uint64_t key = ++lastKey;
    Track(clock.Schedule(explosive ? pauses.ExplosiveViews : pauses.Views, ViewsStep(key)), key, true,
          fallPause);
}

std::function<void()> MatchHandler::ViewsStep(std::uint64_t key) {
    // Only the handler and the key are captured: the step fits the callback's own room (no
    // allocation); its pause before the fall is kept with its record.
    return [this, key] {
        // Read first, because Ran erases the record that holds the pause.
        const double fallPause = Ran(key);
        KillViews();
        run.Events.AfterMatch->Invoke();
        const std::uint64_t fallKey = ++lastKey;
        Track(clock.Schedule(fallPause, FallStep(fallKey)), fallKey, false, 0.0);
    };
}

std::function<void()> MatchHandler::FallStep(std::uint64_t key) {
    return [this, key] {
        Ran(key);
        DoAfterMatchLogic();
    };
}

void MatchHandler::Track(Platform::Clock::CallbackId id, std::uint64_t key, bool viewsStep,
                         double fallPause) {
    // Pruning happens only at eight or more records: with eight, three of them dropped by the
    // clock, five stay and the new one makes six. Steps still pending are kept, so the list may
    // grow past eight.
    if (stages.size() >= 8) {
        ForgetDropped();
    }
    stages.push_back(TrackedStage{id, key, viewsStep, fallPause});
}

void MatchHandler::ForgetDropped() {
    // A step leaves the list when it runs; one the clock dropped without running it (a clock reset)
    // is forgotten here, once a few have gathered.
    std::erase_if(stages, [this](const TrackedStage& stage) { return !clock.IsPending(stage.Id); });
}

double MatchHandler::Ran(std::uint64_t key) {
    for (auto it = stages.begin(); it != stages.end(); ++it) {
        if (it->Key == key) {
            // Copied out before erase, which invalidates the iterator.
            const double fallPause = it->FallPause;
            stages.erase(it);
            return fallPause;
        }
    }
    return 0.0;
}

void MatchHandler::CancelStages() {
    for (const TrackedStage& stage : stages) {
        clock.Cancel(stage.Id);
    }
    stages.clear();
}

bool MatchHandler::HasPendingStages() const {
    return std::any_of(stages.begin(), stages.end(),
                       [this](const TrackedStage& stage) { return clock.IsPending(stage.Id); });
}

std::vector<MatchHandler::PendingStage> MatchHandler::PendingStages() const {
    std::vector<PendingStage> pending;
    for (const TrackedStage& stage : stages) {
        // Records the clock has no timing for are left out. The rest keep the order in which they
        // were tracked.
        if (auto timing = clock.TimingOf(stage.Id)) {
            pending.push_back(PendingStage{stage.ViewsStep, stage.FallPause, *timing, stage.Id});
        }
    }
    return pending;
}

// The step gets a fresh key and callback bound to this handler. Its saved FallPause goes into the
// new record, where a resumed views step reads it through Ran.
void MatchHandler::ResumeStage(const PendingStage& stage) {
    const std::uint64_t key = ++lastKey;
    Track(clock.ScheduleAt(stage.Timing, stage.ViewsStep ? ViewsStep(key) : FallStep(key)), key,
          stage.ViewsStep, stage.FallPause);
}

void MatchHandler::DropStages() {
    CancelStages();
    // These tiles are let go without KillView and without a call to the removal listener.
    tilesToDisappear.clear();
}

void MatchHandler::KillViews() {
    // The queue is shared, so when batches overlap the first views step drains the tiles of both.
    // Each tile is popped before its calls and held locally, and emptiness is tested again each
    // round, so tiles queued meanwhile are handled too.
    while (!tilesToDisappear.empty()) {
        TilePtr tile = std::move(tilesToDisappear.front());
        tilesToDisappear.pop_front();
        tile->KillView();
        if (removalListener) {
            removalListener->OnTileRemoved(tile);
        }
    }
}

// The order matters: columns settle before Fill, the shuffle check judges the refilled board, and
// the position update comes last so that listeners see the final places.
void MatchHandler::DoAfterMatchLogic() {
    Compress();
    generator->Fill();
    shuffler->CheckShuffle();
    run.Events.TilesPositionUpdate->Invoke();
}

void MatchHandler::Compress() {
    for (int column = 0; column < model->Columns(); ++column) {
        // A negative row means the column has no open cell to settle, so it is left alone.
        if (model->LowestOpenRow(column) >= 0) {
            model->SettleColumn(column);
        }
    }
}

}  // namespace MatchCore
