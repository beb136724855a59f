#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "logic/board/MatchHandler.h"
#include "logic/core/GameInfo.h"
#include "logic/core/RunContext.h"
#include "logic/core/TutorialGate.h"
#include "logic/levels/GameRules.h"
#include "logic/session/Finale.h"
#include "logic/session/FlowHolder.h"
#include "logic/session/SessionSnapshot.h"
#include "logic/session/SessionTileView.h"
#include "platform/services/Clock.h"
#include "platform/services/Events.h"
#include "platform/services/Random.h"

class IReferee;
class Level;
class UniqueReferee;
class RefereeModel;

// One run of one level without the engine: fresh hubs, the board logic of the flow holder, the
// referee's objectives, its win check 1.0 s after each after-match step and its lose check 2.5 s
// after each change of moves, all on the game clock. The game scene's starter, the scenario runner
// and the simulator build every level through it.
//
// Three ways to run one:
// - in the game scene (Standalone false): the scene's tile views and the engine's clock;
// - standalone (tools, tests, the simulator): small views of its own, by which a tap on a cell is
//   taken exactly as a click on a view, and a clock of its own that can jump to the next pending
//   time;
// - isolated (a player's look-ahead beside a running game): standalone, with a game random source
//   of its own, so the game's run does not notice it.
// Every run owns its context (hubs, container, tutorial gate, sound requests, board geometry, level
// and rules; it references the run's clock and game random source) and hands it by reference to
// everything it builds; what drives a run from outside reaches it through Context().
class LevelSession : private MatchCore::MatchHandler::RemovalListener {
public:
    using Outcome = SessionSnapshot::Outcome;

    struct Setup {
        // The board to play instead of a generated one (the scenario runner, tests); its size wins.
        std::shared_ptr<const MatchCore::PresetBoard> Preset;
        // Ids the first new tiles take before any random draw (a scenario's "spawn" list).
        std::vector<int> SpawnQueue;
        // Views and clock of its own; false in the game scene.
        bool Standalone = true;
        // Beside another run: quiet, never reset (implies Standalone).
        bool Isolated = false;
        // The run's game random source, the builder's (the game's in the game scene, the simulator's
        // seeded one); it must outlive the run. None: a source of the run's own.
        RandomSource* Random = nullptr;
        // Where a source of the run's own starts; empty: the source's fixed start.
        std::optional<std::uint32_t> Seed;
        // Whether taps request their sound (false for look-aheads, which must stay silent).
        bool Sounds = true;
    };

    // Pause between two frames of Advance, as the headless backend steps.
    static constexpr double FrameSeconds = 1.0 / 60.0;
    static constexpr double WinCheckDelay = 1.0;
    static constexpr double LoseCheckDelay = 2.5;
    // The finale's pace: the first rocket this long after the win, then one every step.
    static constexpr double FinaleFirstDelay = 0.5;
    static constexpr double FinaleStepSeconds = 0.3;

    // A run of `level` under `rules`; Build refuses a run without a level.
    LevelSession(std::shared_ptr<Level> level, GameRules rules, Setup setup);
    LevelSession(std::shared_ptr<Level> level, GameRules rules);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Raised inside Build right after the fresh hubs are in place, before the board logic subscribes.
    SimpleEvent<> HubsCreated;
    // Raised when the board is in place: at the end of Build, and after every Restore.
    SimpleEvent<> BoardReady;
    // A tap on a plain tile without a group shook its view (the standalone views and the scene's).
    SimpleEvent<TileView*> TileShaken;
    // The finale: raised as each rocket fires (its index in Finale()->Rockets), after the moves and
    // the score took its values; and once when the last has fired or the finale was skipped.
    SimpleEvent<int> FinaleRocketFired;
    SimpleEvent<> FinaleEnded;

    // Rebuilds the hubs and composes the board logic with the first board (grid state Game after).
    void Build();
    bool IsBuilt() const { return flow != nullptr; }
    // Puts a built standalone run back where Build left it, with a first board drawn anew from the
    // game random source as it stands: the same board, values and clock a run built now would have,
    // without composing the board logic again (a simulator plays many runs of one level this way).
    // The rules are stopped: start them again with StartRules. False, with an error line, when
    // refused.
    bool Reset();
    // The referee's start: builds the objectives from the level's targets, then sets the moves (the
    // level's, or `moves`), which also schedules the first lose check.
    void StartRules(std::optional<int> moves = std::nullopt);
    bool RulesStarted() const { return referee != nullptr; }
    IReferee* Rules() const;

    // A tap on the view shown at (row, column), through the click gates (game state, tutorial tile,
    // moves) and the selector, exactly as a touch of that view. False when no view is shown there
    // (and always in the game scene, whose taps come through the touch input).
    bool Tap(int row, int column);
    // Steps the run's own clock in frames of FrameSeconds for about `seconds` (the game scene's run
    // goes with the engine's frames: nothing happens there).
    void Advance(double seconds);
    // The game time at which the next pending callback is due; nothing when none is pending.
    std::optional<double> NextPendingTime() const;
    // One frame of the run's own clock that starts at the next pending time; false when nothing is
    // pending (and in the game scene, whose clock is the engine's).
    bool JumpToNextPending();
    // True when no after-match step is pending: the board is at rest and a tap is taken as a move.
    bool IsAtRest() const;
    // Jumps from pending time to pending time until the board is at rest.
    void Settle();
    // Jumps until nothing of this run is pending (the last checks included), or the run ended.
    void RunOut();

    Outcome Result() const { return outcome; }
    bool IsOver() const { return outcome != Outcome::Playing; }
    int Moves() const { return run.Info.Moves->Value(); }
    int Score() const { return run.Info.Score->Value(); }
    GameStates State() const { return run.Info.GameState->Value(); }
    void SetState(GameStates state);
    const RefereeModel& Objectives() const { return *run.Info.Targets; }
    // The tiles still to collect over all objectives.
    int RemainingTarget() const;
    double Time() const { return clock->Time(); }
    bool BlastRule() const;
    const std::shared_ptr<Level>& PlayedLevel() const { return level; }
    const Setup& Config() const { return setup; }

    // The finale of a win with moves left, drawn when the win was decided; null before the win and
    // after a loss. Its final score is what the win's stars and saves count.
    const FinaleResult* Finale() const { return finale ? &*finale : nullptr; }
    // True from the win until the last rocket fired or the finale was skipped.
    bool FinalePlaying() const;
    // Rockets fired so far.
    int FinaleRocketsFired() const { return static_cast<int>(finaleFired); }
    // Fires every rocket left at once: the moves go to 0 and the score to the final score.
    void SkipFinale();
    // The score the run ends with: the finale's final score after a win, the score otherwise.
    int FinalScore() const { return finale ? finale->FinalScore : Score(); }

    // The run's context: its hubs, container, tutorial gate, level and rules.
    RunContext& Context() { return run; }
    const RunContext& Context() const { return run; }
    MatchCore::FlowHolder& Flow() const { return *flow; }
    MatchCore::GridModel& Model() const { return *flow->Model(); }
    // The live standalone view shown at a cell, or null.
    SessionTileView* ViewAt(int row, int column) const;

    // The board's cell codes (0 ordinary, 1 block, 2 glass), row-major; fixed for the run.
    const std::shared_ptr<const std::vector<int>>& Cells() const;
    // The whole state now.
    SessionSnapshot Snapshot() const;
    // Puts a saved state back; the snapshot must come from a run of the same board cells. Standalone
    // runs only. The two one-shot events Win and Lose are replaced by fresh ones when the snapshot had
    // not raised them: subscribe to them after a restore. False, with an error line, when refused.
    bool Restore(const SessionSnapshot& snapshot);

private:
    struct Check {
        Platform::Clock::CallbackId Id;
        bool Win;
    };

    void Subscribe();
    SessionTileView* SpawnView(const MatchCore::TilePtr& tile);
    // The live standalone view bound to a tile, or null: the view at the tile's slot.
    SessionTileView* ViewOf(const MatchCore::Tile& tile) const;
    void SwitchOffViews();
    void OnTileViewMatch(TileView* const& view);
    void OnTileRemoved(const MatchCore::TilePtr& tile) override;
    void OnAfterMatch();
    void OnMovesChanged(const int& moves);
    void OnTileSpawnAbove(const MatchCore::TilePtr& tile);
    void OnTilesPositionUpdate();
    void ScheduleCheck(bool win, std::optional<Platform::Clock::Timing> at = std::nullopt);
    void CheckWinCondition();
    void CheckLoseCondition();
    void RaiseWin();
    void FireFinaleRocket();
    void EndFinale();
    void RaiseLose();
    std::vector<int> CellCodes() const;

    Setup setup;
    std::shared_ptr<Level> level;
    GameRules rules;
    // Declared before the logic, so the logic's pending callbacks go before the clock.
    std::unique_ptr<Platform::Clock> ownClock;
    Platform::Clock* clock = nullptr;
    // Declared before the logic, which unsubscribes from its hubs when it goes.
    RunContext run;
    RandomSource ownRandom;
    std::unique_ptr<MatchCore::FlowHolder> flow;
    std::unique_ptr<UniqueReferee> referee;
    SessionViewSetup viewSetup;
    // Views switched off, taken again last first; declared before the views, which join it.
    std::vector<SessionTileView*> idleViews;
    std::vector<std::unique_ptr<SessionTileView>> views;
    mutable std::shared_ptr<const std::vector<int>> cellCodes;
    Platform::ScheduleGroup checks;
    std::vector<Check> pendingChecks;
    std::optional<FinaleResult> finale;
    size_t finaleFired = 0;
    bool finaleEnded = false;
    Platform::ScheduleGroup finaleSteps;
    SubscriptionSet subscriptions;
    Outcome outcome = Outcome::Playing;
    bool winRaised = false;
    bool loseRaised = false;
    bool restoring = false;
    bool blastRule = true;
};
