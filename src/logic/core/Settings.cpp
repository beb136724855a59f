/*
 * Puts the saves and the configuration assets behind one set of accessors, each of which makes
 * sure both are loaded before it passes the call on.
 */
#include "logic/core/Settings.h"

#include <utility>

#include "logic/levels/ConfigAssets.h"
#include "logic/persistence/Saves.h"

std::string Settings::RequiredAssetsProblem() {
    EnsureInitialised();
    return ConfigAssets::RequiredAssetsProblem();
}

// Runs on each access; the saves go first, so they are in place before the assets are read.
void Settings::EnsureInitialised() {
    Saves::Load();
    ConfigAssets::Load();
}

Player& Settings::Player() {
    EnsureInitialised();
    return Saves::Player();
}

LocalSettings& Settings::LocalSettings() {
    EnsureInitialised();
    return Saves::LocalSettings();
}

const GeneralConfig& Settings::GeneralConfig() {
    EnsureInitialised();
    return ConfigAssets::GeneralConfig();
}

const BoardShapes& Settings::BoardShapes() {
    EnsureInitialised();
    return ConfigAssets::BoardShapes();
}

const GameRules& Settings::GameRules() {
    EnsureInitialised();
    return ConfigAssets::GameRules();
}

// Loading first matters: a load that came after the new value was stored would replace it with the
// asset's.
void Settings::SetGeneralConfig(::GeneralConfig config) {
    EnsureInitialised();
    ConfigAssets::SetGeneralConfig(std::move(config));
}

void Settings::SetBoardShapes(::BoardShapes shapes) {
    EnsureInitialised();
    ConfigAssets::SetBoardShapes(std::move(shapes));
}

void Settings::SetGameRules(::GameRules rules) {
    EnsureInitialised();
    ConfigAssets::SetGameRules(std::move(rules));
}

void Settings::Reset() {
    Saves::Reset();
    ConfigAssets::Reset();
}
