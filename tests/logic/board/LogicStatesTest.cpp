/*
 * Runs the logic states on small hand-written boards and checks which tiles they remove and where
 * a super element fires or is left behind. A test fills the board with Use, picks cells with Group
 * and passes the batch straight to a state's DoLogic. Removals come back through the TileDataMatch
 * event, whose listener here records the tile and empties its cell. Use must come before Group,
 * which reads its tile pointers from the model. The closing tests cover the state factory and
 * MatchLogic when the rules hold no state.
 */
#include <gtest/gtest.h>
#include "logic/core/RunContext.h"

#include "logic/board/AftergameState.h"
#include "logic/board/GameState.h"
#include "logic/board/LogicStateFactory.h"
#include "logic/board/MatchFinder.h"
#include "logic/board/MatchLogic.h"
#include "logic/board/PreparingState.h"
#include "logic/board/super/SuperComboRules.h"
#include "logic/board/super/SuperElementsCreator.h"
#include "logic/board/super/SuperElementsHandler.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "support/BoardFixture.h"

namespace {

using MatchCore::Match;

// A model and the super element objects, with removals carried out by a small recorder.
class LogicStatesTest : public LogicTest {
protected:
    void Use(const std::vector<std::string>& rows) {
        model = ModelFromTokens(rows);
        // The matches name their tiles; the removals take them from the model.
        run.Container.Model = model.get();
        rules = std::make_unique<SuperElements::SuperComboRules>(model.get());
        handler = std::make_unique<SuperElements::SuperElementsHandler>(rules.get());
        creator = std::make_unique<SuperElements::SuperElementsCreator>(model.get());
        run.Events.TileDataMatch->Subscribe(this, [this](const MatchCore::TilePtr& tile) {
            if (!tile) {
                return;
            }
            // This copy keeps the tile alive once its cell is emptied, so a test can still read
            // its row and super element.
            removed.push_back(tile);
            // The cell is emptied before the super element fires, so a blast that comes back to
            // this cell finds no tile here.
            model->SetTile(tile->Row(), tile->Column(), nullptr);
            if (run.Info.GridState->Value() != GridStates::Preparing) {
                handler->KillSuper(run, tile);
            }
        });
    }
    // Keeps the tiles in the order the cells are given, which decides the first tile and the
    // centre. The pointers do not own the tiles, and an empty cell would add a null one.
    Match Group(std::initializer_list<std::pair<int, int>> cells) {
        Match match;
        for (auto [r, c] : cells) {
            match.Tiles.push_back(model->Tiles(r, c).get());
        }
        return match;
    }

    // Members are destroyed in reverse order, so the objects built on raw pointers to the model or
    // the rules go before what they point to.
    std::unique_ptr<MatchCore::GridModel> model;
    std::unique_ptr<SuperElements::SuperComboRules> rules;
    std::unique_ptr<SuperElements::SuperElementsHandler> handler;
    std::unique_ptr<SuperElements::SuperElementsCreator> creator;
    std::vector<MatchCore::TilePtr> removed;
};

TEST_F(LogicStatesTest, PreparingRemovesEverythingAndCreatesNothing) {
    Use({"0 0 1 1 1 1", "2 2 2 2 2 2", "2 3 3 3 3 3"});
    MatchCore::PreparingState state;
    std::vector<Match> batch = {Group({{0, 0}, {0, 1}}), Group({{0, 2}, {0, 3}, {0, 4}, {0, 5}}),
                                Group({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 0}})};
    state.DoLogic(run, batch, handler.get(), creator.get());
    // 2 + 4 + 7 = 13: the whole batch goes, while the game state keeps a tile in place for a group
    // of four.
    EXPECT_EQ(removed.size(), 13u);
    for (const auto& tile : removed) {
        EXPECT_FALSE(tile->SuperElement());
    }
}

TEST_F(LogicStatesTest, StandardStateFiresTheBatchSuperElementsFirst) {
    Use({"1 4B 1", "2 2 2", "3 3 3"});
    run.Info.GridState->SetValue(GridStates::Game);
    MatchCore::GameState state;
    // Three one-tile matches, as the tap rule makes them; the bomb fires before the first match.
    std::vector<Match> batch = {Group({{2, 0}}), Group({{0, 1}}), Group({{2, 2}})};
    state.DoLogic(run, batch, handler.get(), creator.get());
    ASSERT_FALSE(removed.empty());
    // The batch begins with a tile of row 2, so a first removal in row 0 comes from the bomb at
    // (0,1).
    EXPECT_EQ(removed.front()->Row(), 0);  // the bomb's square, top row first
    // Fired first, once more when its blast reached its own cell, and again when its own match was
    // resolved: the element stays attached to its tile.
    EXPECT_EQ(handler->SuperCounter(), 3);
    // The blast covers rows 0 and 1 in columns 0 to 2. Of these six cells only the bomb's own is
    // in the batch.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_FALSE(model->Tiles(r, c)) << r << "," << c;
        }
    }
    EXPECT_FALSE(model->Tiles(2, 0));
    EXPECT_TRUE(model->Tiles(2, 1));  // in no match and out of the bomb's reach
    EXPECT_FALSE(model->Tiles(2, 2));
}

TEST_F(LogicStatesTest, StandardStateLeavesASuperElementOnFourTiles) {
    Use({"2 2 2 2", "0 1 0 1"});
    run.Info.GridState->SetValue(GridStates::Game);
    MatchCore::GameState state;
    // The order matters: the rocket is expected on the tile listed first, (0,1), whereas Center()
    // of four tiles is the second one, here (0,0).
    state.DoLogic(run, {Group({{0, 1}, {0, 0}, {0, 2}, {0, 3}})}, handler.get(), creator.get());
    EXPECT_EQ(removed.size(), 3u);
    ASSERT_TRUE(model->Tiles(0, 1));
    EXPECT_EQ(model->Tiles(0, 1)->SuperElement()->Type(), SuperElements::SuperElementType::RocketHorizontal);
}

TEST_F(LogicStatesTest, AftergameConsumesBatchesWithoutEffect) {
    Use({"0 0", "1 1"});
    MatchCore::AftergameState state;
    state.DoLogic(run, {Group({{0, 0}, {0, 1}})}, handler.get(), creator.get());
    EXPECT_TRUE(removed.empty());
}

TEST(LogicStateFactoryTest, EachKindMakesTheStateOfItsName) {
    const std::pair<LogicStateKind, const char*> cases[] = {
        {LogicStateKind::PreparingState, "PreparingState"},
        {LogicStateKind::GameState, "GameState"},
        {LogicStateKind::GameStateBlast, "GameStateBlast"},
        {LogicStateKind::AftergameState, "AftergameState"}};
    for (const auto& [kind, name] : cases) {
        const auto state = MatchCore::CreateLogicState(kind);
        ASSERT_TRUE(state) << name;
        EXPECT_STREQ(state->Name(), name);
    }
    // None yields an empty pointer, not an exception.
    EXPECT_FALSE(MatchCore::CreateLogicState(LogicStateKind::None));
}

TEST_F(LogicStatesTest, AnEmptyRulesSlotIsReportedAndTheBatchIgnored) {
    Use({"0 0", "1 1"});
    GameRules rules;  // no states at all
    rules.Selection = SelectionType::BlastTap;
    run.Rules = &rules;
    MatchCore::MatchLogic logic(run, handler.get(), creator.get());
    // The grid state selects the slot to run, and its name appears in the message counted below.
    run.Info.GridState->SetValue(GridStates::Game);
    logic.DoLogic({Group({{0, 0}, {0, 1}})});
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(log.Sink().Count("No logic state is set for the grid state Game; the batch is ignored"), 1u);
}

}  // namespace
