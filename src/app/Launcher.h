#pragma once

#include <ostream>

#include "app/LaunchOptions.h"

namespace Engine {
class Backend;
}

// Sets the game up from the command line and runs it on a backend: data directory, seed, levels,
// rules, the level to play, the scenes, and in headless runs the event log and the script.
class Launcher {
public:
    // Returns the process exit status; 2 when a script cannot be read or a scene is not available.
    static int Run(const LaunchOptions& options, Engine::Backend& backend, std::ostream& log);
    // Prepares everything that comes before the first frame (also for tests that drive the frames).
    // False, with a line in `error`, when the run cannot start.
    static bool Prepare(const LaunchOptions& options, std::ostream& log, std::string* error);
    // Ends what Prepare set up for the process (the event log).
    static void Shutdown();
};
