/*
 * Checks how settings are read from JSON into GeneralConfig and GameRules, and how ConfigAssets
 * hands them out. Tests feed FromJson a shipped asset or an inline text, then compare both the
 * resulting values and the log, since faulty input leaves a usable record plus warnings or errors
 * instead of failing. The log grows as a test goes on, so an assertion that it is empty covers
 * everything read up to that point.
 */
#include <gtest/gtest.h>

#include "logic/levels/ClampedFloat.h"
#include "logic/levels/ConfigAssets.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/GeneralConfig.h"
#include "support/LevelTestSupport.h"

namespace {

using Platform::LogLevel;

// GoogleTest builds a new fixture object for each test, so a test starts with its own IsolatedGame
// rather than one used by the test before.
class ConfigAssetsTest : public ::testing::Test {
protected:
    TestSupport::IsolatedGame game;
};

// A failure is reported at the lines in here, not at the caller's, so the streamed name is what
// tells which range was wrong.
void ExpectRange(const ClampedInt& range, std::int32_t min, std::int32_t max, const char* name) {
    EXPECT_EQ(range.min, min) << name;
    EXPECT_EQ(range.max, max) << name;
}

TEST(ClampedTest, PullsValuesIntoTheRange) {
    const ClampedInt range{3, 6};
    EXPECT_EQ(range.GetClamped(9), 6);
    EXPECT_EQ(range.GetClamped(-4), 3);
    EXPECT_EQ(range.GetClamped(4), 4);
    // A range nobody filled is 0..0, so it pulls 5 down to 0.
    EXPECT_EQ(ClampedInt{}.GetClamped(5), 0);
    const ClampedFloat floats{0.5f, 1.5f};
    EXPECT_FLOAT_EQ(floats.GetClamped(2.0f), 1.5f);
    EXPECT_FLOAT_EQ(floats.GetClamped(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(floats.GetClamped(1.0f), 1.0f);
}

// An empty object is valid input: absent keys keep their start values and log nothing, unlike keys
// of the wrong type. The ranges then stay 0..0 and are not raised to the lower limits applied to
// ranges that are given.
TEST_F(ConfigAssetsTest, GeneralConfigStartValues) {
    const GeneralConfig config = GeneralConfig::FromJson(*Platform::Json::Parse("{}"));
    EXPECT_FLOAT_EQ(config.TileSize, 0.45f);
    EXPECT_FLOAT_EQ(config.HeightOffset, 0.0f);
    EXPECT_EQ(config.MinRandomLevelIndex, 10);
    ExpectRange(config.Rows, 0, 0, "Rows");
    ExpectRange(config.Moves, 0, 0, "Moves");
    EXPECT_TRUE(game.LogLines().Lines().empty());
}

TEST_F(ConfigAssetsTest, TheShippedGeneralConfig) {
    const GeneralConfig config =
        GeneralConfig::FromJson(*Platform::Resources::LoadJson("Entities/GeneralConfig"));
    EXPECT_FLOAT_EQ(config.TileSize, 0.45f);
    EXPECT_FLOAT_EQ(config.HeightOffset, -0.4f);  // the board sits a little below the centre
    EXPECT_EQ(config.MinRandomLevelIndex, 10);
    ExpectRange(config.Rows, 5, 10, "Rows");
    ExpectRange(config.Columns, 5, 10, "Columns");
    ExpectRange(config.UniqueTilesAmount, 3, 6, "UniqueTilesAmount");
    ExpectRange(config.Moves, 5, 99, "Moves");
    EXPECT_TRUE(game.LogLines().Lines().empty());
}

// Faults of type come first, gathered in one line; then each faulty range gets its own line, with
// the index last. Rows 12..6 becomes 6..12, UniqueTilesAmount 0..9 becomes 1..6, and index -3
// becomes 0. Columns is a bare 7 rather than an object, so it counts as a wrong type and stays
// 0..0.
TEST_F(ConfigAssetsTest, GeneralConfigBadValuesWarn) {
    const GeneralConfig config = GeneralConfig::FromJson(*Platform::Json::Parse(R"({
        "TileSize": "big", "HeightOffset": 0.5, "MinRandomLevelIndex": -3,
        "Rows": {"min": 12, "max": 6}, "Columns": 7, "UniqueTilesAmount": {"min": 0, "max": 9},
        "Moves": {"min": 5, "max": "lots"}
    })"));
    EXPECT_FLOAT_EQ(config.TileSize, 0.45f);
    EXPECT_FLOAT_EQ(config.HeightOffset, 0.5f);
    EXPECT_EQ(config.MinRandomLevelIndex, 0);
    ExpectRange(config.Rows, 6, 12, "Rows");
    ExpectRange(config.Columns, 0, 0, "Columns");
    ExpectRange(config.UniqueTilesAmount, 1, 6, "UniqueTilesAmount");
    ExpectRange(config.Moves, 0, 5, "Moves");  // max kept at 0, then put in order
    std::vector<std::string> texts;
    for (const auto& line : game.LogLines().Lines()) {
        EXPECT_EQ(line.Level, LogLevel::Warning);
        texts.push_back(line.Text);
    }
    // ASSERT stops the test here on a wrong count, as the indexing below could read past the end
    // of the vector.
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(
        texts[0],
        "GeneralConfig: values of the wrong type keep their start values: TileSize, Columns, Moves.max");
    EXPECT_EQ(texts[1], "GeneralConfig: Rows has min 12 above max 6; the two are swapped");
    EXPECT_EQ(texts[2], "GeneralConfig: UniqueTilesAmount range 0..9 lies outside 1..6; using 1..6");
    EXPECT_EQ(texts[3], "GeneralConfig: Moves has min 5 above max 0; the two are swapped");
    EXPECT_EQ(texts[4], "GeneralConfig: MinRandomLevelIndex -3 is negative; using 0");
}

TEST_F(ConfigAssetsTest, BoardSidesBeyondSixtyFourAreCutSoNoHugeBoardIsMade) {
    const GeneralConfig config = GeneralConfig::FromJson(*Platform::Json::Parse(R"({
        "Rows": {"min": 5, "max": 2147483647}, "Columns": {"min": 100000, "max": 200000}
    })"));
    ExpectRange(config.Rows, 5, 64, "Rows");
    // Both ends lie above 64, so both are cut and the range shrinks to the single value 64.
    ExpectRange(config.Columns, 64, 64, "Columns");
    EXPECT_TRUE(game.LogLines().Contains(
        LogLevel::Warning, "GeneralConfig: Rows range 5..2147483647 lies outside 1..64; using 5..64"));
}

TEST_F(ConfigAssetsTest, GameRulesNameTheStates) {
    const GameRules blast = GameRules::FromJson(*Platform::Resources::LoadJson("Entities/GameRules"));
    EXPECT_EQ(blast.Selection, SelectionType::BlastTap);
    EXPECT_EQ(blast.AutoMatchMinAmount, 3);
    EXPECT_EQ(blast.MatchMinAmount, 2);
    EXPECT_EQ(blast.PreparingState, LogicStateKind::PreparingState);
    EXPECT_EQ(blast.GameState, LogicStateKind::GameStateBlast);
    EXPECT_EQ(blast.AftergameState, LogicStateKind::AftergameState);

    const GameRules tap = GameRules::FromJson(*Platform::Resources::LoadJson("Entities/GameRulesTap"));
    EXPECT_EQ(tap.Selection, SelectionType::TapOnTiles);
    EXPECT_EQ(tap.GameState, LogicStateKind::GameState);
    EXPECT_TRUE(game.LogLines().Lines().empty());
}

// The three slots reach None by different paths: an unknown name and a value that is not a string
// log errors, while an absent key logs only a warning. The unreadable AutoMatchMinAmount keeps its
// start value 3.
TEST_F(ConfigAssetsTest, GameRulesFaults) {
    const GameRules rules = GameRules::FromJson(*Platform::Json::Parse(R"({
        "Selection": 7, "AutoMatchMinAmount": "x", "PreparingState": "Unknown", "GameState": 3
    })"));
    EXPECT_EQ(static_cast<int>(rules.Selection), 7);  // kept as read
    EXPECT_EQ(rules.AutoMatchMinAmount, 3);
    EXPECT_EQ(rules.PreparingState, LogicStateKind::None);
    EXPECT_EQ(rules.GameState, LogicStateKind::None);
    EXPECT_EQ(rules.AftergameState, LogicStateKind::None);
    // Held by reference, so lines logged after this point, such as the one for the asset that is
    // not an object, are found through it too.
    const auto& log = game.LogLines();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameRules: Selection 7 names no selection rule"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "GameRules: unknown logic state \"Unknown\" for PreparingState; the slot stays empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "GameRules: GameState does not name a logic state; the slot stays empty"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "GameRules: AftergameState is not set; the slot stays empty"));

    const GameRules notAnObject = GameRules::FromJson(*Platform::Json::Parse("[1]"));
    EXPECT_EQ(notAnObject.Selection, SelectionType::TapOnTiles);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "GameRules: the asset is not a JSON object; using the start values"));
    EXPECT_STREQ(ToString(SelectionType::BlastTap), "BlastTap");
}

// Every corpus file, loaded as an asset, ends in a record of either kind or an error line.
TEST_F(ConfigAssetsTest, TheHolderLoadsTheAssetsOnceAndNotTheSaves) {
    Platform::Resources::SetOverride("Entities/GeneralConfig", R"({"MinRandomLevelIndex": 3})");
    EXPECT_EQ(ConfigAssets::GeneralConfig().MinRandomLevelIndex, 3);
    EXPECT_EQ(ConfigAssets::GameRules().GameState, LogicStateKind::GameStateBlast);
    // The saves are not read ("No save data to load" would be logged).
    EXPECT_TRUE(game.LogLines().Lines().empty());

    // The record is already loaded, so the new text has no effect until Reset drops it and the
    // next call reads the asset again.
    Platform::Resources::SetOverride("Entities/GeneralConfig", R"({"MinRandomLevelIndex": 4})");
    EXPECT_EQ(ConfigAssets::GeneralConfig().MinRandomLevelIndex, 3);
    ConfigAssets::Reset();
    EXPECT_EQ(ConfigAssets::GeneralConfig().MinRandomLevelIndex, 4);
}

TEST_F(ConfigAssetsTest, JsonCorpusIsReadOrRefused) {
    const auto files = TestSupport::JsonCorpus();
    TUMBLETAP_JSON_CORPUS_OR_SKIP(files);
    for (const auto& file : files) {
        // One load per file feeds both readers: they share the resource loading.
        Platform::Resources::SetOverride("Entities/GameRules", TestSupport::ReadFile(file));
        game.LogLines().Clear();
        const auto json = Platform::Resources::LoadJson("Entities/GameRules");
        // A text that does not parse gives no document for the readers, but the loading itself
        // must have logged an error.
        if (!json) {
            EXPECT_TRUE(game.Logged(LogLevel::Error)) << file;
            continue;
        }
        for (int reader = 0; reader < 2; ++reader) {
            // Cleared before each reader so that an error from the first cannot pass for one from
            // the second.
            game.LogLines().Clear();
            if (reader == 0) {
                GameRules::FromJson(*json);
            } else {
                GeneralConfig::FromJson(*json);
            }
            if (!json->is_object()) {
                EXPECT_TRUE(game.Logged(LogLevel::Error)) << reader << " " << file;
            }
        }
    }
}

}  // namespace
