#pragma once

#include <string>

#include "logic/levels/BoardShapes.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"

// The process-wide holder of the three configuration assets. The first read of any loads them, in
// this order: "Entities/GeneralConfig", "Entities/BoardShapeDatabase", "Entities/GameRules". A
// missing or invalid asset gives an error line and the start values.
class ConfigAssets {
public:
    static const ::GeneralConfig& GeneralConfig();
    static const ::BoardShapes& BoardShapes();
    static const ::GameRules& GameRules();
    // Why the game cannot be played with the loaded GeneralConfig (missing, not JSON, without the
    // four ranges every level is clamped into), naming the asset; empty when it can.
    static std::string RequiredAssetsProblem();

    // Loads the assets unless that has happened (or is under way).
    static void Load();
    // For tests and tools; each loads the assets first if that has not happened yet.
    static void SetGeneralConfig(::GeneralConfig config);
    static void SetBoardShapes(::BoardShapes shapes);
    static void SetGameRules(::GameRules rules);
    // Forgets the assets; the next read loads again.
    static void Reset();
};
