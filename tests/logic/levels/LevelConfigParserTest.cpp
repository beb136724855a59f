#include "logic/levels/LevelConfigParser.h"

#include <gtest/gtest.h>

#include "support/LevelTestSupport.h"

namespace {

using Platform::LogLevel;

class LevelConfigParserTest : public ::testing::Test {
protected:
    TestSupport::IsolatedGame game;
};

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
    for (size_t i = 1; i < config->Levels.size(); ++i) {
        EXPECT_TRUE(config->Levels[i]->StarScores.empty()) << i;
        EXPECT_EQ(config->Levels[i]->Lvl, static_cast<std::int32_t>(i + 1));
    }
    ASSERT_EQ(game.LogLines().Lines().size(), 1u);
    EXPECT_EQ(game.LogLines().Lines()[0].Text,
              "Levels configuration: 6 values of the wrong type were read as defaults: Levels[2].StarScores, "
              "Levels[3].StarScores, Levels[4].StarScores, Levels[5].StarScores, Levels[6].StarScores, "
              "Levels[7].StarScores");
}

TEST_F(LevelConfigParserTest, TextThatIsNoObjectIsRejected) {
    for (const char* text : {"", "[]", "42", "\"Levels\"", "{\"Levels\": [", "{} trailing", "null"}) {
        std::string error;
        EXPECT_FALSE(LevelConfigParser::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    const std::string withNul("{\"Levels\": []}\0", 15);
    EXPECT_FALSE(LevelConfigParser::Parse(withNul));
}

TEST_F(LevelConfigParserTest, ApplyPutsAConfigurationInForce) {
    EXPECT_FALSE(LevelConfigParser::LevelConfig);
    ASSERT_TRUE(LevelConfigParser::ApplyText(TwoLevels, "test"));
    ASSERT_TRUE(LevelConfigParser::LevelConfig);
    EXPECT_EQ(LevelConfigParser::LevelConfig->Levels.size(), 2u);
}

TEST_F(LevelConfigParserTest, BadTextKeepsTheConfigurationInForce) {
    ASSERT_TRUE(LevelConfigParser::ApplyText(TwoLevels, "shipped"));
    const auto inForce = LevelConfigParser::LevelConfig;
    const auto row = inForce->Levels[0];

    EXPECT_FALSE(LevelConfigParser::ApplyText("<html>Bad gateway</html>", "download"));
    EXPECT_FALSE(LevelConfigParser::ApplyText(R"({"Levels": [], "Targets": []})", "download"));
    EXPECT_FALSE(
        LevelConfigParser::ApplyText(R"({"levels": [{"Lvl": 1}]})", "download"));  // keys are case-sensitive
    EXPECT_EQ(LevelConfigParser::LevelConfig, inForce);

    const auto& lines = game.LogLines().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Level, LogLevel::Error);
    EXPECT_EQ(lines[0].Text.rfind("Levels configuration from download not applied (not JSON: ", 0), 0u)
        << lines[0].Text;
    EXPECT_EQ(lines[1].Text,
              "Levels configuration from download not applied (it has no levels); the configuration in force "
              "stays");

    // A replacement leaves rows held elsewhere alive.
    ASSERT_TRUE(LevelConfigParser::ApplyText(R"({"Levels": [{"Lvl": 99}]})", "download"));
    EXPECT_EQ(row->Lvl, 7);
}

TEST_F(LevelConfigParserTest, AConfigurationWithoutOneUsableLevelRowIsRefused) {
    ASSERT_TRUE(LevelConfigParser::ApplyText(TwoLevels, "shipped"));
    const auto inForce = LevelConfigParser::LevelConfig;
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
        SCOPED_TRACE(text.substr(0, 80));
        game.LogLines().Clear();
        std::string error;
        EXPECT_FALSE(LevelConfigParser::Parse(text, &error));
        EXPECT_EQ(error, "it has no usable level rows");
        EXPECT_FALSE(LevelConfigParser::ApplyText(text, "download"));
        EXPECT_TRUE(
            game.LogLines().Contains(LogLevel::Error,
                                     "Levels configuration from download not applied (it has no usable "
                                     "level rows); the configuration in force stays"));
        EXPECT_EQ(LevelConfigParser::LevelConfig, inForce);
    }
    // One usable row is enough: the unusable ones stay as rows of defaults, in their places.
    ASSERT_TRUE(LevelConfigParser::ApplyText(R"({"Levels": [0, {"Lvl": 3}, []]})", "download"));
    ASSERT_EQ(LevelConfigParser::LevelConfig->Levels.size(), 3u);
    EXPECT_EQ(LevelConfigParser::LevelConfig->Levels[1]->Lvl, 3);
}

TEST_F(LevelConfigParserTest, LoadShippedReadsTheResource) {
    Platform::Resources::SetOverride("LevelsConfig", TwoLevels);
    EXPECT_TRUE(LevelConfigParser::LoadShipped());
    ASSERT_TRUE(LevelConfigParser::LevelConfig);
    EXPECT_EQ(LevelConfigParser::LevelConfig->Levels[0]->Lvl, 7);
}

TEST_F(LevelConfigParserTest, MissingShippedResourceIsAnError) {
    const std::filesystem::path assets = Platform::Resources::AssetsRoot();
    Platform::Resources::SetAssetsRoot(game.DataDirectory());
    EXPECT_FALSE(LevelConfigParser::LoadShipped());
    Platform::Resources::SetAssetsRoot(assets);
    EXPECT_FALSE(LevelConfigParser::LevelConfig);
    ASSERT_EQ(game.LogLines().Lines().size(), 1u);
    EXPECT_EQ(game.LogLines().Lines()[0].Level, LogLevel::Error);
    EXPECT_EQ(
        game.LogLines().Lines()[0].Text.rfind("Levels configuration resource LevelsConfig not loaded: ", 0),
        0u);
}

TEST_F(LevelConfigParserTest, TheShippedConfigurationIsComplete) {
    ASSERT_TRUE(LevelConfigParser::LoadShipped());
    const auto& config = *LevelConfigParser::LevelConfig;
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

TEST_F(LevelConfigParserTest, LogCountsOfTheConfigurationInForce) {
    LevelConfigParser::LogCounts();
    ASSERT_TRUE(LevelConfigParser::ApplyText(TwoLevels, "test"));
    LevelConfigParser::LogCounts();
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

TEST_F(LevelConfigParserTest, TheUrlIsSetByTheBuildAndIsNoneUnlessSet) {
    const std::string& url = LevelConfigParser::levelsConfigURL;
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
            LevelConfigParser::ApplyText(TestSupport::ReadFile(file), file.filename().string());
        if (!applied) {
            EXPECT_TRUE(game.Logged(LogLevel::Error)) << file;
        }
        if (file.filename().string().rfind("n_", 0) == 0) {
            EXPECT_FALSE(applied) << file;
        }
    }
    // No file of the corpus is a levels configuration.
    EXPECT_FALSE(LevelConfigParser::LevelConfig);
}

}  // namespace
