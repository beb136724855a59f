/*
 * Checks how board shapes are read from JSON, chosen by size and id, and printed. Reading is
 * tolerant: a broken entry is dropped with a warning and the rest of the list is kept. Choosing
 * never fails either, since an id without a usable shape gives a full board of the size asked for.
 * Most tests also look at the log, because it is the sign that data was dropped.
 */
#include "logic/levels/BoardShapes.h"

#include <gtest/gtest.h>

#include "support/LevelTestSupport.h"

namespace {

using Grid = std::vector<std::vector<std::int32_t>>;

// Sets the grid alone, so the rows and columns fields keep their start value 5. An 8 x 8 shape
// made here is still found by GetShape, which shows that the lookup goes by the grid.
BoardShape Shape(Grid grid) {
    BoardShape shape;
    shape.LevelGenerationShape = std::move(grid);
    return shape;
}

Grid Filled(int rows, int columns, std::int32_t code) {
    return Grid(static_cast<size_t>(rows), std::vector<std::int32_t>(static_cast<size_t>(columns), code));
}

class BoardShapesTest : public ::testing::Test {
protected:
    // Several tests count log lines exactly, so they depend on a log that holds nothing from
    // another test.
    TestSupport::IsolatedGame game;
};

TEST_F(BoardShapesTest, TheFirstShapeOfASizeIsNeverChosen) {
    BoardShapes database;
    // An id counts only the shapes of the requested size. The 8 x 8 shapes have ids 0, 1 and 2
    // although they stand at places 0, 2 and 3 of the list, so id 1 gives the grid of code 2. Id 0
    // is held back, and 3, -1 and 1000 are out of range; these four give the full board.
    database.shapes = {Shape(Filled(8, 8, 1)), Shape(Filled(9, 9, 7)), Shape(Filled(8, 8, 2)),
                       Shape(Filled(8, 8, 3))};
    struct Case {
        std::int32_t id;
        std::int32_t code;  // the cell code of the shape expected; 0 for the full board
    };
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 3}, Case{3, 0}, Case{-1, 0}, Case{1000, 0}}) {
        const BoardShape shape = database.GetShape(8, 8, c.id);
        EXPECT_EQ(shape.LevelGenerationShape, Filled(8, 8, c.code)) << c.id;
    }
    // Only 9 x 9 shape A exists: it is never returned.
    EXPECT_EQ(database.GetShape(9, 9, 1).LevelGenerationShape, Filled(9, 9, 0));
    // No shape of the size: a full board of that size.
    const BoardShape other = database.GetShape(7, 9, 1);
    EXPECT_EQ(other.Rows(), 7);
    EXPECT_EQ(other.Columns(), 9);
    EXPECT_EQ(other.LevelGenerationShape, Filled(7, 9, 0));
    EXPECT_TRUE(game.LogLines().Lines().empty());
}

TEST_F(BoardShapesTest, SizeIsTheGridsSize) {
    BoardShape shape;
    EXPECT_EQ(shape.rows, 5);
    EXPECT_EQ(shape.columns, 5);
    EXPECT_EQ(shape.Rows(), 0);
    EXPECT_EQ(shape.Columns(), 0);
    shape.LevelGenerationShape = Filled(2, 3, 0);
    EXPECT_EQ(shape.Rows(), 2);
    EXPECT_EQ(shape.Columns(), 3);
    EXPECT_EQ(shape.rows, 5);  // the stored fields are not used
}

TEST_F(BoardShapesTest, PrintLogsOneWarningPerRow) {
    Shape({{0, 1, 2}, {2, 1, 0}}).Print();
    const auto& lines = game.LogLines().Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Level, Platform::LogLevel::Warning);
    // Each code is written with a space before it, hence the leading one.
    EXPECT_EQ(lines[0].Text, " 0 1 2");
    EXPECT_EQ(lines[1].Text, " 2 1 0");
}

TEST_F(BoardShapesTest, ReadsShapesInOrderAndLeavesOutBrokenOnes) {
    const auto json = *Platform::Json::Parse(R"({"shapes": [
        {"rows": 2, "columns": 2, "LevelGenerationShape": [[0, 1], [2, 5]]},
        {"rows": 2, "columns": 3, "LevelGenerationShape": [[0, 1, 1], [2, 5]]},
        {"LevelGenerationShape": [[0, 1], [2, "x"]]},
        {"LevelGenerationShape": []},
        {"LevelGenerationShape": [[], []]},
        {"rows": 3},
        "not a shape",
        {"rows": "two", "LevelGenerationShape": [[1.0, 2], [0, 0]]}
    ]})");
    const BoardShapes database = BoardShapes::FromJson(json);
    // Entries 0 and 7 survive. Entry 7 shows two allowances: 1.0 is accepted as the integer 1, and
    // the unreadable "two" leaves rows at 5 without costing the shape its place. Code 5 in entry 0
    // is kept as it is.
    ASSERT_EQ(database.shapes.size(), 2u);
    EXPECT_EQ(database.shapes[0].LevelGenerationShape, (Grid{{0, 1}, {2, 5}}));
    EXPECT_EQ(database.shapes[0].rows, 2);
    EXPECT_EQ(database.shapes[1].LevelGenerationShape, (Grid{{1, 2}, {0, 0}}));
    EXPECT_EQ(database.shapes[1].rows, 5);

    std::vector<std::string> warnings;
    for (const auto& line : game.LogLines().Lines()) {
        EXPECT_EQ(line.Level, Platform::LogLevel::Warning);
        warnings.push_back(line.Text);
    }
    // Six entries left out, 1 to 6, and one wrong field in entry 7. The numbers in the messages
    // are places in the JSON list, not in the database, where entry 7 ends up at 1.
    ASSERT_EQ(warnings.size(), 7u);
    EXPECT_EQ(warnings[0],
              "BoardShapes: shape 1 is left out: its rows are ragged (row 0 has 3 cells, row 1 has 2)");
    EXPECT_EQ(warnings[1], "BoardShapes: shape 2 is left out: cell (1, 1) is not an integer code");
    EXPECT_EQ(warnings[2], "BoardShapes: shape 3 is left out: it has no cells");
    EXPECT_EQ(warnings[6], "BoardShapes: values of the wrong type keep their start values: shapes[7].rows");
}

TEST_F(BoardShapesTest, TheShippedDatabaseHoldsUsableShapes) {
    const auto json = Platform::Resources::LoadJson("Entities/BoardShapeDatabase");
    ASSERT_TRUE(json);
    const BoardShapes database = BoardShapes::FromJson(*json);
    // A silent log means that no shape was dropped, which would have moved the ids of the later
    // ones of its size.
    EXPECT_TRUE(game.LogLines().Lines().empty());
    bool hasGlass = false;
    for (const auto& [rows, columns] :
         {std::pair{8, 8}, std::pair{9, 9}, std::pair{10, 10}, std::pair{7, 9}}) {
        // Counts the shapes of this size in list order, the way GetShape numbers them.
        int index = 0;
        bool hasBlock = false;
        for (const auto& shape : database.shapes) {
            if (shape.Rows() != rows || shape.Columns() != columns) {
                continue;
            }
            // Index 0 is never played; the others must leave most of the board to tiles.
            int blocked = 0;
            for (const auto& row : shape.LevelGenerationShape) {
                for (std::int32_t code : row) {
                    blocked += code == 1 ? 1 : 0;
                    hasGlass = hasGlass || (index > 0 && code == 2);
                }
            }
            hasBlock = hasBlock || (index > 0 && blocked > 0);
            // Fewer than a quarter of the cells may be blocks: at most 15 of 64 on 8 x 8, at most
            // 20 of 81 on 9 x 9. This is checked for index 0 too.
            EXPECT_LT(blocked * 4, rows * columns);
            ++index;
        }
        // Three shapes leave two that can be chosen. Blocks are required for each size, glass just
        // once over all four sizes.
        EXPECT_GE(index, 3) << rows << " x " << columns;
        EXPECT_TRUE(hasBlock) << rows << " x " << columns;
    }
    EXPECT_TRUE(hasGlass);
}

TEST_F(BoardShapesTest, RootsThatHoldNoListGiveAnEmptyDatabase) {
    for (const char* text : {"[]", "{}", R"({"shapes": 3})", "\"shapes\""}) {
        // Cleared for each root, so the count of one below belongs to this text alone.
        game.LogLines().Clear();
        EXPECT_TRUE(BoardShapes::FromJson(*Platform::Json::Parse(text)).shapes.empty()) << text;
        EXPECT_EQ(game.LogLines().Lines().size(), 1u) << text;
    }
}

// Every corpus file read through the asset path ends in a database or an error line.
TEST_F(BoardShapesTest, JsonCorpusIsReadOrRefused) {
    const auto files = TestSupport::JsonCorpus();
    TUMBLETAP_JSON_CORPUS_OR_SKIP(files);
    for (const auto& file : files) {
        game.LogLines().Clear();
        const std::string text = TestSupport::ReadFile(file);
        // The override sends the file's text through the same loading call that the shipped
        // database uses.
        Platform::Resources::SetOverride("Entities/BoardShapeDatabase", text);
        const auto json = Platform::Resources::LoadJson("Entities/BoardShapeDatabase");
        if (!json) {
            EXPECT_TRUE(game.Logged(Platform::LogLevel::Error)) << file;
            continue;
        }
        const BoardShapes database = BoardShapes::FromJson(*json);
        // Text can parse and still have a root that is no object, such as a list; that has to
        // leave an error in the log as well.
        if (!json->is_object()) {
            EXPECT_TRUE(game.Logged(Platform::LogLevel::Error)) << file;
        }
        // No corpus file holds a shapes list, so nothing is read.
        EXPECT_TRUE(database.shapes.empty()) << file;
    }
}

}  // namespace
