#include "logic/board/MatchHandler.h"

#include "logic/board/GridModel.h"
#include "logic/board/MatchLogic.h"
#include "logic/board/Shuffler.h"
#include "logic/board/TileGenerator.h"
#include "logic/board/super/SuperElementsHandler.h"
#include "logic/core/ArgumentNullError.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"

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
      sequences(run.GameClock()) {
    ArgumentNullError::ThrowIfNull(model, "model");
    ArgumentNullError::ThrowIfNull(generator, "generator");
    ArgumentNullError::ThrowIfNull(matchLogic, "matchLogic");
    ArgumentNullError::ThrowIfNull(matchFinder, "matchFinder");
    ArgumentNullError::ThrowIfNull(superElementsHandler, "superElementsHandler");
    matchesSubscription = ScopedSubscription(run.Events.Matches, this, &MatchHandler::OnMatches);
}

void MatchHandler::OnMatches(const std::vector<Match>& matches) {
    if (matches.empty()) {
        return;
    }
    superElementsHandler->SetSuperCounter(0);
    matchLogic->DoLogic(matches);
    OnAfterMatch();
}

void MatchHandler::Remove(const TilePtr& tile) {
    run.Events.TileRemoving->InvokeShared(tile);
    CarryOut(tile);
    run.Events.TileDataMatch->InvokeShared(tile);
}

void RemoveTile(RunContext& run, const TilePtr& tile) {
    if (MatchHandler* handler = run.Container.Handler) {
        handler->Remove(tile);
        return;
    }
    run.Events.TileRemoving->InvokeShared(tile);
    run.Events.TileDataMatch->InvokeShared(tile);
}

void MatchHandler::CarryOut(const TilePtr& tileData) {
    if (!tileData) {
        return;
    }
    model->SetTile(tileData->Row(), tileData->Column(), nullptr);
    if (run.Info.GridState->Value() == GridStates::Preparing) {
        return;
    }
    run.Info.Score->SetValue(run.Info.Score->Value() + 1);
    superElementsHandler->KillSuper(run, tileData);
    tilesToDisappear.push_back(tileData);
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

void MatchHandler::OnAfterMatchGameStage() {
    const bool explosive = superElementsHandler->SuperCounter() >= 1;
    const double fallPause = explosive ? pauses.ExplosiveFall : pauses.Fall;
    Track(sequences.Schedule(explosive ? pauses.ExplosiveViews : pauses.Views, ViewsStep(fallPause)), true,
          fallPause);
}

std::function<void()> MatchHandler::ViewsStep(double fallPause) {
    return [this, fallPause] {
        KillViews();
        run.Events.AfterMatch->Invoke();
        Track(sequences.Schedule(fallPause, FallStep()), false, 0.0);
    };
}

std::function<void()> MatchHandler::FallStep() {
    return [this] { DoAfterMatchLogic(); };
}

void MatchHandler::Track(Platform::Clock::CallbackId id, bool viewsStep, double fallPause) {
    // The steps that ran are forgotten once a few have gathered (PendingStages skips them).
    if (stages.size() >= 8) {
        std::erase_if(stages, [this](const TrackedStage& stage) { return !sequences.IsPending(stage.Id); });
    }
    stages.push_back(TrackedStage{id, viewsStep, fallPause});
}

std::vector<MatchHandler::PendingStage> MatchHandler::PendingStages() const {
    std::vector<PendingStage> pending;
    for (const TrackedStage& stage : stages) {
        if (auto timing = sequences.TimingOf(stage.Id)) {
            pending.push_back(PendingStage{stage.ViewsStep, stage.FallPause, *timing, stage.Id});
        }
    }
    return pending;
}

void MatchHandler::ResumeStage(const PendingStage& stage) {
    Track(sequences.ScheduleAt(stage.Timing, stage.ViewsStep ? ViewsStep(stage.FallPause) : FallStep()),
          stage.ViewsStep, stage.FallPause);
}

void MatchHandler::DropStages() {
    sequences.CancelAll();
    stages.clear();
    tilesToDisappear.clear();
}

void MatchHandler::KillViews() {
    while (!tilesToDisappear.empty()) {
        TilePtr tile = std::move(tilesToDisappear.front());
        tilesToDisappear.pop_front();
        tile->KillView();
        if (removalListener) {
            removalListener->OnTileRemoved(tile);
        }
    }
}

void MatchHandler::DoAfterMatchLogic() {
    Compress();
    generator->Fill();
    shuffler->CheckShuffle();
    run.Events.TilesPositionUpdate->Invoke();
}

void MatchHandler::Compress() {
    for (int column = 0; column < model->Columns(); ++column) {
        if (model->LowestOpenRow(column) >= 0) {
            model->SettleColumn(column);
        }
    }
}

}  // namespace MatchCore
