#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/LaunchOptions.h"
#include "logic/core/LevelSelector.h"
#include "logic/levels/LevelCatalog.h"

class EventLog;

// Sets the game up from the command line and runs it on a backend: data directory, seed, levels,
// rules, the level to play, the scenes, and in headless runs the event log and the script.
//
// A launcher is one start of the game. It owns what the scenes share (the levels configuration in
// force and the level to play next) and hands it to the scene builders, so it lives until the engine
// has destroyed the scenes.
//
// Whoever owns the frame loop drives a run in three steps, with the backend prepared in the engine:
// Prepare; one Engine::RunFrame(dt) per frame until the backend's QuitRequested(); Shutdown, then
// Engine::Shutdown() (so the objects' last saves come after the event log has ended, as they always
// did). A backend with a loop of its own goes through Run.
class Launcher {
public:
    Launcher();
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Prepares everything that comes before the first frame. False, with a line in `error`, when the
    // run cannot start.
    bool Prepare(const LaunchOptions& options, std::ostream& log, std::string* error);
    // Ends what Prepare set up for the process (the event log, a guest level).
    void Shutdown();
    // The levels configuration in force: the shipped one, then the download's; a guest level's while
    // it is played.
    LevelCatalog& Levels() { return levels; }
    // The level to play next: chosen by the menu, the level map, a guest link, the end panels; the
    // game scene is built with it.
    LevelSelector& NextLevel() { return next; }
    // Prepare, then `runLoop` (a backend's own loop: it returns when the run is over, with the exit
    // status), then Shutdown. Returns that status; 2 when the run cannot start (a script that cannot
    // be read, a scene that is not available).
    int Run(const LaunchOptions& options, const std::function<int()>& runLoop, std::ostream& log);

private:
    LevelCatalog levels;
    LevelSelector next{levels};
    std::unique_ptr<EventLog> eventLog;
};
