/*
 * Runs one level as a whole: it builds the board logic through FlowHolder, passes removed tiles to
 * the referee, decides win and lose in delayed checks, plays the finale, and saves or restores the
 * state. Build comes first, and the checks decide nothing until there is a referee, which
 * StartRules makes. A standalone run has its own views and clock, so that taps and time are driven
 * by calls; otherwise it runs on the game's clock. The values and events of the run context link
 * these parts.
 */
#include "logic/session/LevelSession.h"

#include <algorithm>
#include <cmath>

#include "logic/board/EnvironmentCell.h"
#include "logic/board/GridModel.h"
#include "logic/board/MatchHandler.h"
#include "logic/board/NumberGenerator.h"
#include "logic/board/TileFactory.h"
#include "logic/board/TileGenerator.h"
#include "logic/board/super/SuperElementFactory.h"
#include "logic/board/super/SuperElementsHandler.h"
#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/core/TutorialGate.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/rules/UniqueReferee.h"
#include "logic/selection/TapTapSelector.h"
#include "logic/session/SessionTileView.h"
#include "platform/services/Log.h"

namespace {

// Gives the codes PresetBoard uses. The holder test comes first, so a null cell or one that holds
// no tile is 1 whatever its type.
int CellCode(const MatchCore::EnvironmentCell* cell) {
    if (!cell || !cell->IsTileHolder()) {
        return 1;
    }
    return dynamic_cast<const MatchCore::GlassCell*>(cell) ? 2 : 0;
}

// 0 means no super element, the same convention MakeTile follows when it turns the number back
// into an element.
int SuperTypeOf(const MatchCore::Tile& tile) {
    return tile.SuperElement() ? static_cast<int>(SuperElements::KindOf(*tile.SuperElement())) : 0;
}

MatchCore::TilePtr MakeTile(int id, int row, int column, int superType, MatchCore::GridModel* model) {
    auto tile = MatchCore::NewTile(id, row, column);
    if (superType != 0) {
        tile->SetSuperElement(
            SuperElements::MakeSuperElement(static_cast<SuperElements::SuperElementType>(superType), model));
    }
    return tile;
}

}  // namespace

// [SECTION] life cycle

LevelSession::LevelSession(std::shared_ptr<Level> played, GameRules playedRules, Setup given)
    : setup(std::move(given)),
      level(std::move(played)),
      rules(std::move(playedRules)),
      ownClock(setup.Standalone || setup.Isolated ? std::make_unique<Platform::Clock>() : nullptr),
      clock(ownClock ? ownClock.get() : &Platform::GameClock()),
      checks(*clock),
      finaleSteps(*clock) {
    // Later code tests Standalone alone, so Isolated must imply it. The initializer of ownClock
    // tests both flags because it runs before this line.
    if (setup.Isolated) {
        setup.Standalone = true;
    }
    // A random source given in the setup takes the place of the run's own.
    run.UseTime(clock, setup.Random ? setup.Random : &ownRandom);
    run.Level = level;
    run.Rules = &rules;
}

LevelSession::LevelSession(std::shared_ptr<Level> played, GameRules playedRules)
    : LevelSession(std::move(played), std::move(playedRules), Setup()) {}

LevelSession::~LevelSession() {
    // Views leave their tiles' notices before the logic goes.
    SwitchOffViews();
}

// Works once per session: a second call, or one without a level, is logged and changes nothing.
// Listeners are told twice, by HubsCreated before the board logic exists and by BoardReady once
// the board and any views stand.
void LevelSession::Build() {
    if (flow) {
        Log::Error("LevelSession: the run is built already");
        return;
    }
    if (!level) {
        Log::Error("LevelSession: there is no level to build");
        return;
    }
    run.Geometry.Init(Settings::GeneralConfig(), level->Rows(), level->Columns());
    blastRule = rules.Selection == SelectionType::BlastTap;
    viewSetup = SessionViewSetup{blastRule, setup.Sounds, &TileShaken, &idleViews};

    // An isolated run's plain log lines (the generator's "Unique tiles") would repeat the game's own.
    std::optional<ScopedInfoMute> quiet;
    if (setup.Isolated) {
        quiet.emplace();
    }
    // The seed is only for the run's own source; a given one keeps the state its owner left it in.
    if (setup.Seed && !setup.Random) {
        ownRandom.Seed(*setup.Seed);
    }

    run.Container.Session = this;
    // flow is still null here, so a listener can join the events but cannot read the board yet.
    HubsCreated.Invoke();

    flow = std::make_unique<MatchCore::FlowHolder>(run);
    flow->Init(setup.Preset.get());
    // Set after Init, so making the first board reports no removals to this session.
    flow->Handler()->SetRemovalListener(this);
    if (!setup.SpawnQueue.empty()) {
        // Queued after the first board is made, so these ids are kept for later tiles and do not
        // end up in the opening board.
        flow->Generator()->Numbers().QueueIds(setup.SpawnQueue);
    }
    Subscribe();
    if (setup.Standalone) {
        const MatchCore::GridModel& model = *flow->Model();
        for (int row = 0; row < model.Rows(); ++row) {
            for (int column = 0; column < model.Columns(); ++column) {
                if (const auto& tile = model.Tiles(row, column)) {
                    SpawnView(tile);
                }
            }
        }
    }
    BoardReady.Invoke();
}

// Starts the level again on the objects Build made, without building the logic anew. The random
// source is not seeded again, so the new board follows from wherever its sequence stands.
// StartRules has to be called again afterwards, as the referee is dropped.
bool LevelSession::Reset() {
    if (!flow || !setup.Standalone || setup.Isolated || setup.Preset) {
        Log::Error("LevelSession: only a built standalone run of a generated board can be reset");
        return false;
    }
    // While this is set, OnMovesChanged plans no lose check, so writing Moves below cannot start
    // one.
    restoring = true;

    // Nothing of the last run stays pending, selected or shown.
    MatchCore::MatchHandler& handler = *flow->Handler();
    handler.DropStages();
    handler.SetTilesToDisappear({});
    checks.CancelAll();
    pendingChecks.clear();
    // A standalone run always has its own clock, so this does not touch the game's.
    clock->Reset();
    if (auto* selector = dynamic_cast<MatchCore::TapTapSelector*>(flow->Selector())) {
        selector->RestoreSelection(MatchCore::TapTapSelector::NoSelection, {});
    }
    // The views let go of their tiles before the cells are emptied below.
    SwitchOffViews();
    // Without a referee, removed tiles are not counted and neither check can decide anything.
    referee.reset();

    // The values as a new context holds them, then the first board as Build makes it.
    run.Info.GameState->SetValue(GameStates::Preparing);
    run.Info.GridState->SetValue(GridStates::Preparing);
    run.Info.Moves->SetValue(GameInfo::StartMoves);
    run.Info.Score->SetValue(0);
    run.Info.Targets = std::make_shared<RefereeModel>();
    run.Gate.Clear();
    run.Events.Win->Rearm();
    run.Events.Lose->Rearm();
    outcome = Outcome::Playing;
    winRaised = false;
    loseRaised = false;
    finaleSteps.CancelAll();
    finale.reset();
    finaleFired = 0;
    finaleEnded = false;
    flow->SuperHandler()->SetSuperCounter(0);
    flow->BoardShuffler()->ResetCounts();
    MatchCore::GridModel& model = *flow->Model();
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            model.SetTile(row, column, nullptr);
        }
    }
    // Made while the grid state is Preparing, as in Build; the switch to Game follows only when
    // the board is full.
    flow->GenerateWithoutMatches();
    run.Info.GridState->SetValue(GridStates::Game);
    if (!setup.SpawnQueue.empty()) {
        flow->Generator()->Numbers().QueueIds(setup.SpawnQueue);
    }
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            if (const auto& tile = model.Tiles(row, column)) {
                SpawnView(tile);
            }
        }
    }
    restoring = false;
    BoardReady.Invoke();
    return true;
}

void LevelSession::Subscribe() {
    // In the order the scene's referee took them: the objectives, the win check, the lose check.
    subscriptions.Add(run.Events.TileViewMatch, this, &LevelSession::OnTileViewMatch);
    subscriptions.Add(run.Events.AfterMatch, this, &LevelSession::OnAfterMatch);
    subscriptions.Add(ChangeEventOf(run.Info.Moves), this, &LevelSession::OnMovesChanged);
    // Only a standalone run answers spawns and moves with views of its own.
    if (setup.Standalone) {
        subscriptions.Add(run.Events.TileSpawnAbove, this, &LevelSession::OnTileSpawnAbove);
        subscriptions.Add(run.Events.TilesPositionUpdate, this, &LevelSession::OnTilesPositionUpdate);
    }
}

// Gives the run its referee and its moves. A given count goes before the level's: StartRules(5) on
// a level of 20 moves starts with 5. Without either, the present value stays.
void LevelSession::StartRules(std::optional<int> moves) {
    if (!flow) {
        Log::Error("LevelSession: the rules cannot start before the run is built");
        return;
    }
    // Made before Moves is written, so that a lose check planned by that change finds a referee.
    referee = std::make_unique<UniqueReferee>(
        run, level ? level->TargetDistribution() : std::vector<std::int32_t>{});
    const int start = moves.value_or(level ? level->Moves() : run.Info.Moves->Value());
    run.Info.Moves->SetValue(start);
}

void LevelSession::SetState(GameStates state) {
    run.Info.GameState->SetValue(state);
}

IReferee* LevelSession::Rules() const {
    return referee.get();
}

bool LevelSession::BlastRule() const {
    return blastRule;
}

// Also returns 0 when no targets are set up, so 0 alone does not mean that the level is won.
int LevelSession::RemainingTarget() const {
    int remaining = 0;
    if (const auto& targets = run.Info.Targets; targets && targets->TargetModels) {
        for (const auto& objective : *targets->TargetModels) {
            // An overfilled objective must not make up for an open one: amounts of 3 and -2 leave
            // 3, not 1.
            remaining += std::max(0, objective->RemainingAmount());
        }
    }
    return remaining;
}

// [SECTION] the referee's decisions

void LevelSession::OnTileViewMatch(TileView* const& view) {
    if (referee && view) {
        referee->SendOff(view);
    }
}

// The match handler calls this through the removal listener set in Build. Tiles removed before the
// rules start are not counted.
void LevelSession::OnTileRemoved(const MatchCore::TilePtr& tile) {
    if (!referee) {
        return;
    }
    // A standalone view hears none of its tile's notices: it is sent off here, as a scene's view
    // sends itself off when told its tile went.
    if (SessionTileView* view = setup.Standalone ? ViewOf(*tile) : nullptr) {
        referee->SendOff(view);
    }
    // The tile counts by its id whether or not a view was found for it.
    referee->Collect(tile->Id());
}

void LevelSession::OnAfterMatch() {
    ScheduleCheck(true);
}

void LevelSession::OnMovesChanged(const int&) {
    // The finale's count-down after a win decides nothing.
    if (!restoring && !finale) {
        ScheduleCheck(false);
    }
}

// Plans a win or lose check after its usual delay, or at a saved timing when Restore passes one.
// Calls are not merged, so several checks can wait at once.
void LevelSession::ScheduleCheck(bool win, std::optional<Platform::Clock::Timing> at) {
    // Inside this function the name run means this lambda and hides the run context.
    auto run = [this, win] { win ? CheckWinCondition() : CheckLoseCondition(); };
    const Platform::Clock::CallbackId id = at ? checks.ScheduleAt(*at, std::move(run))
                                              : checks.Schedule(win ? WinCheckDelay : LoseCheckDelay, run);
    // Checks that have already run are dropped here, which keeps the list from growing over a long
    // run.
    std::erase_if(pendingChecks, [this](const Check& check) { return !checks.IsPending(check.Id); });
    pendingChecks.push_back(Check{id, win});
}

void LevelSession::CheckWinCondition() {
    if (referee && referee->WinCondition()) {
        RaiseWin();
    }
}

// The win is tested first, so a last move that also meets the target wins: with 0 moves left and
// the objectives done, this raises the win and never reaches the loss.
void LevelSession::CheckLoseCondition() {
    if (!referee) {
        return;
    }
    if (referee->WinCondition()) {
        RaiseWin();
        return;
    }
    if (run.Info.Moves->Value() > 0) {
        return;
    }
    RaiseLose();
}

// Both checks can lead here, and more than once, but only the first win draws a finale. The first
// outcome stands: a win raised after a loss leaves it at Lost and draws none. The finale is set
// before Win is invoked, so listeners can already read it.
void LevelSession::RaiseWin() {
    const bool first = !winRaised && !finale;
    winRaised = true;
    if (outcome == Outcome::Playing) {
        outcome = Outcome::Won;
    }
    if (first && outcome == Outcome::Won && flow) {
        // Drawn now, from the run's random source, so that the win's stars and saves count it.
        MatchCore::NumberGenerator& numbers = flow->Generator()->Numbers();
        finale = PlayFinale(*flow->Model(), run.Info.Moves->Value(), run.Info.Score->Value(),
                            run.GameRandom(), [&numbers] { return numbers.GetRandomId(); });
    }
    run.Events.Win->Invoke();
    // finale is empty here after an earlier loss, or when a Win listener has reset or restored the
    // run; nothing may be started then.
    if (first && finale) {
        // A win with no moves left, or on a board without tiles, still raises FinaleEnded, so
        // those waiting for it need no special case.
        if (finale->Rockets.empty()) {
            EndFinale();
        } else {
            finaleSteps.Schedule(FinaleFirstDelay, [this] { FireFinaleRocket(); });
        }
    }
}

// True from the moment the finale is drawn, so also during the delay before the first rocket.
bool LevelSession::FinalePlaying() const {
    return finale && !finaleEnded;
}

// Each call shows one rocket of the finished plan and schedules the next, so at most one step is
// waiting. The board itself is not changed here; the display follows FinaleRocketFired.
void LevelSession::FireFinaleRocket() {
    if (!finale || finaleFired >= finale->Rockets.size()) {
        return;
    }
    // Counted before any listener hears of the rocket, so the index cannot be used twice.
    const size_t index = finaleFired++;
    const FinaleRocket& rocket = finale->Rockets[index];
    run.Info.Moves->SetValue(rocket.MovesAfter);
    run.Info.Score->SetValue(rocket.ScoreAfter);
    FinaleRocketFired.Invoke(static_cast<int>(index));
    // The counter is read again because a listener of FinaleRocketFired may have called
    // SkipFinale. It then equals the number of rockets, and EndFinale returns at once as the
    // finale has ended.
    if (finaleFired < finale->Rockets.size()) {
        finaleSteps.Schedule(FinaleStepSeconds, [this] { FireFinaleRocket(); });
    } else {
        EndFinale();
    }
}

// Ends on the values the last rocket would leave, 0 moves and FinalScore, without raising
// FinaleRocketFired for the rockets passed over.
void LevelSession::SkipFinale() {
    if (!FinalePlaying()) {
        return;
    }
    finaleSteps.CancelAll();
    finaleFired = finale->Rockets.size();
    run.Info.Moves->SetValue(0);
    run.Info.Score->SetValue(finale->FinalScore);
    EndFinale();
}

// The flag is set before the event, so FinaleEnded comes once per finale even if a listener calls
// SkipFinale.
void LevelSession::EndFinale() {
    if (finaleEnded) {
        return;
    }
    finaleEnded = true;
    FinaleEnded.Invoke();
}

void LevelSession::RaiseLose() {
    loseRaised = true;
    // An outcome already decided is not overwritten.
    if (outcome == Outcome::Playing) {
        outcome = Outcome::Lost;
    }
    run.Events.Lose->Invoke();
}

// [SECTION] views and taps

SessionTileView* LevelSession::SpawnView(const MatchCore::TilePtr& tile) {
    // Reuse a switched-off view, as the game's pool does.
    SessionTileView* view = nullptr;
    if (!idleViews.empty()) {
        view = idleViews.back();
        idleViews.pop_back();
    } else {
        // The number given is the view's own index, as the size is read before the view is added:
        // the first gets 0. ViewOf looks views up by that slot, so entries must not be erased or
        // reordered.
        views.push_back(std::make_unique<SessionTileView>(run, viewSetup, static_cast<int>(views.size())));
        view = views.back().get();
    }
    view->Spawn(tile);
    return view;
}

void LevelSession::SwitchOffViews() {
    for (auto& view : views) {
        // Idle views are passed over, so none is switched off twice.
        if (view->IsAlive()) {
            view->SwitchOff();
        }
    }
}

void LevelSession::OnTileSpawnAbove(const MatchCore::TilePtr& tile) {
    SpawnView(tile);
}

void LevelSession::OnTilesPositionUpdate() {
    for (auto& view : views) {
        if (view->IsAlive()) {
            view->MoveToCell();
        }
    }
}

// The slot is only a hint, because views are reused: the view found there must be alive and still
// show this very tile, otherwise the answer is null.
SessionTileView* LevelSession::ViewOf(const MatchCore::Tile& tile) const {
    const int slot = tile.ViewSlot();
    if (slot < 0 || static_cast<size_t>(slot) >= views.size()) {
        return nullptr;
    }
    SessionTileView* view = views[static_cast<size_t>(slot)].get();
    return view->IsAlive() && view->TileData().get() == &tile ? view : nullptr;
}

// Goes by the cell a view shows, not by the model, so a tap reaches what is seen. If two live
// views show the same cell, the earlier one in views is taken.
SessionTileView* LevelSession::ViewAt(int row, int column) const {
    for (const auto& view : views) {
        if (view->IsAlive() && view->ShownRow() == row && view->ShownColumn() == column) {
            return view.get();
        }
    }
    return nullptr;
}

// True means that a view was clicked, not that the click selected or matched anything.
bool LevelSession::Tap(int row, int column) {
    if (!flow || !setup.Standalone) {
        return false;
    }
    SessionTileView* view = ViewAt(row, column);
    if (!view) {
        return false;
    }
    view->Click();
    return true;
}

// [SECTION] time

void LevelSession::Advance(double seconds) {
    // The game's clock is not this session's to move.
    if (!ownClock) {
        return;
    }
    // Time passes in whole frames, rounded to the nearest: 2.4 frames' worth runs 2, 2.6 runs 3,
    // and less than half a frame runs none.
    const auto frames = static_cast<long>(std::llround(seconds / FrameSeconds));
    for (long i = 0; i < frames; ++i) {
        clock->BeginFrame(FrameSeconds);
    }
}

std::optional<double> LevelSession::NextPendingTime() const {
    return clock->NextDue();
}

// Returns false when nothing is due and also when the clock is not the run's own. That ends the
// loops of Settle and RunOut, which would otherwise spin.
bool LevelSession::JumpToNextPending() {
    const std::optional<double> due = clock->NextDue();
    if (!due || !ownClock) {
        return false;
    }
    clock->AdvanceTo(*due);
    return true;
}

// Only the handler's stages count. Waiting checks and finale steps do not, so a run at rest may
// still have a win or lose decision ahead. A run not yet built is at rest.
bool LevelSession::IsAtRest() const {
    return !flow || !flow->Handler()->HasPendingStages();
}

void LevelSession::Settle() {
    while (!IsAtRest() && JumpToNextPending()) {
    }
}

// Also stops when nothing is waiting any more, so a run that needs another tap returns without
// being over.
void LevelSession::RunOut() {
    while (!IsOver() && JumpToNextPending()) {
    }
}

// [SECTION] snapshot and restore

std::vector<int> LevelSession::CellCodes() const {
    const MatchCore::GridModel& model = *flow->Model();
    std::vector<int> codes;
    codes.reserve(static_cast<size_t>(model.Rows() * model.Columns()));
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            codes.push_back(CellCode(model.Environments(row, column)));
        }
    }
    return codes;
}

const std::shared_ptr<const std::vector<int>>& LevelSession::Cells() const {
    // Made on first use and then shared by the snapshots, which spares a copy for each. This
    // relies on the cells staying the same for the whole life of the session; before Build the
    // result is null.
    if (!cellCodes && flow) {
        cellCodes = std::make_shared<const std::vector<int>>(CellCodes());
    }
    return cellCodes;
}

// Copies the state without changing the run. Before Build it returns an empty snapshot, which
// Restore refuses for its missing cells.
SessionSnapshot LevelSession::Snapshot() const {
    SessionSnapshot snapshot;
    if (!flow) {
        return snapshot;
    }
    const MatchCore::GridModel& model = *flow->Model();
    snapshot.Rows = model.Rows();
    snapshot.Columns = model.Columns();
    snapshot.Cells = Cells();
    snapshot.Tiles.resize(static_cast<size_t>(model.Rows() * model.Columns()));
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            if (const auto& tile = model.Tiles(row, column)) {
                // Cells are numbered row by row: with 8 columns, row 2 and column 3 give index 19.
                // Restore uses the same formula.
                snapshot.Tiles[static_cast<size_t>(row * model.Columns() + column)] = {tile->Id(),
                                                                                       SuperTypeOf(*tile)};
            }
        }
    }

    // Removed tiles waiting for their views, each once, with the queue naming them.
    const MatchCore::MatchHandler& handler = *flow->Handler();
    std::vector<const MatchCore::Tile*> loose;
    auto looseIndex = [&loose](const MatchCore::Tile* tile) {
        const auto it = std::find(loose.begin(), loose.end(), tile);
        return it == loose.end() ? -1 : static_cast<int>(it - loose.begin());
    };
    // Tiles are told apart by address, not by id. A queue of A, B, A gives two Loose entries and
    // the indexes 0, 1, 0.
    for (const auto& tile : handler.TilesToDisappear()) {
        int index = looseIndex(tile.get());
        if (index < 0) {
            index = static_cast<int>(loose.size());
            loose.push_back(tile.get());
            snapshot.Loose.push_back({tile->Id(), tile->Row(), tile->Column(), SuperTypeOf(*tile)});
        }
        snapshot.Queue.push_back(index);
    }

    if (const auto* selector = dynamic_cast<const MatchCore::TapTapSelector*>(flow->Selector())) {
        snapshot.SelectedId = selector->SelectedId();
        for (const TileView* view : selector->SelectedTiles()) {
            const auto& tile = view ? view->TileData() : nullptr;
            if (!tile) {
                continue;
            }
            // The cell must hold this very tile, as another may have taken its place. A tile on
            // the board is saved by cell index, a removed one by its Loose index, and one that is
            // neither is left out.
            if (model.Contains(tile->Row(), tile->Column()) &&
                model.Tiles(tile->Row(), tile->Column()) == tile) {
                snapshot.Selection.push_back({false, tile->Row() * model.Columns() + tile->Column()});
            } else if (const int index = looseIndex(tile.get()); index >= 0) {
                snapshot.Selection.push_back({true, index});
            }
        }
    }

    // Everything on the clock that belongs to the run, in scheduling order.
    std::vector<std::pair<Platform::Clock::CallbackId, SessionSnapshot::Pending>> waiting;
    for (const auto& stage : handler.PendingStages()) {
        waiting.push_back({stage.Order,
                           {stage.ViewsStep ? SessionSnapshot::Pending::Kind::ViewsStep
                                            : SessionSnapshot::Pending::Kind::FallStep,
                            stage.FallPause, stage.Timing}});
    }
    for (const Check& check : pendingChecks) {
        // A check that has already run has no timing and is skipped; the list may still name it,
        // since it is pruned only when another check is planned.
        if (auto timing = checks.TimingOf(check.Id)) {
            waiting.push_back({check.Id,
                               {check.Win ? SessionSnapshot::Pending::Kind::WinCheck
                                          : SessionSnapshot::Pending::Kind::LoseCheck,
                                0.0, *timing}});
        }
    }
    // Stages and checks come from two lists, and their order numbers merge them: a check with 10
    // goes between stages with 9 and 12.
    std::sort(waiting.begin(), waiting.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : waiting) {
        snapshot.Waiting.push_back(entry.second);
    }

    snapshot.RulesStarted = referee != nullptr;
    if (referee && run.Info.Targets && run.Info.Targets->TargetModels) {
        // Saved by position alone, so Restore depends on the objectives having the same order.
        for (const auto& objective : *run.Info.Targets->TargetModels) {
            snapshot.ObjectiveAmounts.push_back(objective->CurrentAmount());
        }
    }
    snapshot.WinRaised = winRaised;
    snapshot.LoseRaised = loseRaised;
    snapshot.Result = outcome;
    snapshot.Moves = run.Info.Moves->Value();
    snapshot.Score = run.Info.Score->Value();
    snapshot.State = run.Info.GameState->Value();
    snapshot.Grid = run.Info.GridState->Value();
    snapshot.SuperCounter = flow->SuperHandler()->SuperCounter();
    snapshot.SpawnQueue = flow->Generator()->Numbers().QueuedIdsLeft();
    snapshot.RandomState = run.GameRandom().SaveState();
    snapshot.Time = clock->Time();
    snapshot.DeltaTime = clock->DeltaTime();
    snapshot.Frame = clock->FrameCount();
    return snapshot;
}

// Everything that can refuse the snapshot is tested before the first change, so a false result
// leaves the run as it was. After that come the board and its views, the values and end events,
// the random state, and last the clock with its waiting steps.
bool LevelSession::Restore(const SessionSnapshot& snapshot) {
    if (!flow || !setup.Standalone) {
        Log::Error("LevelSession: only a built run with views of its own can be restored");
        return false;
    }
    MatchCore::GridModel& model = *flow->Model();
    // Cells are compared by content, so a snapshot from another session with the same board layout
    // is accepted. The null test must stay ahead of the comparison that reads them.
    if (snapshot.Rows != model.Rows() || snapshot.Columns != model.Columns() || !snapshot.Cells ||
        *snapshot.Cells != *Cells() ||
        snapshot.Tiles.size() != static_cast<size_t>(model.Rows() * model.Columns())) {
        Log::Error("LevelSession: the saved run is of another board; nothing was restored");
        return false;
    }
    // Stays set until the saved checks are planned again, so writing Moves adds no lose check of
    // its own to them.
    restoring = true;

    // Nothing of the present run stays pending or shown.
    MatchCore::MatchHandler& handler = *flow->Handler();
    handler.DropStages();
    checks.CancelAll();
    pendingChecks.clear();
    if (auto* selector = dynamic_cast<MatchCore::TapTapSelector*>(flow->Selector())) {
        selector->RestoreSelection(MatchCore::TapTapSelector::NoSelection, {});
    }
    // The tiles on the board are taken again, with their views, instead of being made anew: binding
    // a view to a tile is most of what a restore would cost. Every other view goes. The board hands
    // its hold on each taken tile over (no count changes).
    std::vector<SessionTileView*> reusable;
    std::vector<MatchCore::TilePtr> taken;
    for (auto& view : views) {
        if (!view->IsAlive()) {
            continue;
        }
        const auto& tile = view->TileData();
        if (tile && model.Contains(tile->Row(), tile->Column()) &&
            model.Tiles(tile->Row(), tile->Column()) == tile) {
            // Both lists grow together and are later emptied from the back together, which keeps
            // each view paired with its tile.
            reusable.push_back(view.get());
            taken.push_back(model.TakeTile(tile->Row(), tile->Column()));
        } else {
            view->SwitchOff();
        }
    }
    // The cells of taken tiles are empty by now; this clears those whose tile had no live view.
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            model.SetTile(row, column, nullptr);
        }
    }

    // The board and the removed tiles, each with its view.
    std::vector<SessionTileView*> boardViews(snapshot.Tiles.size(), nullptr);
    for (int row = 0; row < model.Rows(); ++row) {
        for (int column = 0; column < model.Columns(); ++column) {
            const size_t index = static_cast<size_t>(row * model.Columns() + column);
            const SessionSnapshot::TileState& cell = snapshot.Tiles[index];
            if (cell.Id < 0 || !model.IsTileHolder(row, column)) {
                model.SetTile(row, column, nullptr);
                continue;
            }
            // Reached when the snapshot has more tiles than were taken from the board; the rest
            // get new tiles and views.
            if (reusable.empty()) {
                model.SetTile(row, column, MakeTile(cell.Id, row, column, cell.SuperType, &model));
                boardViews[index] = SpawnView(model.Tiles(row, column));
                continue;
            }
            // Any taken pair will do for any cell, because the id, the cell and the kind of super
            // element are all overwritten below.
            SessionTileView* view = reusable.back();
            reusable.pop_back();
            MatchCore::TilePtr tile = std::move(taken.back());
            taken.pop_back();
            tile->SetId(cell.Id);
            tile->ChangeCell(row, column);
            // A new super element is made only where the kind differs; type 0 removes the one the
            // tile had.
            if (SuperTypeOf(*tile) != cell.SuperType) {
                tile->SetSuperElement(
                    cell.SuperType == 0
                        ? nullptr
                        : SuperElements::MakeSuperElement(
                              static_cast<SuperElements::SuperElementType>(cell.SuperType), &model));
            }
            model.SetTile(row, column, std::move(tile));
            // A reused view still shows the mark and place of its former state. Selected views are
            // marked again further down.
            view->Highlight(false);
            view->MoveToCell();
            boardViews[index] = view;
        }
    }
    // Pairs are left over when the snapshot has fewer tiles: with 60 taken and 58 saved, two views
    // go off. taken still holds their tiles at this point.
    for (SessionTileView* view : reusable) {
        view->SwitchOff();
    }
    std::vector<MatchCore::TilePtr> loose;
    std::vector<SessionTileView*> looseViews;
    for (const auto& removed : snapshot.Loose) {
        loose.push_back(MakeTile(removed.Id, removed.Row, removed.Column, removed.SuperType, &model));
        looseViews.push_back(SpawnView(loose.back()));
    }
    std::deque<MatchCore::TilePtr> queue;
    // Repeated indexes give the same tile again, so 0, 1, 0 queues the first one twice, as it was
    // saved. An index outside the list is skipped.
    for (const int index : snapshot.Queue) {
        if (index >= 0 && static_cast<size_t>(index) < loose.size()) {
            queue.push_back(loose[static_cast<size_t>(index)]);
        }
    }
    handler.SetTilesToDisappear(std::move(queue));
    if (auto* selector = dynamic_cast<MatchCore::TapTapSelector*>(flow->Selector())) {
        std::vector<TileView*> selected;
        for (const auto& entry : snapshot.Selection) {
            // Each pool is indexed as Snapshot numbered it, by cell or by Loose entry. boardViews
            // has null for cells without a tile, hence the last test below.
            const auto& pool = entry.Loose ? looseViews : boardViews;
            if (entry.Index >= 0 && static_cast<size_t>(entry.Index) < pool.size() &&
                pool[static_cast<size_t>(entry.Index)]) {
                pool[static_cast<size_t>(entry.Index)]->Highlight(true);
                selected.push_back(pool[static_cast<size_t>(entry.Index)]);
            }
        }
        selector->RestoreSelection(snapshot.SelectedId, selected);
    }

    // Values, objectives and the one-shot end events.
    run.Info.GridState->SetValue(snapshot.Grid);
    run.Info.GameState->SetValue(snapshot.State);
    run.Info.Moves->SetValue(snapshot.Moves);
    run.Info.Score->SetValue(snapshot.Score);
    // A referee already at work is kept, and only its objectives' amounts are overwritten.
    if (snapshot.RulesStarted && !referee) {
        referee = std::make_unique<UniqueReferee>(
            run, level ? level->TargetDistribution() : std::vector<std::int32_t>{});
    }
    if (referee && run.Info.Targets && run.Info.Targets->TargetModels) {
        const auto& objectives = *run.Info.Targets->TargetModels;
        for (size_t i = 0; i < objectives.size() && i < snapshot.ObjectiveAmounts.size(); ++i) {
            objectives[i]->SetCurrentAmount(snapshot.ObjectiveAmounts[i]);
        }
    }
    // Brings a one-shot event to its saved state. One that should have been raised is invoked,
    // which its listeners hear; one raised since is replaced by a fresh event without the old
    // one's listeners. If both states agree, the event is left alone.
    auto restoreOnce = [](std::shared_ptr<OnceEvent>& event, bool raised) {
        if (raised && !event->WasInvoked()) {
            event->Invoke();
        } else if (!raised && event->WasInvoked()) {
            event = std::make_shared<OnceEvent>();
        }
    };
    // The finale is not part of a snapshot: a restored run has none (a look-ahead's win drew one).
    finaleSteps.CancelAll();
    finale.reset();
    finaleFired = 0;
    finaleEnded = false;
    restoreOnce(run.Events.Win, snapshot.WinRaised);
    restoreOnce(run.Events.Lose, snapshot.LoseRaised);
    // Written after the events, so the saved values stand whatever a listener did when they were
    // invoked.
    winRaised = snapshot.WinRaised;
    loseRaised = snapshot.LoseRaised;
    outcome = snapshot.Result;

    flow->SuperHandler()->SetSuperCounter(snapshot.SuperCounter);
    flow->Generator()->Numbers().QueueIds(snapshot.SpawnQueue);
    // Put back after the tiles and the referee are made, so that a draw on the way cannot shift
    // the saved sequence.
    run.GameRandom().RestoreState(snapshot.RandomState);

    // The clock as it was, with the run's pending steps and checks in their old order.
    clock->SetNow(snapshot.Time, snapshot.Frame, snapshot.DeltaTime);
    // The list was sorted when it was saved, so scheduling it from front to back keeps the order
    // between steps due at the same time.
    for (const auto& waiting : snapshot.Waiting) {
        switch (waiting.What) {
            case SessionSnapshot::Pending::Kind::ViewsStep:
            case SessionSnapshot::Pending::Kind::FallStep:
                handler.ResumeStage({waiting.What == SessionSnapshot::Pending::Kind::ViewsStep,
                                     waiting.FallPause, waiting.Timing, 0});
                break;
            case SessionSnapshot::Pending::Kind::WinCheck:
            case SessionSnapshot::Pending::Kind::LoseCheck:
                // The saved timing is used instead of a new delay, so a check that was nearly due
                // does not wait its full time again.
                ScheduleCheck(waiting.What == SessionSnapshot::Pending::Kind::WinCheck, waiting.Timing);
                break;
        }
    }
    restoring = false;
    BoardReady.Invoke();
    return true;
}
