/*
 * Checks the searches for groups of touching tiles, by comparison with a plain recursive search on
 * random boards and by small boards worked out by hand. The random boards come from fixed seeds,
 * so a failing round can be repeated. Most comparisons cover the order of the tiles as well as
 * their membership, because a match takes its centre from the position in that order. The
 * labelling pass is checked against the single searches, which the reference search has its own
 * test for. The rest covers boards without pairs, the centre rule and null constructor arguments.
 */
#include <gtest/gtest.h>
#include "logic/core/RunContext.h"

#include <random>
#include <string>

#include "logic/board/MatchChecker.h"
#include "logic/board/MatchFinder.h"
#include "logic/util/ArgumentNullError.h"
#include "support/BoardFixture.h"

namespace {

using MatchCore::Match;
using MatchCore::MatchFinder;

// Keeps the order of discovery, so comparing two results also compares the order in which the
// tiles were found.
std::vector<std::pair<int, int>> Cells(const Match& match) {
    std::vector<std::pair<int, int>> cells;
    for (const auto& tile : match.Tiles) {
        cells.emplace_back(tile->Row(), tile->Column());
    }
    return cells;
}

class MatchFinderTest : public LogicTest {};

// A random board of up to 10 x 10 cells and one to four ids, with holes, blocks and rockets.
std::vector<std::string> RandomBoard(std::mt19937& draw) {
    // Gives 0 to n - 1, and n must be positive. The engine's sequence is fixed by the standard,
    // unlike the results of the library's distributions, so a seed gives the same boards
    // everywhere.
    auto below = [&](int n) { return static_cast<int>(draw() % static_cast<std::uint32_t>(n)); };
    const int rows = 1 + below(10);
    const int columns = 1 + below(10);
    const int ids = 1 + below(4);
    std::vector<std::string> tokens;
    for (int row = 0; row < rows; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            // Of the 20 rolls, 0 makes a hole, 1 a block, 2 to 4 a rocket and 5 to 19 an ordinary
            // tile. A roll of 3 with id 2 gives "2H".
            const int roll = below(20);
            line += column ? " " : "";
            line += roll == 0 ? "." : roll == 1 ? "#" : std::to_string(below(ids)) + (roll < 5 ? "H" : "");
        }
        tokens.push_back(line);
    }
    return tokens;
}

// All joins equal ids whether or not a tile has a super element, NoSuper joins equal ids but does
// not enter super elements, and OnlySupers joins super elements of different ids.
enum class Rule { All, NoSuper, OnlySupers };

// The search as it was first written, kept as the reference: recursive, the start tile taken as it
// is, each neighbour entered as soon as the rule takes it, right, left, below, above.
void ReferenceSearch(const MatchCore::GridModel& model, Rule rule, int row, int column,
                     std::vector<char>& seen, std::vector<std::pair<int, int>>& found) {
    // The caller decides how long the marks last: fresh marks give the group of one start cell,
    // while marks kept between calls make a later start inside a known group return nothing.
    char& mark = seen[static_cast<size_t>(row * model.Columns() + column)];
    if (mark) {
        return;
    }
    mark = 1;
    const auto& tile = model.Tiles(row, column);
    if (!tile) {
        return;
    }
    found.emplace_back(row, column);
    for (const auto& [r, c] : {std::pair{row, column + 1}, std::pair{row, column - 1},
                               std::pair{row + 1, column}, std::pair{row - 1, column}}) {
        // Contains has to come first: with 4 columns, the cell (1, -1) would index mark 3, the
        // last cell of row 0. The marks are read at each step because an earlier neighbour's
        // branch may already have taken this cell.
        if (!model.Contains(r, c) || seen[static_cast<size_t>(r * model.Columns() + c)] ||
            !model.Tiles(r, c)) {
            continue;
        }
        const auto& next = *model.Tiles(r, c);
        const bool takes = rule == Rule::OnlySupers
                               ? next.SuperElement() != nullptr
                               : next.Id() == tile->Id() && (rule == Rule::All || !next.SuperElement());
        if (takes) {
            ReferenceSearch(model, rule, r, c, seen, found);
        }
    }
}

TEST_F(MatchFinderTest, SearchesFromEveryCellFindTheReferenceSearchsTilesInItsOrder) {
    // Random boards: both rules' searches from every cell, one after another on the same finder, and
    // the whole-board scan (ids alone) give the reference's cells in the reference's order.
    std::mt19937 draw(17);
    for (int round = 0; round < 200; ++round) {
        auto model = ModelFromTokens(RandomBoard(draw));
        MatchFinder finder(model.get());
        const size_t cells = static_cast<size_t>(model->Rows() * model->Columns());
        std::vector<std::vector<std::pair<int, int>>> groups;
        // Shared by all start cells of the board, unlike the fresh marks of each single search, so
        // each group is collected once, from its first cell in row-major order.
        std::vector<char> scanned(cells, 0);
        for (int row = 0; row < model->Rows(); ++row) {
            for (int column = 0; column < model->Columns(); ++column) {
                for (const Rule rule : {Rule::NoSuper, Rule::OnlySupers}) {
                    std::vector<char> seen(cells, 0);
                    std::vector<std::pair<int, int>> expected;
                    ReferenceSearch(*model, rule, row, column, seen, expected);
                    const Match found = rule == Rule::NoSuper ? finder.FindNoSuper(row, column)
                                                              : finder.FindOnlySupers(row, column);
                    ASSERT_EQ(Cells(found), expected)
                        << "round " << round << " cell " << row << " " << column;
                }
                std::vector<std::pair<int, int>> group;
                ReferenceSearch(*model, Rule::All, row, column, scanned, group);
                // Same minimum as FindAll(2) below. Lone tiles, empty cells and cells already
                // scanned give fewer than two and drop out.
                if (group.size() >= 2) {
                    groups.push_back(group);
                }
            }
        }
        std::vector<std::vector<std::pair<int, int>>> all;
        for (const Match& match : finder.FindAll(2)) {
            all.push_back(Cells(match));
        }
        ASSERT_EQ(all, groups) << "round " << round;
    }
}

TEST_F(MatchFinderTest, GroupsAreOrthogonalAndFollowRightLeftBelowAbove) {
    auto model = ModelFromTokens({
        "1 1 1 0",
        "2 0 1 3",
        "1 3 1 2",
    });
    MatchFinder finder(model.get());
    auto all = finder.FindAll(2);
    ASSERT_EQ(all.size(), 1u);  // the diagonal 1 at (2,0) and the lone 0s stay out
    // Starts at the group's first cell in row-major order; depth first: right, left, below, above.
    EXPECT_EQ(Cells(all[0]), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));
    // Five tiles put the centre at index 2 of the order above, the cell (0, 2).
    EXPECT_EQ(all[0].Center()->Column(), 2);

    EXPECT_EQ(Cells(finder.CheckOne(2, 2)).front(), (std::pair<int, int>{2, 2}));  // start tile first
}

TEST_F(MatchFinderTest, NoSuperStopsAtSuperElementsAndOnlySupersIgnoresIds) {
    auto model = ModelFromTokens({
        "2 2 2V 2",
        "0 1B 3H 2",
    });
    MatchFinder finder(model.get());
    // The super element at (0, 2) cuts the 2s: (0, 0) and (0, 1) are found, (0, 3) and (1, 3) are
    // not.
    EXPECT_EQ(finder.FindNoSuper(0, 0).Count(), 2);
    // From (1, 1) the search goes right to (1, 2). The 2 to its right is ordinary, so the next
    // step is above, to (0, 2).
    EXPECT_EQ(Cells(finder.FindOnlySupers(1, 1)), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {0, 2}}));
    // The rule "all" counts super elements by their id.
    EXPECT_EQ(finder.FindAll(2).front().Count(), 5);
}

TEST_F(MatchFinderTest, EmptyCellsAndBoardsWithoutPairs) {
    auto model = ModelFromTokens({
        "0 1 0",
        "1 . 1",
    });
    MatchFinder finder(model.get());
    // An empty start cell gives a match without tiles, so Center() must not be called on it.
    EXPECT_EQ(finder.CheckOne(1, 1).Count(), 0);
    EXPECT_TRUE(finder.FindAll(2).empty());

    int raised = 0;
    run.Events.Matches->Subscribe(&raised, [&](const std::vector<Match>&) { ++raised; });
    MatchCore::MatchChecker checker(run, &finder);
    EXPECT_FALSE(checker.Check());
    EXPECT_EQ(raised, 0);
}

TEST_F(MatchFinderTest, OneLabellingPassGivesTheGroupsOfTheSearchesFromEachFirstCell) {
    // Random boards of few ids with holes, blocks and super elements: every group of the pass is the
    // search's group from its first cell (size, centre, members), and every tile is in exactly one.
    std::mt19937 draw(5);
    for (int round = 0; round < 200; ++round) {
        auto model = ModelFromTokens(RandomBoard(draw));
        const int rows = model->Rows();
        const int columns = model->Columns();
        MatchFinder finder(model.get());
        for (const bool supers : {false, true}) {
            const auto groups = supers ? finder.LabelOnlySupers() : finder.LabelNoSuper();
            std::vector<int> labels;
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    // Copied before the searches below use the same finder, so the later
                    // comparison does not depend on what they do to its labels.
                    labels.push_back(finder.GroupAt(row, column));
                    const auto& tile = model->Tiles(row, column);
                    // A label is negative for an empty cell and for a tile of the kind this pass
                    // leaves out.
                    EXPECT_EQ(labels.back() >= 0, tile && (tile->SuperElement() != nullptr) == supers)
                        << round << " " << row << " " << column;
                }
            }
            for (size_t g = 0; g < groups.size(); ++g) {
                const auto& group = groups[g];
                // The search must start at the group's first cell, since another start would
                // change the order and with it the centre.
                const Match match = supers ? finder.FindOnlySupers(group.Row, group.Column)
                                           : finder.FindNoSuper(group.Row, group.Column);
                // Equal size together with label g on every found tile means that both hold the
                // same members. The label is also the group's index in the list.
                ASSERT_EQ(match.Count(), group.Size) << round;
                EXPECT_EQ(match.Tiles.front()->Id(), group.Id) << round;
                EXPECT_EQ(match.Center()->Row(), group.CenterRow) << round;
                EXPECT_EQ(match.Center()->Column(), group.CenterColumn) << round;
                for (const auto& tile : match.Tiles) {
                    EXPECT_EQ(labels[static_cast<size_t>(tile->Row() * columns + tile->Column())],
                              static_cast<int>(g))
                        << round;
                }
            }
        }
    }
}

TEST(MatchCenter, IsTheEarlierMiddleOfTheDiscoveryOrder) {
    // Pairs of tile count and expected index, which is (count - 1) / 2: four tiles give 1, five
    // give 2.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 0}, {4, 1}, {5, 2}};
    for (auto [count, expected] : cases) {
        std::vector<MatchCore::Tile> tiles;
        for (int i = 0; i < count; ++i) {
            tiles.emplace_back(0, 0, i);
        }
        Match match;
        // Pointers are taken only once the vector is full, because growth while filling would move
        // the tiles and leave them dangling.
        for (MatchCore::Tile& tile : tiles) {
            match.Tiles.push_back(&tile);
        }
        EXPECT_EQ(match.Center()->Column(), expected) << count;
    }
    EXPECT_THROW((void)Match().Center(), std::out_of_range);
}

TEST(Constructors, RejectEmptyCollaboratorsByName) {
    // Caught by hand because the test also reads the parameter name from the exception. FAIL
    // covers the case where nothing is thrown.
    try {
        MatchFinder finder(nullptr);
        FAIL();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "model");
    }
    RunContext run;
    EXPECT_THROW(MatchCore::MatchChecker(run, nullptr), ArgumentNullError);
}

}  // namespace
