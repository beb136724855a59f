// The levels configuration as a download brings it: parsed and checked, put in force (or refused,
// leaving the shipped one), one of its levels selected and played out with the board checks after
// every move.
#include "FuzzSupport.h"
#include "logic/core/LevelSelector.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigCheck.h"
#include "logic/levels/LevelConfigParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Setup();
    static const std::shared_ptr<const LevelConfig> shipped = LevelConfigParser::Shipped().Config();
    if (!shipped) {
        Fuzz::Fail("the shipped levels configuration is missing");
    }
    LevelCatalog levels(shipped);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!LevelConfigParser::ApplyText(levels, text, "the fuzzer")) {
        if (levels.Config() != shipped) {
            Fuzz::Fail("a refused configuration replaced the one in force");
        }
        return 0;
    }
    const auto config = levels.Config();
    if (!config || config->Levels.empty()) {
        Fuzz::Fail("a configuration without levels was put in force");
    }
    if (config->Levels.size() > LevelConfigCheck::MaxRows ||
        config->Targets.size() > LevelConfigCheck::MaxRows ||
        config->TileDistribution.size() > LevelConfigCheck::MaxRows) {
        Fuzz::Fail("a configuration with more rows than one may hold was put in force");
    }
    const SelectionType rule = size % 2 == 0 ? SelectionType::BlastTap : SelectionType::TapOnTiles;
    // What is in force passed the check: a level names its rows, and its targets can be spawned.
    if (!LevelConfigCheck::Check(*config, Settings::GeneralConfig(), rule).Refusals.empty()) {
        Fuzz::Fail("a configuration the check refuses was put in force");
    }

    // The level a player with this progress would get, found by its id as the lost-level path does.
    const size_t index = (size / 2) % config->Levels.size();
    LevelSelector selector(levels);
    selector.SelectLevelById(config->Levels[index]->Lvl);
    if (!selector.Chosen()) {
        Fuzz::Fail("no level was selected from a configuration with levels");
    }
    Scenario::ScenarioFile scenario;
    scenario.BlastRule = rule == SelectionType::BlastTap;
    scenario.Seed = static_cast<unsigned>(size);
    scenario.Level = selector.Chosen()->Data();
    Fuzz::PlayLevel(scenario, 25, config);
    return 0;
}
