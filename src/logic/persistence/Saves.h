#pragma once

#include "logic/persistence/LocalSettings.h"
#include "logic/persistence/Player.h"

// The process-wide holder of the saved progress and sound settings. The first read of either loads
// both, in this order: the progress, the sound settings; a missing or damaged save gives the start
// values.
class Saves {
public:
    static ::Player& Player();
    static ::LocalSettings& LocalSettings();

    // Loads the saves unless that has happened (or is under way).
    static void Load();
    // Forgets the saves; the next read loads again.
    static void Reset();
};
