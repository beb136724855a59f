#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "logic/core/GameStates.h"
#include "logic/session/BoardEventLines.h"
#include "platform/services/Events.h"

class LevelSession;

// The launcher's event log in headless runs: the board's event lines of every run of the game
// scene (the scenario runner's set), plus the game's own (state, popup, objective, crush, fly, win,
// lose, saved, scene, download, analytics). It follows every run of the game scene as it starts and
// lives for the whole process.
class EventLog {
public:
    explicit EventLog(std::ostream& out);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void Print(const std::string& line);

private:
    void OnSessionCreated(LevelSession* const& session);
    void OnHubsCreated();
    void WatchObjectives();

    void OnMovesChanged(const int& moves);
    void OnGameStateChanged(const GameStates& state);
    void OnWin() { Print("win"); }
    void OnLose() { Print("lose"); }

    std::ostream& out;
    BoardEventLines lines;
    // Saves, popups, the download, analytics and new runs: process-wide, for the whole life of the log.
    SubscriptionSet processSubscriptions;
    SubscriptionSet sessionSubscriptions;
    SubscriptionSet hubSubscriptions;
    bool objectivesWatched = false;
    // The run followed now, until its scene goes.
    LevelSession* session = nullptr;
    std::vector<unsigned long long> engineListeners;
};
