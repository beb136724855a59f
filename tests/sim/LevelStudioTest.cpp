// The level studio's checks, export and measurement: a wrong value is refused by its field, an
// exported level goes into a configuration and its shape database unchanged, and a level measured a
// chunk at a time gives tumbletap-sim's own row for the same seed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DesignedCurve.h"
#include "LevelStudio.h"
#include "SimOptions.h"
#include "Simulator.h"
#include "logic/core/Settings.h"
#include "logic/levels/DistributionHelper.h"
#include "logic/levels/LevelConfigReader.h"
#include "platform/services/FileStore.h"
#include "platform/services/Json.h"
#include "platform/services/Resources.h"
#include "support/LevelTestSupport.h"

namespace {

using Platform::Json::Value;

// A level of 7 x 8 cells (no shape of that size is shipped), blocks in the corners, a glass cross.
Value PaintedLevel() {
    // The corners give 4 cells of 1. Row 3 has 8 cells and column 3 has 7, sharing one, so the
    // cross is 14 cells of 2, and the other 38 of the 56 are 0.
    Value grid = Value::array();
    for (int r = 0; r < 7; ++r) {
        Value line = Value::array();
        for (int c = 0; c < 8; ++c) {
            const bool corner = (r == 0 || r == 6) && (c == 0 || c == 7);
            line.push_back(corner ? 1 : (r == 3 || c == 3 ? 2 : 0));
        }
        grid.push_back(line);
    }
    // The row finds its target and its spawn weights by the name "Mine", so the three must change
    // together. Both tiles asked for, Tile01 and Tile03, have a weight above 0, and only the first
    // four tiles have weights, to agree with TilesAmount. The cases below each break one of these
    // agreements or limits.
    return Value{{"Levels", Value::array({Value{{"Lvl", 900},
                                                {"Pack", "Food"},
                                                {"Rows", 7},
                                                {"Columns", 8},
                                                {"GridShape", 1},
                                                {"TilesAmount", 4},
                                                {"Moves", 18},
                                                {"TargetType", "Mine"},
                                                {"SpawnDistribution", "Mine"},
                                                {"StarScores", {40, 60, 90}}}})},
                 {"Targets", Value::array({Value{{"Name", "Mine"},
                                                 {"Tile01", 12},
                                                 {"Tile02", 0},
                                                 {"Tile03", 12},
                                                 {"Tile04", 0},
                                                 {"Tile05", 0},
                                                 {"Tile06", 0}}})},
                 {"TileDistribution", Value::array({Value{{"Name", "Mine"},
                                                          {"Tile01", 10},
                                                          {"Tile02", 10},
                                                          {"Tile03", 12},
                                                          {"Tile04", 8},
                                                          {"Tile05", 0},
                                                          {"Tile06", 0}}})},
                 {"Shape", grid}};
}

// GoogleTest builds a new fixture for each test, so each one starts with its own game and its own
// directory.
class LevelStudioTest : public ::testing::Test {
protected:
    // The limits, selection rule and board shapes are read from Settings at each call, so a test
    // that replaces the board shapes changes what the next Check sees.
    Sim::Studio::Checked Check(const std::string& text, std::optional<std::uint32_t> seed = std::nullopt) {
        return Sim::Studio::Check(text, Settings::GeneralConfig(), Settings::GameRules().Selection,
                                  Settings::BoardShapes(), seed);
    }
    // Writes the value out as text first, so a level built in code takes the same way through
    // parsing as typed text. It takes no seed; a test that needs one calls the text form.
    Sim::Studio::Checked Check(const Value& json) { return Check(Platform::Json::Write(json)); }

    TestSupport::IsolatedGame game;
    TestSupport::TempDirectory dir;
};

// A failed load is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then goes on with an empty text and has to check what it parses from it.
std::string Read(const std::string& asset) {
    std::string error;
    auto text = Platform::Resources::LoadText(asset, &error);
    EXPECT_TRUE(text) << error;
    return text.value_or("");
}

using TestSupport::WithoutSpeed;

}  // namespace

// Each case spoils one value of a good level and names the field its message stands beside, and
// whether the level is refused (it cannot be played) or only warned of.
TEST_F(LevelStudioTest, AWrongValueIsRefusedBesideItsField) {
    // The unspoiled level must pass first, otherwise a refusal below could come from the painted
    // level and not from the spoiled value. The message after the assertion is evaluated only when
    // it fails, so Problems may be empty here.
    ASSERT_TRUE(Check(PaintedLevel()).Level) << Check(PaintedLevel()).Problems.front().Message;
    struct Case {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing; each one changes
        // the level handed to it in place.
        void (*Spoil)(Value& level);
        const char* Field;
        bool Refused;
        // Only a part of the message, so the rest of its wording can change without touching the
        // table.
        const char* Words;
    } cases[] = {
        {"no moves", [](Value& l) { l["Levels"][0]["Moves"] = 0; }, "Moves", true, "the moves must be"},
        {"too many moves", [](Value& l) { l["Levels"][0]["Moves"] = 200; }, "Moves", true, "not 200"},
        {"too many rows", [](Value& l) { l["Levels"][0]["Rows"] = 11; }, "Rows", true, "the rows must be"},
        {"seven tile ids", [](Value& l) { l["Levels"][0]["TilesAmount"] = 7; }, "TilesAmount", true,
         "tile ids"},
        {"level id 0", [](Value& l) { l["Levels"][0]["Lvl"] = 0; }, "Lvl", true, "1 or more"},
        {"stars out of order",
         [](Value& l) {
             // The second score is below the first, while the thresholds have to rise.
             l["Levels"][0]["StarScores"] = {50, 40, 90};
         },
         "StarScores", true, "star scores"},
        {"an objective never spawned", [](Value& l) { l["TileDistribution"][0]["Tile01"] = 0; }, "Spawn",
         true, "never produce"},
        {"a negative weight", [](Value& l) { l["TileDistribution"][0]["Tile04"] = -1; }, "Spawn", true,
         "negative weight"},
        {"a shape of another size", [](Value& l) { l["Shape"].erase(l["Shape"].size() - 1); }, "Shape", true,
         "the shape has 6 x 8 cells"},
        {"an unknown cell", [](Value& l) { l["Shape"][2][2] = 3; }, "Shape", true, "cell (2, 2) is 3"},
        {"a checkerboard of blocks",
         [](Value& l) {
             // Cells that touch by a side differ by one in r + c, so one of each pair is a block.
             // The 28 open cells are left without a single open neighbour.
             for (size_t r = 0; r < 7; ++r) {
                 for (size_t c = 0; c < 8; ++c) {
                     l["Shape"][r][c] = (r + c) % 2;
                 }
             }
         },
         "Shape", true, "pairs of neighbouring cells"},
        {"no moves field", [](Value& l) { l["Levels"][0].erase("Moves"); }, "", true, "Moves"},
        {"two levels", [](Value& l) { l["Levels"].push_back(l["Levels"][0]); }, "", true, "holds 2 levels"},
        {"an unknown pack", [](Value& l) { l["Levels"][0]["Pack"] = "Moon"; }, "Pack", false, "random pack"},
        {"more tiles than moves collect",
         [](Value& l) {
             // The targets now ask for 300 + 12 = 312 tiles in 5 moves. This only warns, so the
             // level and its link must still come back.
             l["Levels"][0]["Moves"] = 5;
             l["Targets"][0]["Tile01"] = 300;
         },
         "Moves", false, "more than its 5 moves"},
    };
    for (const Case& c : cases) {
        // A fresh level for each case, so that one spoiled value does not carry over into the
        // next.
        Value level = PaintedLevel();
        c.Spoil(level);
        const auto checked = Check(level);
        // Has to stop the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(checked.Problems.empty()) << c.Name;
        const auto& problem = checked.Problems.front();
        EXPECT_EQ(problem.Field, c.Field) << c.Name << ": " << problem.Message;
        EXPECT_EQ(problem.Refused, c.Refused) << c.Name;
        EXPECT_NE(problem.Message.find(c.Words), std::string::npos) << c.Name << ": " << problem.Message;
        // A refusal leaves neither a level nor a link, while a warning leaves both beside its
        // problem.
        EXPECT_EQ(checked.Level.has_value(), !c.Refused) << c.Name;
        EXPECT_EQ(checked.Link.empty(), c.Refused) << c.Name;
    }
    // Texts that hold no level at all, the last one byte over the size limit. There is no field to
    // stand beside, so each gives exactly one problem with an empty field name.
    for (const std::string& bad :
         {std::string("not json"), std::string("[]"), std::string(Sim::Studio::MaxTextBytes + 1, ' ')}) {
        const auto checked = Check(bad);
        EXPECT_FALSE(checked.Level);
        ASSERT_EQ(checked.Problems.size(), 1u);
        EXPECT_EQ(checked.Problems.front().Field, "");
    }
}

// Exported, the level reads back as itself; its rows appended to the shipped configuration and its
// shapes to the shipped database make the same level, whether its shape is new, of a size the
// database lacks, one the database has, or the full board.
TEST_F(LevelStudioTest, AnExportedLevelGoesIntoAConfigurationUnchanged) {
    auto shipped = Platform::Json::Parse(Read("LevelsConfig"));
    auto shapes = Platform::Json::Parse(Read("Entities/BoardShapeDatabase"));
    ASSERT_TRUE(shipped && shapes);

    // The painted level moved to 8 x 8, a size the database already has, with cells that it does
    // not.
    Value newShape = PaintedLevel();
    newShape["Levels"][0]["Rows"] = 8;
    newShape["Levels"][0]["Columns"] = 8;
    newShape["Shape"] = Value::array();
    for (int r = 0; r < 8; ++r) {
        // Each row has glass in column 2, and row 4 alone has a block in column 1.
        newShape["Shape"].push_back(Value::array({0, r == 4 ? 1 : 0, 2, 0, 0, 0, 0, 0}));
    }
    // A shipped level as its row is written in the configuration, its GridShape looked up.
    Value fromShipped{
        {"Levels", Value::array()}, {"Targets", Value::array()}, {"TileDistribution", Value::array()}};
    for (const Value& row : (*shipped)["Levels"]) {
        // Takes the first shipped level whose GridShape is above 0. It gets no "Shape" of its own,
        // so its cells have to come from the database.
        if (row["GridShape"].get<int>() > 0) {
            fromShipped["Levels"].push_back(row);
            break;
        }
    }
    for (const char* list : {"Targets", "TileDistribution"}) {
        // The level row names its target and its distribution under different keys. The list is
        // compared as a std::string because comparing two char pointers would compare addresses,
        // not text.
        const char* key = list == std::string("Targets") ? "TargetType" : "SpawnDistribution";
        for (const Value& row : (*shipped)[list]) {
            // Names are matched with the game's own helper and not with ==, so that the rows
            // picked are the ones the level means.
            if (DistributionHelper::NamesEqual(row["Name"].get<std::string>(),
                                               fromShipped["Levels"][0][key].get<std::string>())) {
                fromShipped[list].push_back(row);
            }
        }
    }
    // Without a "Shape" and with GridShape 0 the level is the full board. It appends nothing,
    // although its 7 x 8 size is the one that costs the painted level two shapes.
    Value fullBoard = PaintedLevel();
    fullBoard.erase("Shape");
    fullBoard["Levels"][0]["GridShape"] = 0;

    struct Case {
        const char* Name;
        Value Level;
        // How many entries the export's "Shapes" list must hold: two when the database has no
        // shape of the size, one when only these cells are new, none when nothing has to be added.
        size_t ShapesAppended;
    } cases[] = {
        {"a size without shapes", PaintedLevel(), 2},
        {"a new shape", newShape, 1},
        {"a shipped shape", fromShipped, 0},
        {"the full board", fullBoard, 0},
    };
    for (const Case& c : cases) {
        const auto checked = Check(c.Level);
        ASSERT_TRUE(checked.Level) << c.Name << ": " << checked.Problems.front().Message;
        // Exporting has to settle at once: checking the exported text again gives the same text
        // and the same link.
        const auto again = Check(checked.Export);
        ASSERT_TRUE(again.Level) << c.Name;
        EXPECT_EQ(again.Export, checked.Export) << c.Name;
        EXPECT_EQ(again.Link, checked.Link) << c.Name;

        auto exported = Platform::Json::Parse(checked.Export);
        ASSERT_TRUE(exported) << c.Name << ": " << checked.Export;
        EXPECT_EQ((*exported)["Shapes"].size(), c.ShapesAppended) << c.Name;
        // Copies of the shipped configuration and database, so that one case's rows and shapes are
        // not there for the next.
        Value config = *shipped;
        for (const char* list : {"Levels", "Targets", "TileDistribution"}) {
            // The export holds one row in each list. Appended at the end, the level's row is the
            // last one, which is where it is looked up after reading.
            config[list].push_back((*exported)[list][0]);
        }
        Value database = *shapes;
        for (const Value& shape : (*exported)["Shapes"]) {
            database["shapes"].push_back(shape);
        }
        // Has to come before the reader and the later check, since the exported row's GridShape
        // may name a shape that only the extended database has.
        Settings::SetBoardShapes(BoardShapes::FromJson(database));
        const std::string merged = Platform::Json::Write(config);
        LevelConfigReader reader(merged, Settings::GeneralConfig(), Settings::GameRules().Selection);
        // The reader works in steps and returns true from Step when it has finished; only then is
        // Result asked for.
        while (!reader.Step()) {
        }
        ASSERT_TRUE(reader.Result()) << reader.Error();
        EXPECT_TRUE(reader.Findings().Refusals.empty())
            << c.Name << ": " << reader.Findings().RefusalSummary();
        const auto& row = *reader.Result()->Levels.back();
        // Looks the cells up by the size and number in the merged row, which shows that the
        // exported GridShape points at the right entry of the extended database.
        const BoardShape cells = Settings::BoardShapes().GetShape(row.Rows, row.Columns, row.GridShape);
        EXPECT_EQ(cells.LevelGenerationShape, checked.Level->Shape.LevelGenerationShape) << c.Name;
        // The row as the configuration holds it, checked against the database with the shapes
        // appended, is the exported level.
        Value alone{{"Levels", Value::array({(*exported)["Levels"][0]})},
                    {"Targets", (*exported)["Targets"]},
                    {"TileDistribution", (*exported)["TileDistribution"]}};
        // This text has no "Shape" list, so the cells can come only from the database in Settings.
        // An equal link then shows that the row alone, with its shape in place, is the whole
        // level.
        const auto inConfig = Sim::Studio::Check(Platform::Json::Write(alone), Settings::GeneralConfig(),
                                                 Settings::GameRules().Selection, Settings::BoardShapes());
        ASSERT_TRUE(inConfig.Level) << c.Name;
        EXPECT_EQ(inConfig.Link, checked.Link) << c.Name;
        // Puts the shipped shapes back, so that the next case's export is again counted against
        // the database without additions.
        Settings::SetBoardShapes(BoardShapes::FromJson(*shapes));
    }
}

// A link carries the seed asked for, and decodes to the level checked.
TEST_F(LevelStudioTest, TheLinkOfACheckedLevelDecodesToItWithItsSeed) {
    // Written out by hand because only the text form of Check takes a seed.
    const auto checked = Check(Platform::Json::Write(PaintedLevel()), 4242);
    ASSERT_TRUE(checked.Level);
    const auto decoded =
        LevelLink::Decode(checked.Link, Settings::GeneralConfig(), Settings::GameRules().Selection);
    ASSERT_TRUE(decoded.Level) << decoded.Error;
    EXPECT_EQ(decoded.Level->Seed, 4242u);
    // Comparing the exports covers the row, the lists and the shape in one step; the seed is
    // compared on its own above.
    EXPECT_EQ(Sim::Studio::Export(*decoded.Level, Settings::BoardShapes()), checked.Export);
}

// Measured a chunk at a time, a level gives the row tumbletap-sim writes for its link and seed.
TEST_F(LevelStudioTest, AMeasurementInChunksGivesTheSimulatorsRowForTheSameSeed) {
    const auto checked = Check(PaintedLevel());
    ASSERT_TRUE(checked.Level);
    // Two full chunks and a short one of 6, so that the end of a run that does not fill its last
    // chunk is covered too.
    const int playouts = 2 * Sim::ChunkPlayouts + 6;

    Sim::SimOptions options;
    options.Link = checked.Link;
    options.All = true;
    options.Players = {"objective"};
    options.Playouts = playouts;
    options.Seed = 31;
    // The simulator shares the playouts between two jobs, while the measurement below steps
    // through them a chunk at a time. The row must not depend on that.
    options.Jobs = 2;
    options.Progress = false;
    options.Out = (dir.Path() / "native").string();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(Sim::RunSimulator(options, out, err), Sim::ExitDone) << err.str();
    // The speed differs from run to run, so it is taken out of both rows before they are compared.
    const std::string native = WithoutSpeed(TestSupport::ReadFile(dir.Path() / "native" / "levels.csv"));
    // The simulator has just run in this process, so the shipped shapes are set again and the
    // measurement does not depend on what that run left in Settings.
    Settings::SetBoardShapes(
        BoardShapes::FromJson(*Platform::Json::Parse(Read("Entities/BoardShapeDatabase"))));

    std::string error;
    // The player, the seed 31 and the number of playouts must be the ones given to the simulator,
    // or the rows could not agree.
    auto measurement = Sim::Studio::Measurement::Start(*checked.Level, "objective", 31, playouts, &error);
    ASSERT_TRUE(measurement) << error;
    std::vector<int> progress;
    while (!measurement->Done()) {
        progress.push_back(measurement->Step(1));
    }
    // Step returns the playouts done so far, not those of its own chunk: 25, 50 and then 56, the
    // last step adding only 6.
    EXPECT_EQ(progress, (std::vector<int>{25, 50, playouts}));
    const auto summary = Platform::Json::Parse(measurement->SummaryJson(nullptr));
    ASSERT_TRUE(summary);
    EXPECT_EQ(WithoutSpeed((*summary)["csv"].get<std::string>()), native);
    EXPECT_EQ((*summary)["playouts"], playouts);

    // An unknown player and a run of no playouts are both refused at the start, so no measurement
    // comes back to be stepped.
    for (const auto& [player, count] : {std::pair{"nobody", 5}, std::pair{"objective", 0}}) {
        EXPECT_FALSE(Sim::Studio::Measurement::Start(*checked.Level, player, 1, count, &error)) << player;
    }
}

// A rate lands among the designed levels whose band holds it; other players have no place there.
TEST_F(LevelStudioTest, APassRateLandsAmongTheLevelsWhoseBandHoldsIt) {
    std::string error;
    // With 0.05 on both sides the bands are 0.90 to 1 for level 1, 0.65 to 0.75 for 2, 0.63 to
    // 0.73 for 3, 0.61 to 0.71 for 4 and 0.67 to 0.77 for 9.
    const auto curve = Sim::DesignedCurve::Parse(
        R"({"player": "objective", "rules": "blast", "tolerance": 0.05,
            "chapters": [{"name": "Start", "first": 1, "last": 2}, {"name": "Later", "first": 3, "last": 9}],
            "levels": [{"Lvl": 1, "pass": 0.95}, {"Lvl": 2, "pass": 0.7}, {"Lvl": 3, "pass": 0.68},
                       {"Lvl": 4, "pass": 0.66}, {"Lvl": 9, "pass": 0.72}]})",
        &error);
    ASSERT_TRUE(curve) << error;
    const auto place = Sim::Studio::PlaceOnCurve(*curve, "objective", "blast", 0.695);
    EXPECT_TRUE(place.Applies);
    // 0.695 lies in every band but that of level 1. Neighbouring ids are joined into a range and 9
    // stands alone.
    EXPECT_EQ(Sim::Studio::IdRanges(place.Levels), "2-4, 9");
    // Level 2 is 0.005 away, level 3 is 0.015, level 9 is 0.025 and level 4 is 0.035. The chapter
    // is that of the nearest level, although 3, 4 and 9 belong to "Later".
    EXPECT_EQ(place.Nearest, 2);
    EXPECT_EQ(place.Chapter, "Start");
    // 0.69 would lie in the same four bands, so it is the other player, and below it the other
    // rules, that leaves the rate without a place.
    EXPECT_FALSE(Sim::Studio::PlaceOnCurve(*curve, "search", "blast", 0.69).Applies);
    EXPECT_FALSE(Sim::Studio::PlaceOnCurve(*curve, "objective", "tap", 0.69).Applies);
}
