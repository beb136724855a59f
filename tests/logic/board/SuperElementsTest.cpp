#include <gtest/gtest.h>
#include "logic/core/RunContext.h"

#include "logic/board/super/SuperComboRules.h"
#include "logic/board/super/SuperElementFactory.h"
#include "logic/board/super/SuperElementsCreator.h"
#include "support/BoardFixture.h"

namespace {

using SuperElements::SuperElementType;
using Type = SuperElementType;

// The cells a super element fires, in order, on a full board of the given size.
std::vector<std::pair<int, int>> FiredCells(Type type, int rows, int columns, int row, int column) {
    std::vector<std::string> tokens(static_cast<size_t>(rows));
    for (auto& line : tokens) {
        for (int c = 0; c < columns; ++c) {
            line += c ? " 0" : "0";
        }
    }
    auto model = ModelFromTokens(tokens);
    std::vector<std::pair<int, int>> fired;
    RunContext run;
    run.Events.TileDataMatch->Subscribe(&fired, [&](const MatchCore::TilePtr& tile) {
        if (tile) {
            fired.emplace_back(tile->Row(), tile->Column());
        }
    });
    auto element = SuperElements::MakeSuperElement(type, model.get());
    element->Action(run, model->Tiles(row, column));
    return fired;
}

TEST(SuperElementBlasts, CoverTheirAreasInOrderCutAtTheEdges) {
    using Cells = std::vector<std::pair<int, int>>;
    Cells row2;
    for (int c = 0; c < 9; ++c) {
        row2.emplace_back(2, c);
    }
    EXPECT_EQ(FiredCells(Type::RocketHorizontal, 7, 9, 2, 4), row2);
    EXPECT_EQ(FiredCells(Type::RocketVertical, 3, 3, 0, 1), (Cells{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(FiredCells(Type::Bomb, 5, 5, 0, 0), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(FiredCells(Type::SuperBomb, 8, 8, 0, 0).size(), 16u);
    EXPECT_EQ(FiredCells(Type::CrossRocket, 3, 3, 1, 1),
              (Cells{{1, 0}, {1, 1}, {1, 2}, {0, 1}, {1, 1}, {2, 1}}));
    // Three rows high, walked column by column; at the top edge only two rows.
    EXPECT_EQ(FiredCells(Type::SuperCrossRocket, 3, 2, 0, 0),
              (Cells{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(FiredCells(Type::SuperCrossRocket, 5, 5, 4, 4).size(), 10u + 10u);  // two rows, two columns
}

class SuperPlayTest : public PlayTest {};

TEST_F(SuperPlayTest, ALoneRocketFiresTwiceOverOneClearedRowAndCostsOneMove) {
    Play({"0 1 2", "1 2H 0", "2 0 1"});
    runner->Tap(1, 1);
    EXPECT_EQ(runner->Flow().SuperHandler()->SuperCounter(), 2);
    EXPECT_EQ(Played().Info.Score->Value(), 3);
    EXPECT_EQ(Played().Info.Moves->Value(), 49);
    EXPECT_EQ(Board(), " 0 1 2 | . . . | 2 0 1");
}

TEST_F(SuperPlayTest, ColourKillerRemovesEveryTileOfItsIdAndFiresSupersAmongThem) {
    Play({"3 1 3", "1 3K 1", "0 2 2", "3V 0 2"});
    runner->Tap(1, 1);
    // The vertical rocket of id 3 fires as it is reached and clears its column.
    EXPECT_EQ(Board(), " . 1 . | . . 1 | . 2 2 | . 0 2");
}

TEST_F(SuperPlayTest, ColourBombsAndAnnihilatorFromCombos) {
    // A colour killer next to a bomb: every tile of the killer's id (2) becomes a bomb and fires
    // with a ring around it; the bomb of the combo stays as a plain tile.
    Play({"2 0 1 1 1", "1 2K 0B 1 1", "1 1 1 1 2", "0 1 0 1 0"});
    runner->Tap(1, 1);
    EXPECT_EQ(Board(), " . . 1 1 1 | . . 0 . . | 1 1 1 . . | 0 1 0 . .");

    // Two colour killers: the annihilator clears the board.
    Play({"0 1 2", "3 4K 5K", "1 2 3"});
    runner->Tap(1, 1);
    EXPECT_EQ(Board(), " . . . | . . . | . . .");
}

TEST_F(SuperPlayTest, TwoRocketsMakeACrossOnTheTappedTileAndAnLEndStaysPlain) {
    Play({"0 1 2 3", "1 2V 4H 0", "2 3 5B 4", "3 4 0 1"});
    runner->Tap(1, 1);  // V, H and B connected: one bomb with rockets gives a super cross rocket
    EXPECT_EQ(runner->Flow().SuperHandler()->SuperCounter(), 2);
    EXPECT_EQ(Board(), " . . . . | . . . . | . . . . | . . . 1");

    // Rocket, rocket, rocket in an L tapped at one end: a cross rocket; the diagonal far end stays.
    Play({"0 1 2", "1 2V 3H", "2 4 5V"});
    runner->Tap(1, 1);
    EXPECT_EQ(Board(), " 0 . 2 | . . . | 2 . 5");
}

TEST_F(SuperPlayTest, BlastGroupsCreateByShapeOnTheTappedTile) {
    // Five in a row: a horizontal rocket on the tapped tile; four create nothing.
    Play({"1 1 1 1 1", "0 2 3 4 0"});
    runner->Tap(0, 2);
    auto lines = TakeLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "super 0 2 RocketHorizontal"), lines.end());
    EXPECT_EQ(Board(), " . . 1H . . | 0 2 3 4 0");

    Play({"1 1 1 1", "0 2 3 4"});
    runner->Tap(0, 0);
    EXPECT_EQ(Board(), " . . . . | 0 2 3 4");
}

TEST(SuperElementsCreator, ShapeAndSizeTables) {
    struct Case {
        std::vector<std::string> rows;
        bool blast;
        int expected;  // 0: none
    } cases[] = {
        {{"1 1 1 1"}, false, int(Type::RocketHorizontal)},
        {{"1", "1", "1", "1"}, false, int(Type::RocketVertical)},
        {{"1 1", "1 1"}, false, int(Type::Bomb)},
        {{"1 1 1", "1 . ."}, false, int(Type::RocketHorizontal)},  // an L: A 3, B 2
        {{"1 1 1 1 1"}, false, int(Type::Bomb)},
        {{"1 1 1 1 1 1"}, false, int(Type::ColorKiller)},
        {{"1 1 1 1"}, true, 0},
        {{"1 1 1 1 1"}, true, int(Type::RocketHorizontal)},
        {{"1 1 1", "1 1 1"}, true, int(Type::RocketHorizontal)},
        {{"1 1", "1 1", "1 1"}, true, int(Type::RocketVertical)},
        {{". 1 .", "1 1 1", ". 1 ."}, true, int(Type::Bomb)},  // a plus: A = B = 3
        {{"1 . .", "1 . .", "1 1 1"}, true, int(Type::Bomb)},  // an L of five with arms of three
        {{"1 1 1 1 1 1 1"}, true, int(Type::Bomb)},
        {{"1 1 1 1 1 1 1 1 1"}, true, int(Type::ColorKiller)},
    };
    for (const auto& c : cases) {
        auto model = ModelFromTokens(c.rows);
        MatchCore::Match match;
        for (int r = 0; r < model->Rows(); ++r) {
            for (int col = 0; col < model->Columns(); ++col) {
                if (model->Tiles(r, col)) {
                    match.Tiles.push_back(model->Tiles(r, col).get());
                }
            }
        }
        SuperElements::SuperElementsCreator creator(model.get());
        // The kind shown on the group beforehand is the kind the tap leaves.
        const auto kind = SuperElements::SuperElementsCreator::KindFor(match, c.blast);
        EXPECT_EQ(kind ? int(*kind) : 0, c.expected) << c.rows[0] << (c.blast ? " blast" : "");
        c.blast ? creator.CreateBlast(match) : creator.Create(match);
        const auto& element = match.Tiles[0]->SuperElement();
        EXPECT_EQ(element ? int(element->Type()) : 0, c.expected) << c.rows[0] << (c.blast ? " blast" : "");
        for (size_t i = 1; i < match.Tiles.size(); ++i) {
            EXPECT_FALSE(match.Tiles[i]->SuperElement());
        }
    }
}

TEST(SuperComboRules, MergeTable) {
    struct Case {
        std::vector<Type> group;
        Type expected;
    } cases[] = {
        {{Type::RocketVertical, Type::RocketVertical}, Type::CrossRocket},
        {{Type::RocketVertical, Type::RocketHorizontal}, Type::CrossRocket},
        {{Type::RocketHorizontal, Type::Bomb}, Type::SuperCrossRocket},
        {{Type::Bomb, Type::Bomb}, Type::SuperBomb},
        {{Type::ColorKiller, Type::RocketVertical}, Type::ColorRockets},
        {{Type::ColorKiller, Type::Bomb}, Type::ColorBombs},
        {{Type::ColorKiller, Type::ColorKiller}, Type::ColorKiller},  // an annihilator reports 4
        {{Type::Bomb, Type::RocketVertical, Type::RocketHorizontal}, Type::SuperCrossRocket},
        {{Type::Bomb, Type::Bomb, Type::RocketVertical}, Type::SuperBomb},
        {{Type::ColorKiller, Type::Bomb, Type::RocketHorizontal}, Type::ColorBombs},
        {{Type::CrossRocket, Type::SuperBomb}, Type::CrossRocket},
    };
    MatchCore::GridModel model(1, 4);
    SuperElements::SuperComboRules rules(&model);
    for (const auto& c : cases) {
        std::vector<MatchCore::TilePtr> tiles;
        std::vector<MatchCore::Tile*> named;
        for (Type type : c.group) {
            auto tile = std::make_shared<MatchCore::Tile>(0, 0, 0);
            tile->SetSuperElement(SuperElements::MakeSuperElement(type, &model));
            tiles.push_back(tile);
            named.push_back(tile.get());
        }
        auto merged = rules.AskForCombo(named);
        EXPECT_EQ(merged->Type(), c.expected) << SuperElements::ToString(c.group[0]);
    }
    std::vector<MatchCore::TilePtr> killers;
    for (int i = 0; i < 2; ++i) {
        killers.push_back(std::make_shared<MatchCore::Tile>(0, 0, i));
        killers.back()->SetSuperElement(SuperElements::MakeSuperElement(Type::ColorKiller, &model));
    }
    EXPECT_EQ(SuperElements::KindOf(*rules.AskForCombo({killers[0].get(), killers[1].get()})),
              Type::Annihilator);
}

}  // namespace
