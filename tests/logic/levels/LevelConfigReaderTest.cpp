/*
 * Builds JSON texts and has a reader work through them in small steps: a test calls Step until it
 * returns true, then looks at Result, which is set on success, or at Error, which gives the reason
 * when it is not. The texts are a large valid configuration, very deep nesting, and inputs that
 * must be refused. Where steps are counted, they are held against the reader's own batch
 * constants, so doing all the work in one call would fail.
 */
#include "logic/levels/LevelConfigReader.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LevelTestSupport.h"

namespace {

using Platform::LogLevel;

class LevelConfigReaderTest : public ::testing::Test {
protected:
    TestSupport::IsolatedGame game;
};

// `count` level rows, each naming its own objective row, about 190 bytes a level.
std::string ManyLevels(int count) {
    // Level i has 10 + i % 50 moves and names target Ti, whose Tile01 is i again, so dropped or
    // swapped rows show up as wrong numbers: level 998 has 58 moves and target T998.
    std::string text = "{\"Levels\": [";
    for (int i = 1; i <= count; ++i) {
        text += (i > 1 ? ",\n" : "") + std::string("{\"Lvl\": ") + std::to_string(i) +
                ", \"Pack\": \"Sweets\", \"Rows\": 6, \"Columns\": 7, \"GridShape\": 0, \"TilesAmount\": 3, "
                "\"Moves\": " +
                std::to_string(10 + i % 50) + ", \"TargetType\": \"T" + std::to_string(i) +
                "\", \"SpawnDistribution\": \"Even\"}";
    }
    text += "], \"Targets\": [";
    for (int i = 1; i <= count; ++i) {
        text += (i > 1 ? "," : "") + std::string("{\"Name\": \"T") + std::to_string(i) +
                "\", \"Tile01\": " + std::to_string(i) + "}";
    }
    text +=
        "], \"TileDistribution\": [{\"Name\": \"Even\", \"Tile01\": 10, \"Tile02\": 10, \"Tile03\": 10}]}";
    return text;
}

TEST_F(LevelConfigReaderTest, ALargeTextIsReadInManySmallStepsToTheWholeConfiguration) {
    const int count = 6000;
    const std::string text = ManyLevels(count);
    ASSERT_GT(text.size(), 1000000u);
    LevelConfigReader reader(text);
    // Counting starts at 1 because the call that returns true ends the loop uncounted.
    std::size_t steps = 1;
    while (!reader.Step()) {
        ++steps;
    }
    // At least one step per slice of text and per batch of rows: no step does it all.
    EXPECT_GE(steps,
              text.size() / LevelConfigReader::TextSliceBytes + 2 * count / LevelConfigReader::RowsPerStep);
    ASSERT_TRUE(reader.Result()) << reader.Error();
    const LevelConfig& config = *reader.Result();
    ASSERT_EQ(config.Levels.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(config.Targets.size(), static_cast<std::size_t>(count));
    // The stride checks seven rows, from 1 and 998 up to 5983, spread over the whole list.
    for (int i = 1; i <= count; i += 997) {
        const LevelConfigEntity& level = *config.Levels[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(level.Lvl, i);
        EXPECT_EQ(level.Moves, 10 + i % 50);
        EXPECT_EQ(level.TargetType, "T" + std::to_string(i));
        EXPECT_EQ(config.Targets[static_cast<std::size_t>(i - 1)].Tile01, i);
    }
    EXPECT_EQ(config.TileDistribution.at(0).Tile03, 10);
    EXPECT_FALSE(game.Logged(LogLevel::Warning));
}

TEST_F(LevelConfigReaderTest, DeeplyNestedValuesAreReadAndFreedInSteps) {
    // An ignored key holding arrays nested 300,000 deep, besides one usable level.
    const std::size_t depth = 300000;
    // The brackets balance, so this is valid JSON, and the level after them shows that reading
    // goes on past the junk. Code that recursed once per array, to read or to free it, would need
    // 300,000 stack frames.
    const std::string text = "{\"Junk\": " + std::string(depth, '[') + std::string(depth, ']') +
                             ", \"Levels\": [{\"Lvl\": 4, \"Moves\": 9}]}";
    LevelConfigReader reader(text);
    std::size_t steps = 1;
    while (!reader.Step()) {
        ++steps;
    }
    ASSERT_TRUE(reader.Result()) << reader.Error();
    ASSERT_EQ(reader.Result()->Levels.size(), 1u);
    EXPECT_EQ(reader.Result()->Levels[0]->Moves, 9);
    EXPECT_GE(steps, depth / LevelConfigReader::ValuesFreedPerStep);  // freed a batch at a time
}

TEST_F(LevelConfigReaderTest, ATextThatIsNoConfigurationEndsWithTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Column 15 is the ] after the comma in the first text. In the third, a number, an array and a
    // row whose Lvl is a string all fail to count as usable.
    const Case cases[] = {
        {"{\"Levels\": [1,]}", "not JSON: syntax error at line 1, column 15: a value was expected"},
        {"[{\"Levels\": []}]", "the text is not a JSON object"},
        {"{\"Levels\": [0, [], {\"Lvl\": \"1\"}]}", "it has no usable level rows"},
    };
    for (const Case& c : cases) {
        LevelConfigReader reader(c.text);
        while (!reader.Step()) {
        }
        EXPECT_FALSE(reader.Result()) << c.text;
        EXPECT_EQ(reader.Error(), c.error);
    }
    // A large download of unusable rows, read in many steps, is refused the same way.
    std::string rows = "{\"Levels\": [0";
    // With the leading 0 this makes 9001 rows, below the 10000 limit, so the refusal is for
    // useless rows and not for their number.
    for (int i = 0; i < 9000; ++i) {
        rows += ", {\"Moves\": \"many\", \"Note\": \"a row of no use to anyone at all\"}";
    }
    rows += "]}";
    ASSERT_GT(rows.size(), 4 * LevelConfigReader::TextSliceBytes);
    LevelConfigReader reader(rows);
    while (!reader.Step()) {
    }
    EXPECT_FALSE(reader.Result());
    EXPECT_EQ(reader.Error(), "it has no usable level rows");
}

TEST_F(LevelConfigReaderTest, AListOfMoreRowsThanAConfigurationMayHoldIsRefused) {
    // One row, then as many more as the most a list may hold.
    std::string list = "[{\"Lvl\": 1}";
    // The zeros are no usable rows but still count towards the limit: 1 + 10000 gives the 10001 in
    // the message.
    for (std::size_t i = 0; i < LevelConfigCheck::MaxRows; ++i) {
        list += ", 0";
    }
    list += "]";
    for (const std::string key : {"Levels", "Targets", "TileDistribution"}) {
        // The other two lists come with a valid level, so only the long list can cause the
        // refusal.
        const std::string text = key == "Levels"
                                     ? "{\"Levels\": " + list + "}"
                                     : "{\"Levels\": [{\"Lvl\": 1}], \"" + key + "\": " + list + "}";
        LevelConfigReader reader(text);
        while (!reader.Step()) {
        }
        EXPECT_FALSE(reader.Result()) << key;
        EXPECT_EQ(reader.Error(),
                  "its " + key + " list has 10001 rows, more than the 10000 a configuration may hold");
    }
}

}  // namespace
