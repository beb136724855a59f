// The configuration assets as a damaged build would ship them: the general limits, the rules, the
// board shapes, the tile packs and the super element icons read from one text, then a board made with
// the limits and shapes read, checked cell by cell.
#include "FuzzSupport.h"
#include "logic/levels/BoardShapes.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/Level.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/levels/SuperIconsDatabase.h"
#include "logic/levels/TileDatabase.h"
#include "platform/services/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Setup();
    static const std::shared_ptr<const LevelConfig> shipped = LevelConfigParser::Shipped().Config();
    auto json = Platform::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!json) {
        return 0;
    }
    const GeneralConfig limits = GeneralConfig::FromJson(*json);
    const GameRules rules = GameRules::FromJson(*json);
    const BoardShapes shapes = BoardShapes::FromJson(*json);
    TileDatabase::FromJson(*json);
    SuperIconsDatabase::FromJson(*json);
    for (const ClampedInt& range : {limits.Rows, limits.Columns, limits.UniqueTilesAmount, limits.Moves}) {
        if (range.min > range.max) {
            Fuzz::Fail("a range read with its min above its max");
        }
    }

    Settings::Reset();
    Settings::SetGeneralConfig(limits);
    Settings::SetBoardShapes(shapes);
    // A level of the first shape read (else a plain 9 x 9 one), clamped by the limits read.
    LevelConfigEntity level;
    level.Lvl = 1;
    level.Rows = shapes.shapes.empty() ? 9 : shapes.shapes.front().Rows();
    level.Columns = shapes.shapes.empty() ? 9 : shapes.shapes.front().Columns();
    level.GridShape = static_cast<std::int32_t>(size % 3);
    level.TilesAmount = 5;
    level.Moves = 20;
    const Level clamped(std::make_shared<const LevelConfigEntity>(level), shipped.get());
    if (clamped.Rows() < 1 || clamped.Columns() < 1) {
        return 0;  // limits that allow no board: the game refuses such a level too
    }
    Scenario::ScenarioFile scenario;
    scenario.BlastRule = rules.Selection == SelectionType::BlastTap;
    scenario.Seed = 3;
    scenario.Level = level;
    Scenario::ScenarioRunner runner(Fuzz::NullStream(), shipped);
    std::string error;
    if (runner.Build(scenario, &error)) {
        // Shapes may leave any cell empty of tiles, so only where tiles lie is checked.
        const auto faults =
            MatchCore::BoardCheck::AfterMove(*runner.Flow().Model(), 0, rules.Selection, false);
        if (!faults.empty()) {
            Fuzz::Fail("the first board: " + faults.front());
        }
    }
    Settings::Reset();
    return 0;
}
