#pragma once

#include <memory>
#include <string>
#include <utility>

#include "logic/levels/LevelConfig.h"

// The levels configuration in force and the address a fresh copy is downloaded from. Whoever composes
// the game owns one (the launcher, the simulator, the scenario runner, the studio, a test) and hands it
// by reference to what reads or replaces it.
class LevelCatalog {
public:
    // Nothing in force; the address is the build's setting.
    LevelCatalog();
    // `config` in force (null: nothing); the address is the build's setting.
    explicit LevelCatalog(std::shared_ptr<const LevelConfig> config);

    // The configuration in force; empty until one was put in force.
    const std::shared_ptr<const LevelConfig>& Config() const { return config; }
    // Puts `value` in force (null: nothing). Levels made from the one before keep their rows.
    void Put(std::shared_ptr<const LevelConfig> value) { config = std::move(value); }
    void Put(LevelConfig value) { config = std::make_shared<const LevelConfig>(std::move(value)); }

    // Where the fresh configuration is downloaded from; empty: nowhere.
    const std::string& Url() const { return url; }
    void SetUrl(std::string value) { url = std::move(value); }

private:
    std::shared_ptr<const LevelConfig> config;
    std::string url;
};
