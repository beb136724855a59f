/*
 * Checks the way of a levels configuration from JSON text into a LevelCatalog. Parse turns text
 * into rows and forgives single bad values, while ApplyText also demands that the rows can be
 * played and only then replaces what the catalog holds. A refusal writes an error line with the
 * reason and leaves the catalog as it was, which the tests confirm by comparing Config() with a
 * handle taken earlier. LoadShipped takes its text from the packaged resource, and LogCounts logs
 * the sizes of what is in force.
 */
#include "logic/levels/LevelConfigParser.h"

#include <gtest/gtest.h>

#include "support/LevelTestSupport.h"

namespace {

using Platform::LogLevel;

// The catalog game.levels starts without a configuration, so a test can tell whether anything was
// put in force.
class LevelConfigParserTest : public ::testing::Test {
protected:
    TestSupport::IsolatedGame game;
};

// Readable but not playable: level 8 has only its number, and Extra and Unknown are keys the
// parser passes over. It suits tests of Parse alone, as ApplyText would refuse a level with absent
// fields.
constexpr const char* TwoLevels = R"({
    "Levels": [
        {"Lvl": 7, "Pack": "Travel", "Rows": 8, "Columns": 9, "GridShape": 2, "TilesAmount": 5, "Moves": 30,
         "TargetType": "normal", "SpawnDistribution": "even", "Extra": [1, 2]},
        {"Lvl": 8}
    ],
    "Targets": [{"Name": "normal", "Tile01": 1, "Tile02": 2, "Tile03": 3, "Tile04": 4, "Tile05": 5, "Tile06": 6}],
    "TileDistribution": [{"Name": "even", "Tile01": 10}],
    "Unknown": {"ignored": true}
})";

// Two levels the check lets through: every required field, targets their spawn weights produce.
constexpr const char* TwoPlayableLevels = R"({
    "Levels": [
        {"Lvl": 7, "Pack": "Travel", "Rows": 8, "Columns": 9, "TilesAmount": 5, "Moves": 30,
         "TargetType": "normal", "SpawnDistribution": "even"},
        {"Lvl": 8, "Rows": 6, "Columns": 6, "TilesAmount": 3, "Moves": 20, "TargetType": "Normal",
         "SpawnDistribution": "EVEN"}
    ],
    "Targets": [{"Name": "normal", "Tile01": 1, "Tile02": 2, "Tile03": 3, "Tile04": 4, "Tile05": 5, "Tile06": 6}],
    "TileDistribution": [{"Name": "even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10, "Tile05": 10,
                          "Tile06": 10}]
})";

// Absent fields become 0 or an empty string without a warning. That silence sets them apart from
// values of the wrong type, which are counted and named in the log.
TEST_F(LevelConfigParserTest, ReadsEveryFieldAndFillsAbsentOnes) {
    std::string error;
    auto config = LevelConfigParser::Parse(TwoLevels, &error);
    ASSERT_TRUE(config) << error;
    ASSERT_EQ(config->Levels.size(), 2u);
    const LevelConfigEntity& first = *config->Levels[0];
    EXPECT_EQ(first.Lvl, 7);
    EXPECT_EQ(first.Pack, "Travel");
    EXPECT_EQ(first.Rows, 8);
    EXPECT_EQ(first.Columns, 9);
    EXPECT_EQ(first.GridShape, 2);
    EXPECT_EQ(first.TilesAmount, 5);
    EXPECT_EQ(first.Moves, 30);
    EXPECT_EQ(first.TargetType, "normal");
    EXPECT_EQ(first.SpawnDistribution, "even");

    const LevelConfigEntity& second = *config->Levels[1];
    EXPECT_EQ(second.Lvl, 8);
    EXPECT_EQ(second.Rows, 0);
    EXPECT_EQ(second.Pack, "");
    EXPECT_EQ(second.TargetType, "");

    ASSERT_EQ(config->Targets.size(), 1u);
    EXPECT_EQ(config->Targets[0].Name, "normal");
    EXPECT_EQ(config->Targets[0].Tile06, 6);
    ASSERT_EQ(config->TileDistribution.size(), 1u);
    EXPECT_EQ(config->TileDistribution[0].Tile01, 10);
    EXPECT_EQ(config->TileDistribution[0].Tile02, 0);  // absent: 0
    EXPECT_FALSE(game.Logged(LogLevel::Warning));
}

// The six faults are gathered into a single warning. They are not listed in the order of the text:
// Pack comes before Moves although the row has them the other way round. Tile01 at 99999999999 is
// a number but does not fit 32 bits, so it counts as a wrong type as well.
TEST_F(LevelConfigParserTest, WrongTypesGiveDefaultsAndOneWarning) {
    auto config = LevelConfigParser::Parse(R"({
        "Levels": [{"Lvl": "3", "Rows": 9, "Moves": 2.5, "Pack": 4}, 17, {"Lvl": 5}],
        "Targets": {"Name": "not a list"},
        "TileDistribution": [{"Name": "x", "Tile01": 99999999999}]
    })");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->Levels.size(), 3u);  // the non-object row is kept, so the order does not shift
    EXPECT_EQ(config->Levels[0]->Lvl, 0);
    EXPECT_EQ(config->Levels[0]->Rows, 9);  // the row is still read
    EXPECT_EQ(config->Levels[0]->Moves, 0);
    EXPECT_EQ(config->Levels[0]->Pack, "");
    EXPECT_EQ(config->Levels[1]->Lvl, 0);
    EXPECT_EQ(config->Levels[2]->Lvl, 5);
    EXPECT_TRUE(config->Targets.empty());
    EXPECT_EQ(config->TileDistribution[0].Tile01, 0);

    ASSERT_EQ(game.LogLines().Lines().size(), 1u);
    EXPECT_EQ(game.LogLines().Lines()[0].Level, LogLevel::Warning);
    EXPECT_EQ(game.LogLines().Lines()[0].Text,
              "Levels configuration: 6 values of the wrong type were read as defaults: Levels[0].Lvl, "
              "Levels[0].Pack, Levels[0].Moves, Levels[1] (not an object), Targets (not a list), "
              "TileDistribution[0].Tile01");
}

TEST_F(LevelConfigParserTest, StarScoresAreOptionalAndUnusableOnesAreLeftOut) {
    // Three ascending positive scores are kept; anything else leaves the row to the derived scale,
    // with one warning naming the rows, and the rest of each row is still read.
    auto config = LevelConfigParser::Parse(R"({"Levels": [
        {"Lvl": 1, "StarScores": [30, 45, 60]},
        {"Lvl": 2},
        {"Lvl": 3, "StarScores": [30, 30, 60]},
        {"Lvl": 4, "StarScores": [0, 10, 20]},
        {"Lvl": 5, "StarScores": [10, 20]},
        {"Lvl": 6, "StarScores": [10, 20, "30"]},
        {"Lvl": 7, "StarScores": 45},
        {"Lvl": 8, "StarScores": [60, 45, 30]}
    ]})");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->Levels.size(), 8u);
    EXPECT_EQ(config->Levels[0]->StarScores, (std::vector<std::int32_t>{30, 45, 60}));
    // Row 0 is the good one, so the loop starts at 1. Level 2 has no scores at all and must be
    // empty like the others, yet the warning does not name it, which is why seven empty rows go
    // with six counted values.
    for (size_t i = 1; i < config->Levels.size(); ++i) {
        EXPECT_TRUE(config->Levels[i]->StarScores.empty()) << i;
        EXPECT_EQ(config->Levels[i]->Lvl, static_cast<std::int32_t>(i + 1));
    }
    ASSERT_EQ(game.LogLines().Lines().size(), 1u);
    // Each refused list breaks one rule: 30, 30 does not rise, 0 is not positive, two scores are
    // too few, "30" is text, 45 is no list, and 60, 45, 30 falls.
    EXPECT_EQ(game.LogLines().Lines()[0].Text,
              "Levels configuration: 6 values of the wrong type were read as defaults: Levels[2].StarScores, "
              "Levels[3].StarScores, Levels[4].StarScores, Levels[5].StarScores, Levels[6].StarScores, "
              "Levels[7].StarScores");
}

// The inputs cover empty text, valid JSON whose top level is not an object, an object cut short
// and extra text after a complete one. Each must also give a reason through the error pointer,
// which callers may leave out.
TEST_F(LevelConfigParserTest, TextThatIsNoObjectIsRejected) {
    for (const char* text : {"", "[]", "42", "\"Levels\"", "{\"Levels\": [", "{} trailing", "null"}) {
        std::string error;
        EXPECT_FALSE(LevelConfigParser::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The length 15 takes in the 14 characters of the object and the NUL after them, which a
    // string built from the literal alone would drop.
    const std::string withNul("{\"Levels\": []}\0", 15);
    EXPECT_FALSE(LevelConfigParser::Parse(withNul));
}

TEST_F(LevelConfigParserTest, ApplyPutsAConfigurationInForceInItsCatalogOnly) {
    LevelCatalog other;
    EXPECT_FALSE(game.levels.Config());
    // Level 8 names its rows "Normal" and "EVEN" while the tables hold "normal" and "even".
    // ApplyText still accepts them, so row names match without regard to case, unlike the JSON
    // keys.
    ASSERT_TRUE(LevelConfigParser::ApplyText(game.levels, TwoPlayableLevels, "test"));
    ASSERT_TRUE(game.levels.Config());
    EXPECT_EQ(game.levels.Config()->Levels.size(), 2u);
    EXPECT_FALSE(other.Config());
    // The expected count is parsed from the asset itself, so adding levels to it does not break
    // the test.
    EXPECT_EQ(LevelConfigParser::Shipped().Config()->Levels.size(),
              LevelConfigParser::Parse(*Platform::Resources::LoadText("LevelsConfig"))->Levels.size());
    EXPECT_EQ(game.levels.Config()->Levels.size(), 2u);
}

TEST_F(LevelConfigParserTest, BadTextKeepsTheConfigurationInForce) {
    ASSERT_TRUE(LevelConfigParser::ApplyText(game.levels, TwoPlayableLevels, "shipped"));
    game.LogLines().Clear();  // the check's first read of the game's limits loads them
    // Both handles are kept across the refused texts and the later replacement: the first to show
    // that nothing was swapped, the second to read level 7 after another configuration took its
    // place.
    const auto inForce = game.levels.Config();
    const auto row = inForce->Levels[0];

    EXPECT_FALSE(LevelConfigParser::ApplyText(game.levels, "<html>Bad gateway</html>", "download"));
    EXPECT_FALSE(LevelConfigParser::ApplyText(game.levels, R"({"Levels": [], "Targets": []})", "download"));
    EXPECT_FALSE(LevelConfigParser::ApplyText(game.levels, R"({"levels": [{"Lvl": 1}]})",
                                              "download"));  // keys are case-sensitive
    EXPECT_EQ(game.levels.Config(), inForce);

    const auto& lines = game.LogLines().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Level, LogLevel::Error);
    // rfind with position 0 tests for a prefix, because the rest of the line is the JSON reader's
    // own wording.
    EXPECT_EQ(lines[0].Text.rfind("Levels configuration from download not applied (not JSON: ", 0), 0u)
        << lines[0].Text;
    EXPECT_EQ(lines[1].Text,
              "Levels configuration from download not applied (it has no levels); the configuration in force "
              "stays");

    // A replacement leaves rows held elsewhere alive.
    ASSERT_TRUE(LevelConfigParser::ApplyText(
        game.levels, R"({"Levels": [{"Lvl": 99, "Rows": 6, "Columns": 6, "TilesAmount": 3,
        "Moves": 20, "TargetType": "t", "SpawnDistribution": "s"}], "Targets": [{"Name": "t", "Tile01": 5}],
        "TileDistribution": [{"Name": "s", "Tile01": 1}]})",
        "download"));
    EXPECT_EQ(row->Lvl, 7);
}

// A usable row is an object with at least one known field of the right type. Parse is content with
// one such row in the list, whereas ApplyText wants every row to be a complete level, so a mixed
// list passes the first and fails the second.
TEST_F(LevelConfigParserTest, AConfigurationWithoutOneUsableLevelRowIsRefused) {
    ASSERT_TRUE(LevelConfigParser::ApplyText(game.levels, TwoPlayableLevels, "shipped"));
    const auto inForce = game.levels.Config();
    // Valid JSON with arrays nested 100000 deep. Its one row is an array, so it is refused for the
    // same reason as the rest, and the parser must get that far without exhausting the stack.
    std::string deep = "{\"Levels\": ";
    deep += std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string refused[] = {
        R"({"Levels": [0]})",
        R"({"Levels": [null, "row", true, [], 1.5]})",
        R"({"Levels": [{}], "Targets": []})",
        R"({"Levels": [{"Lvl": "1", "Pack": 3, "Rows": [], "Columns": {}, "GridShape": null,
                        "TilesAmount": "5", "Moves": 2.5, "TargetType": 0, "SpawnDistribution": false}]})",
        R"({"Levels": [{"lvl": 1, "rows": 9}]})",
        deep,
    };
    for (const std::string& text : refused) {
        // Only the first 80 characters go into the trace, as the nested text is over 200000 long.
        SCOPED_TRACE(text.substr(0, 80));
        game.LogLines().Clear();
        std::string error;
        EXPECT_FALSE(LevelConfigParser::Parse(text, &error));
        EXPECT_EQ(error, "it has no usable level rows");
        EXPECT_FALSE(LevelConfigParser::ApplyText(game.levels, text, "download"));
        EXPECT_TRUE(
            game.LogLines().Contains(LogLevel::Error,
                                     "Levels configuration from download not applied (it has no usable "
                                     "level rows); the configuration in force stays"));
        EXPECT_EQ(game.levels.Config(), inForce);
    }
    // One usable row is read, the unusable ones as rows of defaults in their places; but rows that are
    // no levels are not put in force.
    const char* mixed = R"({"Levels": [0, {"Lvl": 3}, []]})";
    const auto read = LevelConfigParser::Parse(mixed);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Levels.size(), 3u);
    EXPECT_EQ(read->Levels[1]->Lvl, 3);
    EXPECT_FALSE(LevelConfigParser::ApplyText(game.levels, mixed, "download"));
    EXPECT_EQ(game.levels.Config(), inForce);
}

// Level 7 comes from the override, so finding it shows that LoadShipped reads the resource named
// LevelsConfig.
TEST_F(LevelConfigParserTest, LoadShippedReadsTheResource) {
    Platform::Resources::SetOverride("LevelsConfig", TwoPlayableLevels);
    EXPECT_TRUE(LevelConfigParser::LoadShipped(game.levels));
    ASSERT_TRUE(game.levels.Config());
    EXPECT_EQ(game.levels.Config()->Levels[0]->Lvl, 7);
}

// Pointing the assets root at the game's own data directory makes the resource impossible to find.
TEST_F(LevelConfigParserTest, MissingShippedResourceIsAnError) {
    const std::filesystem::path assets = Platform::Resources::AssetsRoot();
    Platform::Resources::SetAssetsRoot(game.DataDirectory());
    EXPECT_FALSE(LevelConfigParser::LoadShipped(game.levels));
    // Restored before the ASSERT below, which would leave the function early on failure.
    Platform::Resources::SetAssetsRoot(assets);
    EXPECT_FALSE(game.levels.Config());
    ASSERT_EQ(game.LogLines().Lines().size(), 1u);
    EXPECT_EQ(game.LogLines().Lines()[0].Level, LogLevel::Error);
    EXPECT_EQ(
        game.LogLines().Lines()[0].Text.rfind("Levels configuration resource LevelsConfig not loaded: ", 0),
        0u);
}

// Stricter than loading: names are compared exactly here, letter case included, and a warning that
// would not stop the load fails the test.
TEST_F(LevelConfigParserTest, TheShippedConfigurationIsComplete) {
    ASSERT_TRUE(LevelConfigParser::LoadShipped(game.levels));
    const auto& config = *game.levels.Config();
    ASSERT_GE(config.Levels.size(), 6u);
    EXPECT_FALSE(game.Logged(LogLevel::Warning));
    for (const auto& level : config.Levels) {
        EXPECT_GT(level->Lvl, 0);
        bool hasTargets = false;
        bool hasWeights = false;
        for (const auto& row : config.Targets) {
            hasTargets = hasTargets || row.Name == level->TargetType;
        }
        for (const auto& row : config.TileDistribution) {
            hasWeights = hasWeights || row.Name == level->SpawnDistribution;
        }
        EXPECT_TRUE(hasTargets) << "level " << level->Lvl;
        EXPECT_TRUE(hasWeights) << "level " << level->Lvl;
    }
}

// An empty catalog is reported as zeros rather than skipped. The expected list holds just the
// three lines of each LogCounts call, so a successful ApplyText must add none of its own.
TEST_F(LevelConfigParserTest, LogCountsOfTheConfigurationInForce) {
    Settings::GeneralConfig();  // loaded before, so the check's read of the limits logs nothing here
    game.LogLines().Clear();
    LevelConfigParser::LogCounts(game.levels);
    ASSERT_TRUE(LevelConfigParser::ApplyText(game.levels, TwoPlayableLevels, "test"));
    LevelConfigParser::LogCounts(game.levels);
    std::vector<std::string> texts;
    for (const auto& line : game.LogLines().Lines()) {
        EXPECT_EQ(line.Level, LogLevel::Info);
        texts.push_back(line.Text);
    }
    const std::vector<std::string> expected = {
        "Level data received: 0", "Targets: 0", "Tile distribution: 0",
        "Level data received: 2", "Targets: 1", "Tile distribution: 1"};
    EXPECT_EQ(texts, expected);
}

// What the game cannot play as a level is refused before it is put in force, with the reason; the
// configuration in force stays.
TEST_F(LevelConfigParserTest, RowsThatAreNoPlayableLevelsAreRefused) {
    ASSERT_TRUE(LevelConfigParser::ApplyText(game.levels, TwoPlayableLevels, "shipped"));
    const auto inForce = game.levels.Config();
    // One good level, then the row under test; both tables hold "t" (tile ids 0 and 1) and "s".
    const auto config = [](const std::string& row,
                           const std::string& targets = R"({"Name": "t", "Tile01": 5, "Tile02": 5})",
                           const std::string& weights =
                               R"({"Name": "s", "Tile01": 1, "Tile02": 1, "Tile03": 1})") {
        return R"({"Levels": [{"Lvl": 1, "Rows": 6, "Columns": 6, "TilesAmount": 3, "Moves": 20, "TargetType": "t",
            "SpawnDistribution": "s"}, )" +
               row + R"(], "Targets": [)" + targets + R"(], "TileDistribution": [)" + weights + "]}";
    };
    // Complete and playable with the default tables, so in the cases that use it the fault lies in
    // the tables passed alongside.
    const std::string level2 =
        R"({"Lvl": 2, "Rows": 6, "Columns": 6, "TilesAmount": 3, "Moves": 20, "TargetType": "t", "SpawnDistribution": "s"})";
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    // The reason gives the first problem in full and counts the others, so three rows that are no
    // objects read as one and 2 more. Tile fields count from 1 and ids from 0: a negative Tile02
    // is reported as id 1. With Tile01 at 0 the targets ask for nothing, and the fallback wants
    // ids 0 to 2, of which the weights never yield id 2. A row whose Lvl cannot be read is named
    // by its index alone.
    const Case cases[] = {
        {"a row that is a number", config("0"), "Levels[1] is not an object"},
        {"rows that are not objects", config(R"(0, [], "x")"),
         "Levels[1] is not an object; and 2 more problems"},
        {"a row without its moves",
         config(
             R"({"Lvl": 2, "Rows": 6, "Columns": 6, "TilesAmount": 3, "TargetType": "t", "SpawnDistribution": "s"})"),
         "Levels[1] (Level 2) lacks Moves (absent or not of the right type)"},
        {"fields of the wrong type",
         config(R"({"Lvl": "2", "Rows": 6, "Columns": 6, "TilesAmount": 3, "Moves": 2.5,
            "TargetType": "t", "SpawnDistribution": 0})"),
         "Levels[1] lacks Lvl, Moves, SpawnDistribution (absent or not of the right type)"},
        {"an unknown target name",
         config(R"({"Lvl": 2, "Rows": 6, "Columns": 6, "TilesAmount": 3, "Moves": 20,
            "TargetType": "nowhere", "SpawnDistribution": "s"})"),
         "Level 2 (row 1): its TargetType \"nowhere\" names no row of Targets"},
        {"an unknown spawn name", config(R"({"Lvl": 2, "Rows": 6, "Columns": 6, "TilesAmount": 3, "Moves": 20,
            "TargetType": "t", "SpawnDistribution": "nowhere"})"),
         "Level 2 (row 1): its SpawnDistribution \"nowhere\" names no row of TileDistribution"},
        {"a negative weight",
         config(level2, R"({"Name": "t", "Tile01": 5})",
                R"({"Name": "s", "Tile01": 3, "Tile02": -1, "Tile03": 3})"),
         "TileDistribution[0] \"s\" has the negative weight -1 for tile id 1"},
        {"a target the weights never produce",
         config(level2, R"({"Name": "t", "Tile01": 5, "Tile03": 5})",
                R"({"Name": "s", "Tile01": 1, "Tile02": 1})"),
         "Level 1 (row 0): its targets ask for tile id 2, which its spawn weights \"s\" never produce; and 1 "
         "more "
         "problems"},
        {"no objective, and the fallback asks for a tile never produced",
         config(level2, R"({"Name": "t", "Tile01": 0})", R"({"Name": "s", "Tile01": 1, "Tile02": 1})"),
         "Level 1 (row 0): its targets ask for tile id 2, which its spawn weights \"s\" never produce; and 1 "
         "more "
         "problems"},
        {"a target row that is no object", config(level2, R"({"Name": "t", "Tile01": 5}, 7)"),
         "Targets[1] is not an object"},
        {"a spawn row without a name",
         config(level2, R"({"Name": "t", "Tile01": 5})",
                R"({"Name": "s", "Tile01": 1, "Tile02": 1, "Tile03": 1}, {"Tile01": 1})"),
         "TileDistribution[1] lacks Name (absent or not of the right type)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Cleared for each case so that a message from an earlier one cannot satisfy the search
        // below.
        game.LogLines().Clear();
        EXPECT_FALSE(LevelConfigParser::ApplyText(game.levels, test.text, "download"));
        EXPECT_EQ(game.levels.Config(), inForce);
        EXPECT_TRUE(game.LogLines().Contains(
            LogLevel::Error, "Levels configuration from download not applied (" + test.reason +
                                 "); the configuration in force stays"))
            << (game.LogLines().Lines().empty() ? "" : game.LogLines().Lines().back().Text);
    }
    // The same rows, the one under test whole: put in force.
    EXPECT_TRUE(LevelConfigParser::ApplyText(game.levels, config(level2), "download"));
    EXPECT_EQ(game.levels.Config()->Levels.size(), 2u);
}

// Either no address or one with the https scheme is accepted. An empty address also passes the
// second check, as find returns npos for it.
TEST_F(LevelConfigParserTest, TheUrlIsSetByTheBuildAndIsNoneUnlessSet) {
    const std::string url = LevelCatalog().Url();
    EXPECT_TRUE(url.empty() || url.rfind("https://", 0) == 0) << url;
    EXPECT_EQ(url.find(".example/"), std::string::npos) << "an address that never resolves: " << url;
}

// Every file of the parser corpus is applied or cleanly refused with an error line (the refusal
// carries the reader's reason, so this also covers Parse).
TEST_F(LevelConfigParserTest, JsonCorpusIsAppliedOrRefused) {
    const auto files = TestSupport::JsonCorpus();
    TUMBLETAP_JSON_CORPUS_OR_SKIP(files);
    for (const auto& file : files) {
        game.LogLines().Clear();
        const bool applied =
            LevelConfigParser::ApplyText(game.levels, TestSupport::ReadFile(file), file.filename().string());
        if (!applied) {
            EXPECT_TRUE(game.Logged(LogLevel::Error)) << file;
        }
        // Files whose names begin with n_ must be refused. For the others the loop allows either
        // outcome, as long as a refusal is logged, and the check after it settles that none was
        // put in force.
        if (file.filename().string().rfind("n_", 0) == 0) {
            EXPECT_FALSE(applied) << file;
        }
    }
    // No file of the corpus is a levels configuration.
    EXPECT_FALSE(game.levels.Config());
}

}  // namespace
