/*
 * Turns events of the process, of the followed session and of its run into text lines on one
 * stream. A created session is followed through its HubsCreated event, which leads to the run's
 * own events; the objectives are hooked later, on a moves change, once their models exist. The
 * process-wide subscriptions are made once in the constructor, while the session and hub sets are
 * cleared and refilled as runs come.
 */
#include "app/EventLog.h"

#include "app/AnalyticsClient.h"
#include "app/LevelConfigLoader.h"
#include "game/core/Starter.h"
#include "game/presentation/BoardTileView.h"
#include "game/screens/PopupHandler.h"
#include "logic/core/GameInfo.h"
#include "logic/core/ObjectiveModel.h"
#include "logic/core/RefereeModel.h"
#include "logic/core/RunContext.h"
#include "logic/persistence/SaveFile.h"
#include "logic/session/LevelSession.h"

EventLog::EventLog(std::ostream& out) : out(out), lines([this](const std::string& line) { Print(line); }) {
    processSubscriptions.Add(Starter::SessionCreated, this, &EventLog::OnSessionCreated);
    processSubscriptions.Add(Starter::SessionEnding, [this](LevelSession* const& ending) {
        // Only the followed session resets the pointer, so the ending of an older one leaves a
        // newer one followed.
        if (session == ending) {
            session = nullptr;
        }
    });
    processSubscriptions.Add(PopupHandler::Opened, [this](const PopupName& name) {
        Print(std::string("popup ") + ToString(name));
    });
    processSubscriptions.Add(SaveFile::Saved, [this](const std::filesystem::path& file) {
        Print("saved " + file.filename().string());
    });
    processSubscriptions.Add(LevelConfigLoader::DownloadFinished,
                             [this](const bool& ok) { Print(ok ? "download OK" : "download FAILED"); });
    processSubscriptions.Add(AnalyticsClient::Stored,
                             [this](const std::string& name) { Print("analytics " + name); });
    engineListeners.push_back(BoardTileView::Disappeared.AddListener(
        [this](int id, bool flew) { Print((flew ? "fly " : "crush ") + std::to_string(id)); }));
}

EventLog::~EventLog() {
    // Index 0 is the id pushed by the constructor's single AddListener call; the order of pushes
    // matters here.
    BoardTileView::Disappeared.RemoveListener(engineListeners[0]);
}

void EventLog::Print(const std::string& line) {
    out << line << '\n' << std::flush;
}

void EventLog::OnSessionCreated(LevelSession* const& created) {
    // The board's lines first, so each comes when its event is raised, ahead of the board logic.
    lines.Follow(*created);
    // Set before HubsCreated is subscribed, because OnHubsCreated uses the pointer without a null
    // check.
    session = created;
    sessionSubscriptions.Clear();
    hubSubscriptions.Clear();
    sessionSubscriptions.Add(created->HubsCreated, this, &EventLog::OnHubsCreated);
}

void EventLog::OnHubsCreated() {
    // Cleared here as well as for a new session, so HubsCreated raised again for the same one does
    // not double the lines.
    hubSubscriptions.Clear();
    objectivesWatched = false;
    RunContext& run = session->Context();
    hubSubscriptions.Add(run.Events.Win, this, &EventLog::OnWin);
    hubSubscriptions.Add(run.Events.Lose, this, &EventLog::OnLose);
    hubSubscriptions.Add(ChangeEventOf(run.Info.Moves), this, &EventLog::OnMovesChanged);
    hubSubscriptions.Add(ChangeEventOf(run.Info.GameState), this, &EventLog::OnGameStateChanged);
}

void EventLog::WatchObjectives() {
    if (objectivesWatched || !session) {
        return;
    }
    const auto& targets = session->Context().Info.Targets;
    // Leaves objectivesWatched false, so the next moves change tries again.
    if (!targets || !targets->TargetModels) {
        return;
    }
    objectivesWatched = true;
    for (const auto& model : *targets->TargetModels) {
        ObjectiveModel* objective = model.get();
        hubSubscriptions.Add(objective->OnCurrentAmountChanged, [this, objective] {
            Print("objective " + std::to_string(objective->Id) + " " +
                  std::to_string(objective->RemainingAmount()));
        });
    }
}

void EventLog::OnMovesChanged(const int&) {
    // The referee sets the level's moves right after it built the objectives.
    WatchObjectives();
}

void EventLog::OnGameStateChanged(const GameStates& state) {
    Print(std::string("state ") + ToString(state));
}
