#pragma once

#include <memory>
#include <string>

// The member types come with the holder, so a reader of Settings can use what it returns.
#include "logic/levels/BoardShapes.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/persistence/LocalSettings.h"
#include "logic/persistence/Player.h"

// What the game reads of the process: the saves (Saves) and the configuration assets (ConfigAssets). The
// first read of any member loads, in this order: the progress, the sound settings, "Entities/GeneralConfig",
// "Entities/BoardShapeDatabase", "Entities/GameRules". A missing or invalid asset gives an error line and the
// start values.
class Settings {
public:
    static ::Player& Player();
    static ::LocalSettings& LocalSettings();
    static const ::GeneralConfig& GeneralConfig();
    static const ::BoardShapes& BoardShapes();
    static const ::GameRules& GameRules();
    // Why the game cannot be played with the loaded GeneralConfig (missing, not JSON, without the
    // four ranges every level is clamped into), naming the asset; empty when it can.
    static std::string RequiredAssetsProblem();

    // For tests and tools; each loads the members first if that has not happened yet.
    static void SetGeneralConfig(::GeneralConfig config);
    static void SetBoardShapes(::BoardShapes shapes);
    static void SetGameRules(::GameRules rules);
    // Forgets everything; the next read loads again.
    static void Reset();

private:
    static void EnsureInitialised();
};
