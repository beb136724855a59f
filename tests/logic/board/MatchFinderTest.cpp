#include <gtest/gtest.h>
#include "logic/core/RunContext.h"

#include <random>
#include <string>

#include "logic/board/MatchChecker.h"
#include "logic/board/MatchFinder.h"
#include "logic/core/ArgumentNullError.h"
#include "support/BoardFixture.h"

namespace {

using MatchCore::Match;
using MatchCore::MatchFinder;

std::vector<std::pair<int, int>> Cells(const Match& match) {
    std::vector<std::pair<int, int>> cells;
    for (const auto& tile : match.Tiles) {
        cells.emplace_back(tile->Row(), tile->Column());
    }
    return cells;
}

class MatchFinderTest : public LogicTest {};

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
    EXPECT_EQ(all[0].Center()->Column(), 2);

    EXPECT_EQ(Cells(finder.CheckOne(2, 2)).front(), (std::pair<int, int>{2, 2}));  // start tile first
}

TEST_F(MatchFinderTest, NoSuperStopsAtSuperElementsAndOnlySupersIgnoresIds) {
    auto model = ModelFromTokens({
        "2 2 2V 2",
        "0 1B 3H 2",
    });
    MatchFinder finder(model.get());
    EXPECT_EQ(finder.FindNoSuper(0, 0).Count(), 2);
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
    EXPECT_EQ(finder.CheckOne(1, 1).Count(), 0);
    EXPECT_TRUE(finder.FindAll(2).empty());

    int raised = 0;
    RunContext::Current().Events.Matches->Subscribe(&raised, [&](const std::vector<Match>&) { ++raised; });
    MatchCore::MatchChecker checker(RunContext::Current(), &finder);
    EXPECT_FALSE(checker.Check());
    EXPECT_EQ(raised, 0);
}

TEST_F(MatchFinderTest, OneLabellingPassGivesTheGroupsOfTheSearchesFromEachFirstCell) {
    // Random boards of few ids with holes, blocks and super elements: every group of the pass is the
    // search's group from its first cell (size, centre, members), and every tile is in exactly one.
    std::mt19937 draw(5);
    auto below = [&](int n) { return static_cast<int>(draw() % static_cast<std::uint32_t>(n)); };
    for (int round = 0; round < 200; ++round) {
        const int rows = 1 + below(10);
        const int columns = 1 + below(10);
        const int ids = 1 + below(4);
        std::vector<std::string> tokens;
        for (int row = 0; row < rows; ++row) {
            std::string line;
            for (int column = 0; column < columns; ++column) {
                const int roll = below(20);
                line += column ? " " : "";
                line += roll == 0   ? "."
                        : roll == 1 ? "#"
                                    : std::to_string(below(ids)) + (roll < 5 ? "H" : "");
            }
            tokens.push_back(line);
        }
        auto model = ModelFromTokens(tokens);
        MatchFinder finder(model.get());
        for (const bool supers : {false, true}) {
            const auto groups = supers ? finder.LabelOnlySupers() : finder.LabelNoSuper();
            std::vector<int> labels;
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    labels.push_back(finder.GroupAt(row, column));
                    const auto& tile = model->Tiles(row, column);
                    EXPECT_EQ(labels.back() >= 0, tile && (tile->SuperElement() != nullptr) == supers)
                        << round << " " << row << " " << column;
                }
            }
            for (size_t g = 0; g < groups.size(); ++g) {
                const auto& group = groups[g];
                const Match match = supers ? finder.FindOnlySupers(group.Row, group.Column)
                                           : finder.FindNoSuper(group.Row, group.Column);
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
    const std::pair<int, int> cases[] = {{1, 0}, {2, 0}, {4, 1}, {5, 2}};
    for (auto [count, expected] : cases) {
        Match match;
        for (int i = 0; i < count; ++i) {
            match.Tiles.push_back(std::make_shared<MatchCore::Tile>(0, 0, i));
        }
        EXPECT_EQ(match.Center()->Column(), expected) << count;
    }
    EXPECT_THROW((void)Match().Center(), std::out_of_range);
}

TEST(Constructors, RejectEmptyCollaboratorsByName) {
    try {
        MatchFinder finder(nullptr);
        FAIL();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "model");
    }
    EXPECT_THROW(MatchCore::MatchChecker(RunContext::Current(), nullptr), ArgumentNullError);
}

}  // namespace
