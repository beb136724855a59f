// A level link as a player's browser opens it: decoded through the checks of a downloaded row, and
// when it gives a level, that level travels again unchanged and plays out with the board checks
// after every move.
#include "FuzzSupport.h"
#include "logic/levels/LevelConfig.h"
#include "logic/levels/LevelConfigCheck.h"
#include "logic/levels/LevelLink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Setup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SelectionType rule = size % 2 == 0 ? SelectionType::BlastTap : SelectionType::TapOnTiles;
    const GeneralConfig& limits = Settings::GeneralConfig();
    const LevelLink::Decoded decoded = LevelLink::Decode(text, limits, rule);
    if (!decoded.Level) {
        if (decoded.Error.empty()) {
            Fuzz::Fail("a refused link gave no reason");
        }
        return 0;
    }
    const LinkedLevel& linked = *decoded.Level;
    const LevelConfigEntity& row = linked.Row();
    if (row.Rows < limits.Rows.min || row.Rows > limits.Rows.max || row.Columns < limits.Columns.min ||
        row.Columns > limits.Columns.max || linked.Shape.Rows() != row.Rows ||
        linked.Shape.Columns() != row.Columns) {
        Fuzz::Fail("a link gave a board outside the limits or unlike its size");
    }
    if (!LevelConfigCheck::Check(linked.Config, limits, rule).Refusals.empty()) {
        Fuzz::Fail("a link gave a level the configuration check refuses");
    }
    const std::string again =
        LevelLink::Encode(row, linked.Config.Targets.front(), linked.Config.TileDistribution.front(),
                          linked.Shape, linked.Seed);
    const LevelLink::Decoded back = LevelLink::Decode(again, limits, rule);
    if (!back.Level || LevelLink::Encode(back.Level->Row(), back.Level->Config.Targets.front(),
                                         back.Level->Config.TileDistribution.front(), back.Level->Shape,
                                         back.Level->Seed) != again) {
        Fuzz::Fail("a decoded link did not travel again unchanged");
    }

    // Played as the page plays it: its own configuration and shapes in force for the run.
    const BoardShapes shapes = Settings::BoardShapes();
    Settings::SetBoardShapes(linked.Shapes());
    Scenario::ScenarioFile scenario;
    scenario.BlastRule = rule == SelectionType::BlastTap;
    scenario.Seed = linked.Seed.value_or(static_cast<unsigned>(size));
    scenario.Level = row;
    if (!Fuzz::PlayLevel(scenario, 25, std::make_shared<const LevelConfig>(linked.Config))) {
        Fuzz::Fail("a decoded link gave a level that cannot start");
    }
    Settings::SetBoardShapes(shapes);
    return 0;
}
