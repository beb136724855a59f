/*
 * Checks that text becomes either a parsed scenario or a rejection with a reason, first over a
 * public corpus of JSON files, then over one full scenario and five faulty ones.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ScenarioFile.h"
#include "platform/services/FileStore.h"
#include "support/JsonCorpus.h"

namespace {

// Every file of the public JSON parser corpus ends in a scenario or a clean rejection with a reason.
TEST(ScenarioFile, JsonCorpusNeverCrashes) {
    const auto files = TestSupport::JsonCorpus();
    TUMBLETAP_JSON_CORPUS_OR_SKIP(files);
    int count = 0;
    for (const auto& file : files) {
        auto text = Platform::FileStore::ReadAll(file);
        ASSERT_TRUE(text) << file;
        std::string error;
        auto scenario = Scenario::ScenarioFile::Parse(*text, &error);
        const std::string name = file.filename().string();
        // In this corpus the prefix n_ marks text that a JSON parser must reject. Files without it
        // may still be refused, since valid JSON need not be a scenario.
        if (name.rfind("n_", 0) == 0) {
            EXPECT_FALSE(scenario) << name;
        }
        if (!scenario) {
            EXPECT_FALSE(error.empty()) << name;
        }
        ++count;
    }
    EXPECT_GT(count, 300);
}

TEST(ScenarioFile, ReadsEveryKey) {
    std::string error;
    auto scenario = Scenario::ScenarioFile::Parse(R"({"rules": "tap", "seed": 7, "tilesAmount": 4,
        "spawn": [0, 1], "moves": 20, "board": ["0 0 1 2", "1 # 2H 3", ". 1 1 g2"],
        "steps": [{"tap": [1, 2]}, {"wait": 1.5}, {"print": "board"}]})",
                                                  &error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_FALSE(scenario->BlastRule);
    EXPECT_EQ(*scenario->Seed, 7u);
    EXPECT_EQ(scenario->Spawn, (std::vector<int>{0, 1}));
    EXPECT_EQ(*scenario->Moves, 20);
    ASSERT_EQ(scenario->Board->Rows(), 3);
    // Rows and columns count from 0. In row 1, "1 # 2H 3", the # gives Code 1 and 2H gives
    // SuperType 2; in row 2, the dot gives TileId -1 and g2 gives Code 2.
    EXPECT_EQ(scenario->Board->Cells[1][1].Code, 1);
    EXPECT_EQ(scenario->Board->Cells[1][2].SuperType, 2);
    EXPECT_EQ(scenario->Board->Cells[2][0].TileId, -1);
    EXPECT_EQ(scenario->Board->Cells[2][3].Code, 2);
    ASSERT_EQ(scenario->Steps.size(), 3u);
    EXPECT_EQ(scenario->Steps[1].Seconds, 1.5);

    const char* rejected[][2] = {
        {R"({"board": ["0 1", "2"]})", "board row 1 has 1 cells, row 0 has 2"},
        {R"({"tilesAmount": 9})", "\"tilesAmount\" must be from 1 to 6"},
        {R"({"steps": [{"tap": [1]}]})", "steps[0]: \"tap\" must be [ROW, COLUMN]"},
        {R"({"colour": 1})", "unknown key \"colour\""},
        {R"([1, 2])", "a scenario is a JSON object"},
    };
    // One error string serves all the cases, so each rejection has to replace the reason left by
    // the one before.
    for (const auto& [text, reason] : rejected) {
        EXPECT_FALSE(Scenario::ScenarioFile::Parse(text, &error)) << text;
        EXPECT_EQ(error, reason);
    }
}

}  // namespace
