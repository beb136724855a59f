/*
 * Checks the number of tiles a level asks for against the most its moves can collect, and the log
 * report built on that check. Problems takes a configuration, limits and a selection rule and
 * returns the problems as texts; Report works on the configuration in a catalog and writes such
 * texts to the log. Board sizes and moves are clamped to the limits first, so the figures in the
 * texts come from the clamped values.
 */
#include "logic/levels/LevelConfigCheck.h"

#include <gtest/gtest.h>

#include "logic/levels/GeneralConfig.h"
#include "logic/levels/LevelConfigParser.h"
#include "support/LevelTestSupport.h"

namespace {

// The ranges are fixed here, so the ceilings worked out in the cases do not move when the shipped
// settings change.
GeneralConfig Limits() {
    GeneralConfig limits;
    limits.Rows = {5, 10};
    limits.Columns = {5, 10};
    limits.UniqueTilesAmount = {3, 6};
    limits.Moves = {5, 99};
    return limits;
}

// The level is number 4 but sits at index 0, so the texts tell number and row apart. Two tile ids
// ask for amount each, so the demand is twice amount: 15 gives 30.
LevelConfig OneLevel(std::int32_t rows, std::int32_t columns, std::int32_t moves, std::int32_t tilesAmount,
                     std::int32_t amount) {
    LevelConfig config;
    LevelConfigEntity level;
    level.Lvl = 4;
    level.Rows = rows;
    level.Columns = columns;
    level.Moves = moves;
    level.TilesAmount = tilesAmount;
    level.TargetType = "goal";
    config.Levels.push_back(std::make_shared<const LevelConfigEntity>(level));
    AllTilesData goal(0);
    goal.Name = "goal";
    goal.Tile01 = amount;
    goal.Tile02 = amount;
    goal.Tile06 = 1000000;  // beyond the level's ids: not asked
    config.Targets.push_back(goal);
    return config;
}

TEST(LevelConfigCheckTest, LevelsThatAskMoreThanTheirMovesCanCollectAreFound) {
    struct Case {
        const char* name;
        LevelConfig config;
        SelectionType rule;
        std::vector<std::string> expected;
    };
    const std::string tooMuchTap =
        "Level 4 (row 0): asks for 32 tiles, more than its 5 moves can ever collect under the TapOnTiles "
        "rule (15)";
    // Under the tap rule a move counts for 3 tiles, so 10 moves give 30 and 5 give 15. Under the
    // blast rule it counts for a full board: 5 * 5 * 5 = 125 admits 2 * 62 = 124 but not 126, and
    // a 3 by 3 board is first raised to 5 by 5. The largest amount doubles to 4294967294, too big
    // for a signed 32-bit sum. Amounts of 0 or below ask for nothing, and the fallback of 10 for
    // each of 3 ids makes 30.
    const Case cases[] = {
        {"tap rule, just enough", OneLevel(9, 9, 10, 3, 15), SelectionType::TapOnTiles, {}},
        {"tap rule, one too many",
         OneLevel(9, 9, 10, 3, 16),
         SelectionType::TapOnTiles,
         {"Level 4 (row 0): asks for 32 tiles, more than its 10 moves can ever collect under the TapOnTiles "
          "rule "
          "(30)"}},
        {"tap rule, moves clamped up to 5",
         OneLevel(9, 9, -7, 3, 16),
         SelectionType::TapOnTiles,
         {tooMuchTap}},
        {"blast rule, a full board a move", OneLevel(5, 5, 5, 3, 62), SelectionType::BlastTap, {}},
        {"blast rule, beyond the board",
         OneLevel(3, 3, 5, 3, 63),
         SelectionType::BlastTap,
         {"Level 4 (row 0): asks for 126 tiles, more than its 5 moves can ever collect under the BlastTap "
          "rule "
          "(125)"}},
        {"largest amounts do not overflow",
         OneLevel(9, 9, 99, 3, 2147483647),
         SelectionType::BlastTap,
         {"Level 4 (row 0): asks for 4294967294 tiles, more than its 99 moves can ever collect under the "
          "BlastTap rule (8019)"}},
        {"no objective",
         OneLevel(9, 9, 20, 3, 0),
         SelectionType::BlastTap,
         {"Level 4 (row 0): its targets ask for no tile; 10 of each id are asked instead"}},
        {"no objective and too few moves",
         OneLevel(9, 9, 5, 3, -4),
         SelectionType::TapOnTiles,
         {"Level 4 (row 0): its targets ask for no tile; 10 of each id are asked instead",
          "Level 4 (row 0): asks for 30 tiles, more than its 5 moves can ever collect under the TapOnTiles "
          "rule "
          "(15)"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(LevelConfigCheck::Problems(test.config, Limits(), test.rule), test.expected);
    }
}

// The rule is asserted first because Problems is then called with BlastTap written out, and the
// result speaks for the shipped game only if that is the shipped rule.
TEST(LevelConfigCheckTest, TheShippedLevelsArePlayableUnderTheShippedRule) {
    TestSupport::IsolatedGame game;
    ASSERT_TRUE(LevelConfigParser::LoadShipped(game.levels));
    ASSERT_EQ(Settings::GameRules().Selection, SelectionType::BlastTap);
    EXPECT_EQ(
        LevelConfigCheck::Problems(*game.levels.Config(), Settings::GeneralConfig(), SelectionType::BlastTap),
        std::vector<std::string>{});
}

TEST(LevelConfigCheckTest, TheReportLogsAFewLinesAndCountsTheRest) {
    TestSupport::IsolatedGame game;
    Settings::SetGeneralConfig(Limits());
    LevelConfig config = OneLevel(9, 9, 5, 3, 0);
    // Each push_back copies the shared pointer, so all twelve rows are one level object and yield
    // the same text.
    for (int i = 0; i < 11; ++i) {
        config.Levels.push_back(config.Levels[0]);
    }
    game.levels.Put(config);
    game.LogLines().Clear();
    EXPECT_EQ(LevelConfigCheck::Report(game.levels), 12u);
    const auto& lines = game.LogLines().Lines();
    // Twelve problem rows give eight lines of their own and a ninth that counts the other 4.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].Text,
              "Levels configuration: Level 4 (row 0): its targets ask for no tile; 10 of each id are asked "
              "instead");
    EXPECT_EQ(lines[8].Text, "Levels configuration: and 4 more levels that cannot be played as written");
}

}  // namespace
