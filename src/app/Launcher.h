#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "app/LaunchOptions.h"
#include "logic/core/LevelSelector.h"

// Sets the game up from the command line and runs it on a backend: data directory, seed, levels,
// rules, the level to play, the scenes, and in headless runs the event log and the script.
//
// Whoever owns the frame loop drives a run in three steps, with the backend prepared in the engine:
// Prepare; one Engine::RunFrame(dt) per frame until the backend's QuitRequested(); Shutdown, then
// Engine::Shutdown() (so the objects' last saves come after the event log has ended, as they always
// did). A backend with a loop of its own goes through Run.
class Launcher {
public:
    // Prepares everything that comes before the first frame. False, with a line in `error`, when the
    // run cannot start.
    static bool Prepare(const LaunchOptions& options, std::ostream& log, std::string* error);
    // Ends what Prepare set up for the process (the event log, the level chosen to play next).
    static void Shutdown();
    // The level to play next: chosen by the menu, the level map, a guest link, the end panels; the
    // game scene is built with it.
    static LevelSelector& NextLevel();
    // Prepare, then `runLoop` (a backend's own loop: it returns when the run is over, with the exit
    // status), then Shutdown. Returns that status; 2 when the run cannot start (a script that cannot
    // be read, a scene that is not available).
    static int Run(const LaunchOptions& options, const std::function<int()>& runLoop, std::ostream& log);
};
